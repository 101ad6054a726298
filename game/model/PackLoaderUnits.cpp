// Heroes and enemies with what they fight with: stats, abilities, effects,
// statuses, traits, dice and the enemies' AI.
#include "game/model/PackLoader.h"

#include "game/model/EffectLoader.h"



// Builds the records units fight with and checks the rules that span several of them. MakeEffect
// picks the class of an effect from its "kind" before any field is read, because the fields and
// later references depend on the object's real type. The Load methods then fill an existing
// object, resolving ids through Ref, RefList and KindRef against the tables in content and
// reporting bad values at their JSON path. CheckUnits, CheckDice and CheckSuggestedItems walk
// whole tables, so they need the loading finished.
std::unique_ptr<CombatEffect> PackLoader::MakeEffect(const ProblemSink& sink, const json& node, const std::string& path)
{
	auto kindNode = node.find("kind");
	// An effect without a "kind" is a plain CombatEffect. A kind that cannot be read as a string
	// yields null, as does an unknown name, so the caller must cope with getting no object.
	std::string kind = "CombatEffect";
	if(kindNode != node.end() && !ReadString(sink, *kindNode, JsonPath(path, "kind"), kind))
		return nullptr;
	if(kind == "CombatEffect")
		return std::make_unique<CombatEffect>();
	if(kind == "PersistentEffect")
		return std::make_unique<PersistentEffect>();
	sink.Report(JsonPath(path, "kind"), "unknown effect kind \"" + kind
		+ "\" (expected CombatEffect or PersistentEffect)");
	return nullptr;
}

void PackLoader::LoadStat(JsonObject& object, Stat& stat)
{
	LoadIdentity(object, stat);
	Text(object, "statName", stat.statName, true);
	Text(object, "statDesc", stat.statDesc);
	Value(object, "icon", stat.icon, &PackLoader::ReadIcon);
	Enum(object, "statType", stat.statType);
}

// Reads what is common to all effects and leaves the rest to EffectLoader. The object must come
// from MakeEffect's choice of class, since a reference to CombatEffect may stand for a
// PersistentEffect.
void PackLoader::LoadEffect(JsonObject& object, CombatEffect& effect)
{
	LoadIdentity(object, effect);
	Enum(object, "effectType", effect.effectType);
	object.Float("value", effect.value);
	EffectLoader::LoadFields(object, effect, *content);
}

void PackLoader::LoadStatusEffect(JsonObject& object, StatusEffect& status)
{
	LoadIdentity(object, status);
	Text(object, "statusName", status.statusName);
	Text(object, "statusDescription", status.statusDescription);
	Value(object, "color", status.color, &PackLoader::ReadColor);
	Value(object, "icon", status.icon, &PackLoader::ReadIcon);
}

void PackLoader::LoadAbility(JsonObject& object, Ability& ability)
{
	LoadIdentity(object, ability);
	Text(object, "abilityName", ability.abilityName, true);
	Text(object, "abilityDescription", ability.abilityDescription);
	Value(object, "abilityIcon", ability.abilityIcon, &PackLoader::ReadIcon);
	ReadTextReplacements(object, ability.textReplacements);
	Ref(object, "statusEffect", ability.statusEffect, content->statusEffects, "status effect");
	Enum(object, "abilityType", ability.abilityType);
	Enum(object, "manaType", ability.manaType);
	// Tested only when a cost was read. Zero is a valid cost; a negative one is reported but stays
	// in the ability.
	if(object.Int("cost", ability.cost) && ability.cost < 0)
		object.Report("cost", "must not be negative");
	RefList(object, "combatEffects", ability.combatEffects, content->effects, "effect");
}

// No reference here is required, so an upgrade may leave out its target, its replacement or its
// unlocked effect without a report from this method.
void PackLoader::LoadAbilityUpgrade(JsonObject& object, AbilityUpgrade& upgrade)
{
	LoadIdentity(object, upgrade);
	object.Int("costModifier", upgrade.costModifier);
	Ref(object, "unlockedCombatEffect", upgrade.unlockedCombatEffect, content->effects, "effect");
	Enum(object, "abilityType", upgrade.abilityType);
	Ref(object, "targetAbility", upgrade.targetAbility, content->abilities, "ability");
	Ref(object, "replacementAbility", upgrade.replacementAbility, content->abilities, "ability");
}

void PackLoader::LoadCombatEffectUpgrade(JsonObject& object, CombatEffectUpgrade& upgrade)
{
	LoadIdentity(object, upgrade);
	Enum(object, "abilityType", upgrade.abilityType);
	Ref(object, "targetCombatEffect", upgrade.targetCombatEffect, content->effects, "effect");
	// Persistent effects share the table of all effects, so the reference also names the kind it
	// must have. The plain Ref calls around it accept either kind.
	KindRef(object, "targetPersistentEffect", upgrade.targetPersistentEffect, content->effects, "effect",
		"PersistentEffect");
	Ref(object, "unlockedCombatEffect", upgrade.unlockedCombatEffect, content->effects, "effect");
	Ref(object, "replacementCombatEffect", upgrade.replacementCombatEffect, content->effects, "effect");
	// The modifier is written inside the upgrade rather than referenced, so it gets its own path
	// for reports. Without the key the upgrade keeps its default modifier.
	if(const json* node = object.Find("unlockedModifier"))
		EffectLoader::LoadModifier(object.Sink(), *node, object.PathOf("unlockedModifier"), upgrade.unlockedModifier,
			*content);
	object.Float("valueMultiplier", upgrade.valueMultiplier);
	object.Int("valueAddition", upgrade.valueAddition);
	object.Int("decayValueModifier", upgrade.decayValueModifier);
	object.Int("maxInstancesModifier", upgrade.maxInstancesModifier);
}

void PackLoader::CheckSuggestedItems()
{
	// The armory's suggestions must be items the hero can wear, of the
	// rarity or type they are filed under.
	for(const Adventurer* unit : content->units.All())
	{
		const Source& source = SourceOf(unit);
		// The caller works out whether the item fits, because one list compares rarities and the
		// other item types. An item gets at most one report: the range is looked at only when it
		// fits its list.
		auto check = [&](const BattleItem* item, const std::string& key, bool fits, const char* what) {
			if(!fits)
				source.Report("item id " + std::to_string(item->id) + " is not of the " + what
					+ " it is listed under", key);
			else if(item->rangeRestriction != RangeType::None && unit->rangeType != RangeType::None
				&& item->rangeRestriction != unit->rangeType)
				source.Report("item id " + std::to_string(item->id) + " is for another range of hero than this one",
					key);
		};
		for(size_t i = 0; i < unit->recommendedItems.size(); ++i)
		{
			const RecommendedItems& entry = unit->recommendedItems[i];
			// The key is the path inside the unit, so the third item of the first entry is
			// reported at "recommendedItems/0/battleItems/2".
			for(size_t k = 0; k < entry.battleItems.size(); ++k)
				check(entry.battleItems[k], "recommendedItems/" + std::to_string(i) + "/battleItems/"
					+ std::to_string(k), entry.battleItems[k]->rarity == entry.rarity, "rarity");
		}
		for(size_t i = 0; i < unit->preferredItems.size(); ++i)
		{
			const PreferredItems& entry = unit->preferredItems[i];
			for(size_t k = 0; k < entry.battleItems.size(); ++k)
				check(entry.battleItems[k], "preferredItems/" + std::to_string(i) + "/battleItems/"
					+ std::to_string(k), entry.battleItems[k]->itemType == entry.itemType, "item type");
		}
	}
}

// Loads heroes and enemies alike, since both are Adventurers in content->units. The fields only
// enemies have are read at the end, after a test of the object's real type.
void PackLoader::LoadUnit(JsonObject& object, Adventurer& unit)
{
	LoadIdentity(object, unit);
	Text(object, "characterName", unit.characterName, true);
	Text(object, "characterDescription", unit.characterDescription);
	Text(object, "title", unit.title);
	Value(object, "icon", unit.icon, &PackLoader::ReadIcon);
	object.Float("basePower", unit.basePower);
	object.Float("Health", unit.Health);
	object.Float("Attack", unit.Attack);
	object.Float("abilityPower", unit.abilityPower);
	object.Float("Speed", unit.Speed);
	object.Float("critChance", unit.critChance);
	object.Float("critBonus", unit.critBonus);
	Enum(object, "manaType", unit.manaType);
	Enum(object, "rangeType", unit.rangeType);
	object.Int("meleePriority", unit.meleePriority);
	// The basic attack is the only ability a unit must name; the other ability references are
	// optional.
	Ref(object, "basicAttack", unit.basicAttack, content->abilities, "ability", true);
	Ref(object, "controlledAttack", unit.controlledAttack, content->abilities, "ability");
	Ref(object, "passiveAbility", unit.passiveAbility, content->abilities, "ability");
	Ref(object, "ability", unit.ability, content->abilities, "ability");
	Ref(object, "criticalAbility", unit.criticalAbility, content->abilities, "ability");
	RefList(object, "secondaryAbilities", unit.secondaryAbilities, content->abilities, "ability");
	object.Int("startingEvoLevel", unit.startingEvoLevel);
	// Shards live in the common item table, so the reference also asks for the kind UnitShard.
	KindRef(object, "shardType", unit.shardType, content->items, "item", "UnitShard");
	// Each entry files a list of items under one rarity. That the items really have that rarity is
	// left to CheckSuggestedItems, which sees the finished items.
	object.Array("recommendedItems", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		RecommendedItems& suggestion = unit.recommendedItems.emplace_back();
		Ref(entry, "rarity", suggestion.rarity, content->rarities, "rarity", true);
		KindRefList(entry, "battleItems", suggestion.battleItems, content->items, "item", "BattleItem");
	});
	object.Array("preferredItems", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		PreferredItems& preference = unit.preferredItems.emplace_back();
		Ref(entry, "itemType", preference.itemType, content->itemTypes, "item type", true);
		KindRefList(entry, "battleItems", preference.battleItems, content->items, "item", "BattleItem");
	});
	object.Float("meleeAttackOffset", unit.meleeAttackOffset);
	object.Float("healthBarVerticalOffset", unit.healthBarVerticalOffset);
	Value(object, "combatOffset", unit.combatOffset, &PackLoader::ReadVector3);
	Value(object, "unitOffset", unit.unitOffset, &PackLoader::ReadVector3);
	object.Float("deathTime", unit.deathTime);
	// The indicator is created only when the key holds an object. A unit without one keeps an
	// empty optional.
	if(const json* node = object.Find("unitEffectIcon"))
	{
		JsonObject entry(object.Sink(), *node, object.PathOf("unitEffectIcon"));
		if(entry.IsObject())
			ReadUnitEffectIcon(entry, unit.unitEffectIcon.emplace());
	}

	// The cast gives null for a hero, so enemy fields in a hero's JSON are not read here.
	if(auto* enemy = dynamic_cast<EnemyUnit*>(&unit))
	{
		TextList(object, "enemyNames", enemy->enemyNames);
		object.Bool("largeEnemy", enemy->largeEnemy);
		object.Bool("boss", enemy->boss);
		TextList(object, "enemyTips", enemy->enemyTips);
		Ref(object, "enemyAi", enemy->enemyAi, content->enemyAis, "enemy AI");
	}
}

// Reads the indicator and reports settings that could never show anything. The watched effect must
// be read before the loop and the checks below, as they all depend on whether it is set.
void PackLoader::ReadUnitEffectIcon(JsonObject& object, UnitEffectIcon& indicator)
{
	Value(object, "effectIcon", indicator.effectIcon, &PackLoader::ReadIcon);
	object.Bool("showText", indicator.showText);
	Enum(object, "effectText", indicator.effectText);
	KindRef(object, "persistentEffect", indicator.persistentEffect, content->effects, "effect", "PersistentEffect");
	// Three parallel arrays: entry i of the names, the conditions and the thresholds belongs to
	// the same test. A new test must be added at the same position in all three.
	const std::pair<const char*, const char*> conditions[] = {{"disabledSpriteCondition", "disabledSpriteValue"},
		{"greenTextCondition", "greenTextValue"}, {"redTextCondition", "redTextValue"}};
	EffectCondition* tests[] = {&indicator.disabledSpriteCondition, &indicator.greenTextCondition,
		&indicator.redTextCondition};
	float* thresholds[] = {&indicator.disabledSpriteValue, &indicator.greenTextValue, &indicator.redTextValue};
	for(size_t i = 0; i < std::size(conditions); ++i)
	{
		Enum(object, conditions[i].first, *tests[i]);
		object.Float(conditions[i].second, *thresholds[i]);
		// The indicator tests its conditions on the watched effect only.
		if(*tests[i] != EffectCondition::None && !indicator.persistentEffect)
			object.Report(conditions[i].first, "is never tested: the indicator watches no persistentEffect");
	}
	// The text sources fall into two groups with opposite needs: Instances and Value need a
	// watched effect, TokenValue and StolenTokens need that there is none.
	const bool ofEffect = indicator.effectText == EffectText::Instances || indicator.effectText == EffectText::Value;
	const bool ofTokens = indicator.effectText == EffectText::TokenValue
		|| indicator.effectText == EffectText::StolenTokens;
	// At most one of these reports is made. Value without a persistentEffect is reported even when
	// showText is false, while effectText None is reported only when showText is true.
	if(ofEffect && !indicator.persistentEffect)
		object.Report("effectText", "counts the watched effect, but the indicator watches no persistentEffect");
	else if(ofTokens && indicator.persistentEffect)
		object.Report("effectText", "tokens are shown only by an indicator that watches no persistentEffect");
	else if(indicator.showText && indicator.effectText == EffectText::None)
		object.Report("showText", "shows a number, but effectText names none");
}

void PackLoader::LoadTrait(JsonObject& object, Trait& trait)
{
	LoadIdentity(object, trait);
	Text(object, "traitName", trait.traitName, true);
	Text(object, "traitDescription", trait.traitDescription);
	Value(object, "icon", trait.icon, &PackLoader::ReadIcon);
	object.Bool("heroes", trait.heroes);
	object.Bool("enemies", trait.enemies);
	object.Bool("combatCaster", trait.combatCaster);
	// A trait may list only effects of the kind PersistentEffect, though all effects share one
	// table.
	KindRefList(object, "persistentEffects", trait.persistentEffects, content->effects, "effect",
		"PersistentEffect");
	RefList(object, "targetUnits", trait.targetUnits, content->units, "unit");
}

void PackLoader::LoadDieResult(JsonObject& object, DieResult& face)
{
	LoadIdentity(object, face);
	Text(object, "resultName", face.resultName, true);
	Text(object, "resultDesc", face.resultDesc);
	Value(object, "icon", face.icon, &PackLoader::ReadIcon);
	Enum(object, "type", face.type);
	object.Float("weight", face.weight);
	if(object.Int("tokens", face.tokens) && face.tokens < 0)
		object.Report("tokens", "must not be negative");
}

void PackLoader::LoadCombatDie(JsonObject& object, CombatDie& dice)
{
	LoadIdentity(object, dice);
	Text(object, "diceName", dice.diceName, true);
	Text(object, "diceDesc", dice.diceDesc);
	Value(object, "textColor", dice.textColor, &PackLoader::ReadColor);
	Value(object, "icon", dice.icon, &PackLoader::ReadIcon);
	Value(object, "diceFace", dice.diceFace, &PackLoader::ReadIcon);
	// Faces are shared DieResult records, and the weight read here belongs to the face's place in
	// this set. One negative weight is reported at its own entry; CheckDice later judges the sum.
	object.Array("dieResults", [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		DieResultWeight& face = dice.dieResults.emplace_back();
		Ref(entry, "dieResult", face.dieResult, content->dieResults, "die result", true);
		if(entry.Float("weight", face.weight) && face.weight < 0.f)
			entry.Report("weight", "weight must not be negative");
	});
	if(object.Int("baseRerolls", dice.baseRerolls) && dice.baseRerolls < 0)
		object.Report("baseRerolls", "must not be negative");
	Ref(object, "vipLevel", dice.vipLevel, content->vipLevels, "VIP level");
}

// The three condition lists have the same form and differ only in their key and target, so
// ReadAiConditions reads them all.
void PackLoader::LoadEnemyAI(JsonObject& object, EnemyAI& profile)
{
	LoadIdentity(object, profile);
	object.Float("basePriority", profile.basePriority);
	object.Float("baseVMovePriority", profile.baseVMovePriority);
	object.Float("baseHMovePriority", profile.baseHMovePriority);
	ReadAiConditions(object, "conditions", profile.conditions);
	ReadAiConditions(object, "verticalMoveConditions", profile.verticalMoveConditions);
	ReadAiConditions(object, "horizontalMoveConditions", profile.horizontalMoveConditions);
}

// Reads every field whatever the condition type, so a field its type has no use for is accepted
// without a report. Entries keep the order of the JSON.
void PackLoader::ReadAiConditions(JsonObject& object, std::string_view key, std::vector<AiCondition>& out)
{
	object.Array(key, [&](const json& node, const std::string& path) {
		JsonObject entry(object.Sink(), node, path);
		AiCondition& condition = out.emplace_back();
		Enum(entry, "conditionType", condition.conditionType);
		entry.Float("trueModifier", condition.trueModifier);
		entry.Float("falseModifier", condition.falseModifier);
		entry.Float("value", condition.value);
		Enum(entry, "row", condition.row);
		Enum(entry, "column", condition.column);
		Ref(entry, "statusEffect", condition.statusEffect, content->statusEffects, "status effect");
		Ref(entry, "ability", condition.ability, content->abilities, "ability");
	});
}

// Heroes and enemies share one table, so resolving the id is not enough. Unresolved ids and
// enemies are left out, so the list holds only heroes, without nulls, and its positions may differ
// from those in the JSON.
void PackLoader::Hero(JsonObject& object, std::string_view key, std::vector<const Adventurer*>& out)
{
	object.Array(key, [&](const json& node, const std::string& path) {
		const Adventurer* unit = Resolve(object.Sink(), node, path, content->units, "unit");
		if(unit && dynamic_cast<const EnemyUnit*>(unit))
			object.Sink().Report(path, "unit id " + std::to_string(unit->id) + " is an enemy, expected a hero");
		else if(unit)
			out.push_back(unit);
	});
}

// Looks at the final values rather than at the reading, so a default outside the range is reported
// as well as a value from the pack.
void PackLoader::CheckUnits()
{
	for(const Adventurer* unit : content->units.All())
	{
		const Source& source = SourceOf(unit);
		// Enemies are exempt, because the level applies to newly unlocked heroes. The chance below
		// is checked for both.
		if(!dynamic_cast<const EnemyUnit*>(unit)
				&& (unit->startingEvoLevel < 1 || unit->startingEvoLevel > Globals::EvolutionLevels))
			source.Report("must be from 1 to " + std::to_string(Globals::EvolutionLevels)
				+ ": a newly unlocked hero starts at this evolution level", "startingEvoLevel");
		if(unit->critChance < 0.f || unit->critChance > 1.f)
			source.Report("a chance runs from 0 to 1", "critChance");
	}
}

// Adds up the weights of a set, because a roll needs something to choose from. Weights 0 and 2
// pass, while an empty set or one with only zero weights sums to 0 and is reported.
void PackLoader::CheckDice()
{
	for(const CombatDie* dice : content->combatDice.All())
	{
		float weight = 0.f;
		for(const DieResultWeight& face : dice->dieResults)
			weight += face.weight;
		if(weight <= 0.f)
			SourceOf(dice).Report("a dice set needs faces with a positive weight to roll", "dieResults");
	}
}
