/*
 * Looks up a scene's name by build index and gives "Unknown" for an index outside 0 to Count - 1.
 */
#include "game/ui/SceneIndex.h"

namespace SceneIndex {

const char* Name(int index)
{
	static const char* const names[Count] = {
		"Logo", "Home", "Battle", "Campaign", "HeroDetail", "Market",
		"Chests", "Inventory", "Roster", "Forge", "Armory", "Splash", "OwnedArmory",
	};
	return index >= 0 && index < Count ? names[index] : "Unknown";
}

} // namespace SceneIndex
