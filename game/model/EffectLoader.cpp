/*
 * Fills combat effects from their JSON entries and checks the loaded set afterwards. LoadFields
 * goes through one entry and hands nested targets, requirements and modifiers to the Read
 * functions; each wraps its node in a JsonObject and a Reader, which turns names into enumeration
 * values and ids into pointers from the Content registries. The referenced definitions must
 * therefore be registered before LoadFields runs. Problems go to the sink or the report callback
 * and reading carries on, so one pass can list several. CheckCombatEffects follows links between
 * effects, so it needs the whole set loaded.
 */
#include "game/model/EffectLoader.h"

#include "game/model/Content.h"
#include "game/model/JsonReader.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string_view>
#include <type_traits>
#include <vector>

using nlohmann::json;

namespace {
	// Member names by value: every enumeration read here runs from 0 without
	// gaps, so its names are a plain list.
	template <class E>
	struct Names;

	// A name's position is its value, so this list must follow EffectType member for member:
	// "None" is 0, "AddDie" is 3 and the last, "OppositeManaImmune", is 76. A name inserted or
	// dropped in the middle would shift the value of every name after it.
	template <>
	struct Names<EffectType> {
		static constexpr const char* list[] = {"None", "AbilityArmor", "AbilityDamage", "AddDie", "AddDieRolls",
			"AddTokens", "ApplyPersistentEffect", "AttackArmor", "AttackDamage", "Blind", "BuffAbilityPower",
			"BuffArmor", "BuffAttack", "BuffCriticalChance", "BuffCriticalPotency", "BuffHealGiven",
			"BuffHealingReceived", "BuffMaxHealth", "BuffShield", "BuffSpeed", "CameraShake", "Cleanse", "Crit",
			"CritArmor", "CritImmune", "Damage", "DamageBonus", "DamageImmune", "DamageShield",
			"DestroyPersistentEffect", "Dodge", "EffectBoost", "EffectMitigation", "EffectTypeImmune", "Escape",
			"Heal", "IgnoreAbilityArmor", "IgnoreArmor", "IgnoreAttackArmor", "IncreaseValue", "Kill", "LifeSteal",
			"Miss", "MoveHorizontal", "MoveVertical", "Pull", "Push", "QueueAbility", "ReduceManaCost",
			"RemoveTokens", "Root", "SendTarget", "SendTargetGridSpace", "Shield", "Silence", "Slow", "SpellVamp",
			"Stun", "TriggerPersistentEffect", "TriggerPersistentEffectOn", "Unkillable", "Unstoppable",
			"UpgradeAbility", "UpgradeCombatEffect", "Steal", "NextAbility", "BonusDiceTokens",
			"BuffEffectDuration", "Slide", "ReduceBlueManaCost", "ReduceRedManaCost", "Move", "QueueBasicAttack",
			"Controlled", "NonCritArmor", "SameManaImmune", "OppositeManaImmune"};
	};
	// OnFatalDamaged (21) and OnFatalDamage (38) are separate triggers, as are OnHeal (22) and
	// OnHealed (23). Names are compared whole, so the last letters decide which one is stored.
	template <>
	struct Names<TriggerType> {
		static constexpr const char* list[] = {"None", "AfterMovePhase", "AfterMoving", "BeforeMoving",
			"BeginningOfCombat", "BeginningOfRound", "BeginningOfTurn", "EndOfTurn", "EndOfRound", "OnAbility",
			"OnAbilityDamaged", "OnAdd", "OnAttackDamaged", "OnBasicAttack", "OnCriticalAbility",
			"OnCriticalBasicAttack", "OnCriticallyHit", "OnCritRoll", "OnDamaged", "OnDeath", "OnDodge",
			"OnFatalDamaged", "OnHeal", "OnHealed", "OnHit", "OnHitBy", "OnKill", "OnMiss", "OnNewEffect",
			"OnSlowed", "OnStunned", "OnMeleeDamagedBy", "OnRangedDamagedBy", "OnEnemyMove", "OnAllyDeath",
			"OnSilencedAbility", "OnEffectRemoved", "OnShieldDestroyed", "OnFatalDamage", "OnHardCCed",
			"EnemyMoveIntoRow"};
	};
	template <>
	struct Names<Range> {
		static constexpr const char* list[] = {"None", "Melee", "Ranged"};
	};
	// GridSpace takes value 0 here, unlike in the lists that open with None.
	template <>
	struct Names<TargetClass> {
		static constexpr const char* list[] = {"GridSpace", "Unit", "PersistentEffect", "EffectType",
			"ReadiedAbility", "StatusEffect"};
	};
	template <>
	struct Names<TargetUnit> {
		static constexpr const char* list[] = {"None", "Self", "Ally", "Enemy", "Random"};
	};
	template <>
	struct Names<TargetRow> {
		static constexpr const char* list[] = {"None", "TopRow", "BotRow", "ClosestRow", "FurthestRow", "SameRow",
			"OppositeRow", "RandomRow"};
	};
	template <>
	struct Names<TargetColumn> {
		static constexpr const char* list[] = {"None", "FrontColumn", "BackColumn", "ClosestColumn",
			"FurthestColumn", "SameColumn", "OppositeColumn", "OneColumnRange", "TwoColumnRange", "RandomColumn",
			"Behind", "InFront"};
	};
	template <>
	struct Names<UnitType> {
		static constexpr const char* list[] = {"None", "PreviousTarget", "LowestHealth", "HighestHealth",
			"LowestAttack", "HighestAttack", "LowestSpeed", "HighestSpeed", "Random", "HorizontalAdjacent",
			"VerticalAdjacent", "CastingUnit", "TriggeringUnit", "HorizontalToTriggeringUnit",
			"VerticalToTriggeringUnit"};
	};
	template <>
	struct Names<ModifierType> {
		static constexpr const char* list[] = {"None", "Attack", "MaxHealth", "CurrentHealth",
			"CurrentHealthPercent", "MissingHealth", "MissingHealthPercent", "Speed", "Armor", "SpellArmor",
			"Tokens", "Level", "EnemyStatModifier", "DamageTaken", "StatusEffectCount", "PreviousTargets",
			"EffectBoost", "AbilityPower"};
	};
	template <>
	struct Names<ModifyingUnit> {
		static constexpr const char* list[] = {"Caster", "Target", "CasterSpace", "TargetSpace", "Owner"};
	};
	template <>
	struct Names<RequiredCondition> {
		static constexpr const char* list[] = {"None", "HealthPercentIsBelow", "HealthPercentIsAbove", "IsUnit",
			"HasEffectType", "HasPersistentEffect", "DoesNotHavePersistentEffect", "PreviousRequirementsMet",
			"InColumn", "IsBasicAttack", "IsAbility", "HasInitiative", "DoesNotHaveInitiative", "ArmorIsAbove",
			"ArmorIsBelow", "IsDamage", "HasPersistentEffectQuantity", "AbilityReadied", "IsAlly", "IsEnemy",
			"HasValidTarget", "PreviousRequirementsNotMet", "ShieldIsAbove", "ShieldIsBelow",
			"PersistentEffectQuantityGreaterThan", "PreviousEffectKilled", "HasStatusEffect",
			"PersistentEffectQuantityLessThan", "SameRow", "InRow", "HasShield", "Closest", "SameManaType",
			"OppositeManaType", "PercentChance", "SpeedLowerThanCaster"};
	};
	// None comes last, at 3, and 0 is Top, so a zeroed Row means the top row and not "no row".
	template <>
	struct Names<Row> {
		static constexpr const char* list[] = {"Top", "Bottom", "Center", "None"};
	};
	// Laid out like Row: Front is 0 and None is 3.
	template <>
	struct Names<Column> {
		static constexpr const char* list[] = {"Front", "Back", "Center", "None"};
	};
	template <>
	struct Names<BuffType> {
		static constexpr const char* list[] = {"Buff", "Debuff"};
	};
	template <>
	struct Names<StatusEffectType> {
		static constexpr const char* list[] = {"None", "Blinded", "Wounded", "Targeted", "Poisoned", "Burning",
			"BurningSpace"};
	};
	// Ability03 and Ability04 stand at the end with values 13 and 14, apart from Ability01 and
	// Ability02 at 5 and 6. Moving them next to each other would renumber the Move, Hit and Death
	// names between.
	template <>
	struct Names<AnimationTrigger> {
		static constexpr const char* list[] = {"None", "Idle01", "Idle02", "Attack01", "Attack02", "Ability01",
			"Ability02", "Move01", "Move02", "Hit01", "Hit02", "Death01", "Death02", "Ability03", "Ability04"};
	};
	template <>
	struct Names<MoveLocation> {
		static constexpr const char* list[] = {"None", "Target", "Center", "Top", "Bottom"};
	};


	// One entry being read, with the pack its references resolve in.
	class Reader {
	public:
		Reader(JsonObject& object, const Content& content) : object(object), content(content) {}

		template <class E>
		void Enum(std::string_view key, E& out);
		template <class T, class Key>
		const T* Resolve(const json& node, const std::string& path, const Registry<T, Key>& registry,
			const char* what);
		template <class T, class Key>
		void Ref(std::string_view key, const T*& out, const Registry<T, Key>& registry, const char* what);
		void Lasting(std::string_view key, const PersistentEffect*& out);
		void LastingList(std::string_view key, std::vector<const PersistentEffect*>& out);

		// Both members are references, so the object and the pack must outlive the reader.
		JsonObject& object;
		const Content& content;
	};

	// Walks the name list while counting, so the position of the match is the enumeration value:
	// "Ranged" for Range passes two names and gives 2. The comparison is exact, case included.
	// When String returns false or the name is unknown, out keeps the value it had.
	template <class E>
	void Reader::Enum(std::string_view key, E& out)
	{
		std::string name;
		if(!object.String(key, name))
			return;
		// Collects the names passed on the way, so that after a miss the message can list every
		// accepted one.
		std::string known;
		int value = 0;
		for(const char* member : Names<E>::list)
		{
			if(name == member)
			{
				out = static_cast<E>(value);
				return;
			}
			known += (known.empty() ? "" : ", ") + std::string(member);
			++value;
		}
		object.Report(key, "unknown value \"" + name + "\" (expected one of " + known + ")");
	}

	// Reads an id of the registry's key type and looks it up. Null means the id could not be read
	// or is unknown; an unknown one is reported here, with what naming the kind of definition, so
	// callers need not report it again.
	template <class T, class Key>
	const T* Reader::Resolve(const json& node, const std::string& path, const Registry<T, Key>& registry,
		const char* what)
	{
		Key id{};
		// Chosen at compile time because ReadString and ReadInt fill different id types; with a
		// plain if, both calls would have to compile for the same Key.
		if constexpr(std::is_same_v<Key, std::string>)
		{
			if(!ReadString(object.Sink(), node, path, id))
				return nullptr;
		}
		else if(!ReadInt(object.Sink(), node, path, id))
			return nullptr;
		const T* found = registry.Find(id);
		if(!found)
		{
			// String ids are quoted in the message and numeric ones are not, as in: unknown text
			// id "title", or: unknown unit id 12.
			std::string idText;
			if constexpr(std::is_same_v<Key, std::string>)
				idText = "\"" + id + "\"";
			else
				idText = std::to_string(id);
			object.Sink().Report(path, "unknown " + std::string(what) + " id " + idText);
		}
		return found;
	}

	// Without a node for the key, out keeps its default; with a node whose id does not resolve,
	// out becomes null.
	template <class T, class Key>
	void Reader::Ref(std::string_view key, const T*& out, const Registry<T, Key>& registry, const char* what)
	{
		if(const json* node = object.Find(key))
			out = Resolve(*node, object.PathOf(key), registry, what);
	}

	// A reference that must name a lasting effect, not a plain combat effect.
	const PersistentEffect* AsLasting(const ProblemSink& sink, const std::string& path, const CombatEffect* effect)
	{
		// An id that did not resolve stops here, so an unknown one does not get a second line
		// about its type.
		if(!effect)
			return nullptr;
		// Plain and lasting effects share one registry, so only the object's runtime type tells
		// them apart; the cast gives null for a plain one.
		const auto* lasting = dynamic_cast<const PersistentEffect*>(effect);
		if(!lasting)
			sink.Report(path, "effect id " + std::to_string(effect->id) + " is a CombatEffect, expected a "
				"PersistentEffect");
		return lasting;
	}

	// Treats out as Ref does: untouched without a node, null when the id does not resolve. It is
	// also null when the id names a plain combat effect.
	void Reader::Lasting(std::string_view key, const PersistentEffect*& out)
	{
		if(const json* node = object.Find(key))
		{
			std::string path = object.PathOf(key);
			out = AsLasting(object.Sink(), path, Resolve(*node, path, content.effects, "effect"));
		}
	}

	// Appends just the entries that resolve to lasting effects, so no null is added and the result
	// can be shorter than the JSON array. Order and repeated ids are kept.
	void Reader::LastingList(std::string_view key, std::vector<const PersistentEffect*>& out)
	{
		object.Array(key, [&](const json& node, const std::string& path) {
			if(const PersistentEffect* effect = AsLasting(object.Sink(), path,
					Resolve(node, path, content.effects, "effect")))
				out.push_back(effect);
		});
	}


	// Fills a target the caller has just appended. The nested object carries its own path, so a
	// problem line points at the entry inside the targets array.
	void ReadTarget(const ProblemSink& sink, const json& node, const std::string& path, const Content& content,
		Target& target)
	{
		JsonObject object(sink, node, path);
		Reader reader(object, content);
		reader.Enum("targetParameters", target.targetParameters);
		reader.Enum("targetColumn", target.targetColumn);
		reader.Enum("targetRow", target.targetRow);
		reader.Enum("targetUnit", target.targetUnit);
		reader.Enum("unitType", target.unitType);
		reader.Lasting("targetPersistentEffect", target.targetPersistentEffect);
		reader.Ref("targetStatusEffect", target.targetStatusEffect, content.statusEffects, "status effect");
		reader.Enum("targetEffectType", target.targetEffectType);
		object.Int("targetPersistentEffectCount", target.targetPersistentEffectCount);
	}

	// The operands are read without looking at requiredCondition, so the condition an entry names
	// does not affect which of them are stored.
	void ReadRequirement(const ProblemSink& sink, const json& node, const std::string& path, const Content& content,
		CombatEffectRequirement& requirement)
	{
		JsonObject object(sink, node, path);
		Reader reader(object, content);
		reader.Enum("modifyingUnit", requirement.modifyingUnit);
		reader.Enum("requiredCondition", requirement.requiredCondition);
		reader.Ref("requiredUnit", requirement.requiredUnit, content.units, "unit");
		reader.Enum("requiredEffectType", requirement.requiredEffectType);
		reader.Ref("statusEffect", requirement.statusEffect, content.statusEffects, "status effect");
		reader.Lasting("requiredPersistentEffect", requirement.requiredPersistentEffect);
		object.Float("requiredValue", requirement.requiredValue);
		reader.Enum("requiredColumn", requirement.requiredColumn);
		reader.Enum("requiredRow", requirement.requiredRow);
	}

	// Serves both the modifiers inside an effect and LoadModifier, so a member added here is read
	// in both places.
	void ReadModifier(const ProblemSink& sink, const json& node, const std::string& path, const Content& content,
		CombatEffectModifier& modifier)
	{
		JsonObject object(sink, node, path);
		Reader reader(object, content);
		reader.Enum("modifierType", modifier.modifierType);
		reader.Enum("modifyingUnit", modifier.modifyingUnit);
		object.Float("modifierAmount", modifier.modifierAmount);
		object.Float("modifierMultiplier", modifier.modifierMultiplier);
		reader.Enum("requiredCondition", modifier.requiredCondition);
		object.Float("requiredAmount", modifier.requiredAmount);
		// Ids that do not resolve are skipped, so no null is added to requiredUnits.
		object.Array("requiredUnits", [&](const json& unitNode, const std::string& unitPath) {
			if(const Adventurer* unit = reader.Resolve(unitNode, unitPath, content.units, "unit"))
				modifier.requiredUnits.push_back(unit);
		});
		reader.Enum("requiredEffectType", modifier.requiredEffectType);
		reader.Lasting("requiredPersistentEffect", modifier.requiredPersistentEffect);
	}


	// Types whose lasting value is summed into the stat the value modifiers
	// of the same kind read: a recomputed value with such a modifier would
	// read itself.
	bool ReadsItself(EffectType type, ModifierType modifier)
	{
		switch(type)
		{
			case EffectType::BuffAttack:
				return modifier == ModifierType::Attack;
			// Besides the maximum itself, these three shift whenever the maximum does: 50 of 100
			// health is 50% with 50 missing, while 50 of 120 is about 42% with 70 missing. Plain
			// CurrentHealth is not counted as a self-read.
			case EffectType::BuffMaxHealth:
				return modifier == ModifierType::MaxHealth || modifier == ModifierType::CurrentHealthPercent
					|| modifier == ModifierType::MissingHealth || modifier == ModifierType::MissingHealthPercent;
			// Both types feed the unit's speed, so either one closes a loop with a Speed modifier.
			case EffectType::BuffSpeed:
			case EffectType::Slow:
				return modifier == ModifierType::Speed;
			case EffectType::BuffArmor:
				return modifier == ModifierType::Armor;
			case EffectType::BuffAbilityPower:
				return modifier == ModifierType::AbilityPower;
			// Types without a case count as not reading themselves; a new type that is summed into
			// a stat some modifier reads needs a case of its own.
			default:
				return false;
		}
	}
} // namespace



// Gives callers outside the effect loading the same reading rules for a single modifier, since
// ReadModifier is local to this source.
void EffectLoader::LoadModifier(const ProblemSink& sink, const json& node, const std::string& path,
	CombatEffectModifier& modifier, const Content& content)
{
	ReadModifier(sink, node, path, content, modifier);
}

// Reads the members common to combat effects and then, if the object is a PersistentEffect, the
// lasting ones. The effect must already be constructed as its final type; its id and effectType
// are not read here. A referenced effect only has to be registered with its final type, not filled
// in, so two effects can name each other whichever is read first.
void EffectLoader::LoadFields(JsonObject& object, CombatEffect& effect, const Content& content)
{
	Reader reader(object, content);
	const ProblemSink& sink = object.Sink();

	reader.Enum("triggerType", effect.triggerType);
	reader.Lasting("triggeringEffect", effect.triggeringEffect);
	object.Int("triggerQuantity", effect.triggerQuantity);
	// A default requirement is appended first and filled in place, so an entry with problems still
	// takes its position in the list. Modifiers and targets below work the same way.
	object.Array("requirements", [&](const json& node, const std::string& path) {
		ReadRequirement(sink, node, path, content, effect.requirements.emplace_back());
	});
	object.Bool("exclusiveRequirements", effect.exclusiveRequirements);
	object.Bool("chanceToProc", effect.chanceToProc);
	// The range is tested only when Float has read a value. Both 0 and 1 pass; 1.5 gets a problem
	// line.
	if(object.Float("procChance", effect.procChance) && (effect.procChance < 0.f || effect.procChance > 1.f))
		object.Report("procChance", "must be between 0 and 1");

	object.Float("maxValue", effect.maxValue);
	reader.Enum("range", effect.range);
	object.Array("modifiers", [&](const json& node, const std::string& path) {
		ReadModifier(sink, node, path, content, effect.modifiers.emplace_back());
	});
	reader.LastingList("persistentEffects", effect.persistentEffects);
	// The next effect may be plain or lasting, so it goes through Ref and not Lasting. A loop
	// cannot be seen until the other effects are filled in, which is why CheckCombatEffects looks
	// for it.
	reader.Ref("nextCombatEffect", effect.nextCombatEffect, content.effects, "effect");
	reader.Ref("overrideAbility", effect.overrideAbility, content.abilities, "ability");
	reader.Enum("targetType", effect.targetType);

	object.Bool("canMiss", effect.canMiss);
	object.Bool("appliesOnBasicAttack", effect.appliesOnBasicAttack);
	// The capital A here and on the next line belongs to the key. JSON keys are case sensitive, so
	// spelling it like its neighbours would name a different member.
	object.Bool("AppliesOnHit", effect.AppliesOnHit);
	object.Bool("AppliesOnDamage", effect.AppliesOnDamage);
	object.Bool("appliesOnAbility", effect.appliesOnAbility);
	object.Bool("ignoreCrits", effect.ignoreCrits);
	object.Bool("ignoreAbilityPower", effect.ignoreAbilityPower);
	object.Bool("ignoreStatModifier", effect.ignoreStatModifier);
	object.Bool("zoomCamera", effect.zoomCamera);
	object.Bool("cameraShake", effect.cameraShake);

	object.Array("targets", [&](const json& node, const std::string& path) {
		ReadTarget(sink, node, path, content, effect.targets.emplace_back());
	});
	object.Bool("removeDuplicateTargets", effect.removeDuplicateTargets);

	reader.Enum("animationTrigger", effect.animationTrigger);
	reader.Enum("moveLocation", effect.moveLocation);
	object.Float("moveDelay", effect.moveDelay);
	object.Float("moveTime", effect.moveTime);
	object.Float("animationDelay", effect.animationDelay);
	object.Float("animationTime", effect.animationTime);
	object.Float("castVfxDelay", effect.castVfxDelay);
	if(object.Float("effectDelay", effect.effectDelay) && effect.effectDelay < 0.f)
		object.Report("effectDelay", "must not be negative");
	object.Float("projectileDelay", effect.projectileDelay);
	object.Float("projectileMoveTime", effect.projectileMoveTime);
	object.Bool("interrupts", effect.interrupts);
	object.Bool("gridspaceVfx", effect.gridspaceVfx);
	object.String("projectile", effect.projectile);
	reader.Ref("effectText", effect.effectText, content.texts, "text");
	object.String("castVfx", effect.castVfx);
	object.String("castSfx", effect.castSfx);
	object.String("impactVfx", effect.impactVfx);
	object.String("impactSfx", effect.impactSfx);
	object.String("critVfx", effect.critVfx);
	object.String("critSfx", effect.critSfx);

	// The runtime type decides how far the entry is read: for a plain CombatEffect the lasting
	// members below are not looked at.
	auto* lasting = dynamic_cast<PersistentEffect*>(&effect);
	if(!lasting)
		return;
	// The icon is an object of its own, so it gets its own JsonObject, whose path puts problem
	// lines under icon.
	if(const json* node = object.Find("icon"))
	{
		JsonObject icon(sink, *node, object.PathOf("icon"));
		// Needs a reader over the icon object; the outer one would look for iconName among the
		// effect's own members.
		Reader(icon, content).Ref("iconName", lasting->icon.iconName, content.texts, "text");
		icon.String("sprite", lasting->icon.sprite);
		icon.String("disabledSprite", lasting->icon.disabledSprite);
		icon.String("highlightedSprite", lasting->icon.highlightedSprite);
	}
	reader.Ref("combatText", lasting->combatText, content.texts, "text");
	// As with uses, instances, maxInstances and decayValue below, 0 is accepted and -1 gets a
	// problem line.
	if(object.Int("turns", lasting->turns) && lasting->turns < 0)
		object.Report("turns", "must not be negative");
	object.Int("lifeSpan", lasting->lifeSpan);
	if(object.Int("uses", lasting->uses) && lasting->uses < 0)
		object.Report("uses", "must not be negative");
	object.Bool("decayByUse", lasting->decayByUse);
	object.Bool("decayByTime", lasting->decayByTime);
	if(object.Int("instances", lasting->instances) && lasting->instances < 0)
		object.Report("instances", "must not be negative");
	if(object.Int("maxInstances", lasting->maxInstances) && lasting->maxInstances < 0)
		object.Report("maxInstances", "must not be negative");
	if(object.Int("decayValue", lasting->decayValue) && lasting->decayValue < 0)
		object.Report("decayValue", "must not be negative");
	object.Bool("decayInstances", lasting->decayInstances);
	reader.Enum("buffType", lasting->buffType);
	reader.Enum("statusEffectType", lasting->statusEffectType);
	reader.Ref("statusEffect", lasting->statusEffect, content.statusEffects, "status effect");
	object.Bool("refreshesLifespan", lasting->refreshesLifespan);
	object.Bool("removeOnCleanse", lasting->removeOnCleanse);
	object.Bool("removeOnMove", lasting->removeOnMove);
	object.Bool("removeOnCasterMove", lasting->removeOnCasterMove);
	object.Bool("removeOnCasterDeath", lasting->removeOnCasterDeath);
	reader.Lasting("removeOnEffectRemoved", lasting->removeOnEffectRemoved);
	object.Bool("globalInstance", lasting->globalInstance);
	object.Bool("isVisible", lasting->isVisible);
	object.Bool("showOnTrigger", lasting->showOnTrigger);
	object.Bool("permanent", lasting->permanent);
	// Allowed only for some types and modifiers; CheckCombatEffects tests the combination once the
	// modifiers and the effect type are both known.
	object.Bool("updateValue", lasting->updateValue);
	reader.Lasting("basePersistentEffect", lasting->basePersistentEffect);
}

// Makes two separate checks on each effect: its chain of next effects must end, and a lasting
// effect that recomputes its value must be neither a shield nor dependent on its own stat.
// Problems are reported against the effect under check, so every effect whose chain runs into a
// loop gets a line, even one outside the loop.
void EffectLoader::CheckCombatEffects(const Content& content, const Report& report)
{
	for(const CombatEffect* effect : content.effects.All())
	{
		// A chain that comes back to one of its links would queue forever.
		std::set<const CombatEffect*> seen = {effect};
		// The starting effect is in the set from the outset, so one that names itself is caught on
		// the first step. With links 1 to 2, 2 to 3 and 3 to 2, the walk from 1 stops on its
		// second visit to 2 and names id 2; the walk from 3 names id 3.
		for(const CombatEffect* link = effect->nextCombatEffect; link; link = link->nextCombatEffect)
		{
			if(!seen.insert(link).second)
			{
				report(*effect, "nextCombatEffect", "the chain of next effects loops back to effect id "
					+ std::to_string(link->id));
				// Leaves the walk at the first repeat; following the links further would circle
				// without end.
				break;
			}
		}

		const auto* lasting = dynamic_cast<const PersistentEffect*>(effect);
		// Plain effects have no updateValue, and a value that is not recomputed cannot feed back
		// into itself, so both are done here.
		if(!lasting || !lasting->updateValue)
			continue;
		// A recomputed shield would be refilled on every read and never break.
		if(lasting->effectType == EffectType::Shield)
			report(*effect, "updateValue", "a Shield must not recompute its value: it would never run down");
		// Modifiers that read the Caster are let through. For the other units, a BuffAttack with
		// an Attack modifier is reported, while a BuffAttack with a Speed modifier passes.
		for(const CombatEffectModifier& modifier : lasting->modifiers)
			if(modifier.modifyingUnit != ModifyingUnit::Caster && ReadsItself(lasting->effectType, modifier.modifierType))
			{
				report(*effect, "updateValue", "a recomputed value with this modifier reads its own stat");
				// One line per effect is enough, however many of its modifiers match.
				break;
			}
	}
}
