/*
 * Fills the screen registry by calling each feature area's own register function in turn, keeping
 * no state and returning nothing. GameStart::Prepare runs it before the scenes are registered and
 * the first frame is drawn, so an area left out here would have its screens missing from the game.
 */
#include "game/screens/GameScreens.h"

#include "game/armory/ArmoryScreens.h"
#include "game/campaign/CampaignScreens.h"
#include "game/chests/ChestScreens.h"
#include "game/combat/view/BattleScreens.h"
#include "game/debug/DebugScreens.h"
#include "game/economy/EconomyWidgets.h"
#include "game/forge/ForgeScreens.h"
#include "game/heroes/HeroWidgets.h"
#include "game/inventory/InventoryScreens.h"
#include "game/items/ItemWidgets.h"
#include "game/roster/RosterScreens.h"
#include "game/store/StoreScreens.h"
#include "game/tutorial/TutorialScreens.h"

void RegisterGameScreens()
{
	RegisterBattleScreens();
	RegisterHeroWidgets();
	RegisterCampaignScreens();
	RegisterArmoryScreens();
	RegisterRosterScreens();
	RegisterItemWidgets();
	RegisterEconomyWidgets();
	RegisterStoreScreens();
	RegisterChestScreens();
	RegisterForgeScreens();
	RegisterInventoryScreens();
	RegisterTutorialScreens();
	RegisterDebugScreens();
}
