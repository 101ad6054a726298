/*
 * Takes a CompleteQuests goal from its list's length, duplicates included.
 */
#include "game/model/EconomyRecords.h"

int Quest::Target() const
{
	return questType == QuestType::CompleteQuests ? static_cast<int>(quests.size()) : quantity;
}
