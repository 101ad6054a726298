// The map and the stages: backgrounds, stages, defense stages, enemy groups
// and their battles.
#include "game/model/PackLoader.h"

#include <set>
#include <tuple>


// Fills backgrounds, stages and enemy groups from the pack's JSON, then checks the finished
// records against each other. The loaders report what is wrong inside one record and turn ids into
// pointers to records held in content. Enemy groups are written inside their stage, so LoadStage
// creates them through LoadEnemyGroup, which stores them in content->enemyGroups and notes their
// source in origins. CheckStages needs the tables filled, since it compares stages with their
// backgrounds and groups, and it finds the JSON place to blame through SourceOf.
void PackLoader::LoadBackgroundArt(JsonObject& object, BackgroundArt& art)
{
	LoadIdentity(object, art);
	object.ContentFile("mapArt", art.mapArt);
	object.Array("backgroundTraits", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		TraitProbability& trait = art.backgroundTraits.emplace_back();
		Ref(entry, "trait", trait.trait, content->traits, "trait", true);
		ReadWeight(entry, trait.probability);
	});
	Value(object, "conditionIcon", art.conditionIcon, &PackLoader::ReadIcon);
}

void PackLoader::LoadStageBackground(JsonObject& object, StageBackground& background)
{
	LoadIdentity(object, background);
	Value(object, "armoryPosition", background.armoryPosition, &PackLoader::ReadVector2);
	object.Array("enemyGroupPositions", [&](const json& node, const std::string& path) {
		ReadVector2(object.Sink(), node, path, background.enemyGroupPositions.emplace_back());
	});
	Ref(object, "backgroundArt", background.backgroundArt, content->backgroundArts, "background art");
	Enum(object, "topTile", background.topTile);
	Enum(object, "centerTopTile", background.centerTopTile);
	Enum(object, "rightTile", background.rightTile);
	Enum(object, "leftTile", background.leftTile);
	Enum(object, "centerBottomTile", background.centerBottomTile);
	Enum(object, "bottomTile", background.bottomTile);
}

// Also reads the stage part of a defense stage. Nothing here demands a background or an enemy
// group; CheckStages asks for those later, and only of the stages listed in globals.
void PackLoader::LoadStage(JsonObject& object, Stage& stage)
{
	LoadIdentity(object, stage);
	object.Int("areaNumber", stage.areaNumber);
	object.Int("stageNumber", stage.stageNumber);
	Ref(object, "stageBackground", stage.stageBackground, content->stageBackgrounds, "stage background");
	object.Float("stageCompleteDelay", stage.stageCompleteDelay);
	// Levels multiply the growth per level; no campaign comes near the top.
	constexpr int highestEnemyLevel = 1000;
	// The range is tested only when the field was read, so a stage that leaves it out keeps its
	// default without a report. Levels 1 and 1000 pass, 0 and 1001 are reported.
	if(object.Int("enemyLevel", stage.enemyLevel) && (stage.enemyLevel < 1 || stage.enemyLevel > highestEnemyLevel))
		object.Report("enemyLevel", "must be from 1 to " + std::to_string(highestEnemyLevel));
	if(object.Int("enemyEvoLevel", stage.enemyEvoLevel)
			&& (stage.enemyEvoLevel < 1 || stage.enemyEvoLevel > Globals::EvolutionLevels))
		object.Report("enemyEvoLevel", "must be from 1 to " + std::to_string(Globals::EvolutionLevels));
	ReadStatsModifier(object, stage.enemyStatsModifier);
	// Groups are defined in place, unlike the rewards below, which are referenced by id. Their
	// order counts: the last one is the boss group.
	object.Array("enemyGroups", [&](const json& node, const std::string& path) {
		LoadEnemyGroup(object.Sink(), node, path, stage.enemyGroups);
	});
	Ref(object, "condition", stage.condition, content->traits, "trait");
	Ref(object, "combatDice", stage.combatDice, content->combatDice, "dice set");
	Ref(object, "defenseStage", stage.defenseStage, content->defenseStages, "defense stage");
	Ref(object, "battleRewards", stage.battleRewards, content->rewardLists, "reward list");
	RefList(object, "enemyGroupRewards", stage.enemyGroupRewards, content->probabilityLists, "probability list");
	Ref(object, "stageRewards", stage.stageRewards, content->rewardLists, "reward list");
	Ref(object, "dropRewards", stage.dropRewards, content->probabilityLists, "probability list");
	if(object.Float("dropFrequency", stage.dropFrequency)
			&& (stage.dropFrequency < 0.f || stage.dropFrequency > 1.f))
		object.Report("dropFrequency", "must be from 0 to 1");
}

// A defense stage takes every field of a stage, enemy groups included, so groups defined here
// share one id space with those of ordinary stages.
void PackLoader::LoadDefenseStage(JsonObject& object, DefenseStage& stage)
{
	LoadStage(object, stage);
	RefList(object, "possibleStages", stage.possibleStages, content->stages, "stage");
}

// Creates the group, registers it under its id and appends it to the stage's list. A node that is
// no object or has no usable id adds nothing, so CheckStages then sees a stage with fewer groups.
void PackLoader::LoadEnemyGroup(const ProblemSink& sink, const json& node, const std::string& path,
	std::vector<const EnemyGroup*>& groups)
{
	JsonObject object(sink, node, path);
	if(!object.IsObject())
		return;
	int id = 0;
	if(!object.Int("id", id, true))
		return;
	// The first group with an id wins. A second one is reported with the place of the first and is
	// neither stored nor added to its stage.
	if(const EnemyGroup* existing = content->enemyGroups.Find(id))
	{
		object.Report("id", "duplicate id " + IdText(id) + " (already used at " + SourceOf(existing).Where() + ")");
		return;
	}
	auto created = std::make_unique<EnemyGroup>();
	created->id = id;
	EnemyGroup& group = *content->enemyGroups.Add(std::move(created), id);
	// The source keeps pointers to the sink and the JSON node, not copies. Both must outlive every
	// later report made through SourceOf, such as those of CheckStages.
	origins[&group] = Source{&sink, &node, path};
	// The group joins the stage before its fields are read, so a faulty field is reported but does
	// not change the number of groups.
	groups.push_back(&group);

	LoadIdentity(object, group);
	Value(object, "battleEnergyCost", group.battleEnergyCost, &PackLoader::ReadCost);
	// Battles are stored by value in the order of the JSON, and the last one is the boss battle.
	// LoadBattle must not keep the reference it gets, since the next emplace_back may move the
	// vector's elements.
	object.Array("battles", [&](const json& battleNode, const std::string& battlePath) {
		JsonObject battleObject(sink, battleNode, battlePath);
		LoadBattle(battleObject, group.battles.emplace_back());
	});
	ReadStatsModifier(object, group.enemyStatsModifier);
	Ref(object, "dropReward", group.dropReward, content->probabilityLists, "probability list");
	KindRef(object, "boss", group.boss, content->units, "enemy", "EnemyUnit");
}

void PackLoader::LoadBattle(JsonObject& object, Battle& battle)
{
	KindRefList(object, "enemies", battle.enemies, content->units, "enemy", "EnemyUnit");
	Ref(object, "enemyCombatDice", battle.enemyCombatDice, content->combatDice, "dice set");
	ReadDiceResults(object, "heroDiceResults", battle.heroDiceResults);
	ReadDiceResults(object, "rerollDiceResults", battle.rerollDiceResults);
	ReadDiceResults(object, "enemyDiceResults", battle.enemyDiceResults);
	object.Array("critUnits", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		RefList(entry, "adventurers", battle.critUnits.emplace_back().adventurers, content->units, "unit");
	});
}

// Each element of the list is one throw. It is appended even when its number of faces is wrong, so
// later throws keep their index.
void PackLoader::ReadDiceResults(JsonObject& object, std::string_view key, std::vector<DiceResults>& throws)
{
	object.Array(key, [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		std::vector<const DieResult*> faces;
		RefList(entry, "diceResults", faces, content->dieResults, "die result");
		// The count is taken from the raw JSON list rather than from the resolved faces, so the
		// message gives the number of entries the pack really names.
		if(const json* list = entry.Require("diceResults"); list && list->is_array()
				&& list->size() != std::tuple_size_v<decltype(DiceResults::diceResults)>)
			entry.Report("diceResults", "a throw names exactly 4 faces, one per die, found "
				+ std::to_string(list->size()));
		DiceResults& result = throws.emplace_back();
		// Bounded by both sizes: of six resolved faces only the first four are stored, and with
		// two the remaining places keep their initial value.
		for(size_t i = 0; i < faces.size() && i < result.diceResults.size(); ++i)
			result.diceResults[i] = faces[i];
	});
}

// Leaves the optional empty when the key is absent, which CheckStages counts as zero multipliers.
// Stages and enemy groups share this reader: one multiplier per group in a stage, one per battle
// in a group.
void PackLoader::ReadStatsModifier(JsonObject& object, std::optional<EnemyStatsModifier>& modifier)
{
	const json* node = object.Find("enemyStatsModifier");
	if(!node)
		return;
	JsonObject entry(object.Sink(), *node, object.PathOf("enemyStatsModifier"));
	modifier.emplace();
	entry.FloatList("modifiers", modifier->modifiers);
}

// Runs after loading. The map rules apply only to the stages in globals, while enemy groups,
// defense stages and drop tables are checked across their whole tables.
void PackLoader::CheckStages()
{
	for(const Stage* stage : content->globals.stages)
	{
		const Source& source = SourceOf(stage);
		size_t groups = stage->enemyGroups.size();
		if(!groups)
			source.Report("a stage needs at least one enemy group; the last one is the boss group", "enemyGroups");
		if(!stage->stageBackground)
			source.Report("a stage needs a stageBackground for its map");
		else
		{
			const StageBackground& background = *stage->stageBackground;
			if(!background.backgroundArt)
				source.Report("stage background id " + std::to_string(background.id) + " has no backgroundArt",
					"stageBackground");
			// Spare positions are fine, missing ones are not: three groups on a background with
			// two positions are reported, two groups on three positions pass.
			if(background.enemyGroupPositions.size() < groups)
				source.Report("stage background id " + std::to_string(background.id) + " places "
					+ std::to_string(background.enemyGroupPositions.size()) + " enemy groups, the stage has "
					+ std::to_string(groups), "stageBackground");
		}
		size_t modifiers = stage->enemyStatsModifier ? stage->enemyStatsModifier->modifiers.size() : 0;
		// A stage without groups passes here, as 0 < 0 is false, so it gets only the report about
		// its missing groups.
		if(modifiers < groups)
			source.Report("needs a multiplier for each of the stage's " + std::to_string(groups)
				+ " enemy groups, found " + std::to_string(modifiers), "enemyStatsModifier");
	}

	for(const EnemyGroup* group : content->enemyGroups.All())
	{
		const Source& source = SourceOf(group);
		size_t battles = group->battles.size();
		if(!battles)
			source.Report("an enemy group needs at least one battle; the last one is its boss battle", "battles");
		size_t modifiers = group->enemyStatsModifier ? group->enemyStatsModifier->modifiers.size() : 0;
		if(modifiers < battles)
			source.Report("needs a multiplier for each of the group's " + std::to_string(battles)
				+ " battles, found " + std::to_string(modifiers), "enemyStatsModifier");
		if(!group->boss)
			source.Report("an enemy group needs a boss, shown on its map marker");
		for(size_t i = 0; i < battles; ++i)
			if(group->battles[i].enemies.empty())
				source.Report("a battle needs at least one enemy", "battles/" + std::to_string(i) + "/enemies");
	}

	for(const DefenseStage* stage : content->defenseStages.All())
		if(stage->possibleStages.empty())
			SourceOf(stage).Report("a defense stage needs at least one possible stage to borrow", "possibleStages");

	// Stages and defense stages live in separate tables, so each needs its own pass.
	for(const Stage* stage : content->stages.All())
		CheckDropTable(SourceOf(stage), "dropRewards", stage->dropRewards);
	for(const DefenseStage* stage : content->defenseStages.All())
		CheckDropTable(SourceOf(stage), "dropRewards", stage->dropRewards);
	for(const EnemyGroup* group : content->enemyGroups.All())
		CheckDropTable(SourceOf(group), "dropReward", group->dropReward);
}

// Walks the table and its nested tables with an explicit stack and stops at the first unsuitable
// item, so one drop key gets at most one report.
void PackLoader::CheckDropTable(const Source& source, std::string_view key, const ProbabilityList* table)
{
	// What enemies drop must be loot containers: any other item drawn from
	// the table silently drops nothing.
	std::set<const ProbabilityList*> seen;
	std::vector<const ProbabilityList*> open = {table};
	while(!open.empty())
	{
		const ProbabilityList* next = open.back();
		open.pop_back();
		// Skips unset tables and those already visited. Without the set, tables that contain each
		// other would keep the loop running forever.
		if(!next || !seen.insert(next).second)
			continue;
		// A draw uses the sub-tables when there are any.
		if(!next->probabilityLists.empty())
		{
			// Rewards of a table that also has sub-tables are passed over, because a draw never
			// reaches them. If table 1 holds tables 2 and 3, only the items of 2 and 3 are
			// examined.
			for(const ProbabilityListProbability& sub : next->probabilityLists)
				open.push_back(sub.probabilityList);
			continue;
		}
		for(const ProbabilityReward& reward : next->probabilityRewards)
			if(reward.item && !dynamic_cast<const DropReward*>(reward.item))
			{
				source.Report("table id " + std::to_string(next->id) + " can give item id "
					+ std::to_string(reward.item->id) + ", which is " + WithArticle(reward.item->KindName())
					+ ", not a DropReward: nothing would drop", key);
				return;
			}
	}
}
