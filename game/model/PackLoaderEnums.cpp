// The names the content files give the members of the enumerations.
#include "game/model/PackLoader.h"


// Ties the names written in content files to enumerators, with one overload of Names for each
// enumeration. The unnamed parameter is a tag: its type picks the overload and its value is
// ignored. The tables are built on first use and handed out by reference, so repeated lookups
// share one copy. A name is part of the content format: changing a string breaks the packs that
// use it, while renaming an enumerator in the code does not. An enumerator added to the code
// cannot be named in content until it gets an entry here.
const PackLoader::EnumTable<ManaType>& PackLoader::Names(ManaType)
{
	// The table must be static, because the function returns a reference to it and an ordinary
	// local would be gone by then. The language guarantees that it is built once, even if two
	// threads make the first call together.
	static const EnumTable<ManaType> table = {{"Blue", ManaType::Blue}, {"Red", ManaType::Red},
		{"Purple", ManaType::Purple}, {"All", ManaType::All}, {"None", ManaType::None}};
	return table;
}

// "None" is an entry like the others, so content can state it outright.
const PackLoader::EnumTable<RangeType>& PackLoader::Names(RangeType)
{
	static const EnumTable<RangeType> table = {{"None", RangeType::None}, {"Melee", RangeType::Melee},
		{"Ranged", RangeType::Ranged}};
	return table;
}

// The names keep the full enumerator, suffix included: the table has "PassiveAbility" but no
// "Passive".
const PackLoader::EnumTable<AbilityType>& PackLoader::Names(AbilityType)
{
	static const EnumTable<AbilityType> table = {{"None", AbilityType::None},
		{"PassiveAbility", AbilityType::PassiveAbility}, {"SpecialAbility", AbilityType::SpecialAbility},
		{"CriticalAbility", AbilityType::CriticalAbility}};
	return table;
}

// The entry here is "Shields", in the plural, while the EffectType table has "Shield". The two are
// not interchangeable in content.
const PackLoader::EnumTable<DamageType>& PackLoader::Names(DamageType)
{
	static const EnumTable<DamageType> table = {{"None", DamageType::None},
		{"Physical", DamageType::Physical}, {"Magical", DamageType::Magical},
		{"Healing", DamageType::Healing}, {"Shields", DamageType::Shields}};
	return table;
}

// "Armor" is also a name in the ReplacementType table. The tag type keeps them apart: here it
// gives StatType::Armor.
const PackLoader::EnumTable<StatType>& PackLoader::Names(StatType)
{
	static const EnumTable<StatType> table = {{"None", StatType::None}, {"Health", StatType::Health},
		{"Attack", StatType::Attack}, {"Speed", StatType::Speed}, {"Armor", StatType::Armor},
		{"AbilityPower", StatType::AbilityPower}, {"CriticalChance", StatType::CriticalChance}};
	return table;
}

const PackLoader::EnumTable<TileType>& PackLoader::Names(TileType)
{
	// Each entry carries its own enumerator, so the order of the lines need not follow the
	// enumeration, and a new tile can go anywhere in the list. "River" and "RiverBed" are separate
	// tiles.
	static const EnumTable<TileType> table = {{"None", TileType::None}, {"Castle", TileType::Castle},
		{"Desert", TileType::Desert}, {"Forest", TileType::Forest}, {"Hills", TileType::Hills},
		{"Ice", TileType::Ice}, {"Mountain", TileType::Mountain}, {"Pond", TileType::Pond},
		{"River", TileType::River}, {"RiverBed", TileType::RiverBed}, {"Road", TileType::Road},
		{"Ruins", TileType::Ruins}, {"Village", TileType::Village}, {"Cave", TileType::Cave},
		{"Field", TileType::Field}, {"Town", TileType::Town}, {"Volcano", TileType::Volcano}};
	return table;
}

// There is no "None" here, so content has no name for a die face without a result. "Tokens" and
// "DoubleTokens" are two distinct results, not one result with a factor.
const PackLoader::EnumTable<DieResultType>& PackLoader::Names(DieResultType)
{
	static const EnumTable<DieResultType> table = {{"BlueMana", DieResultType::BlueMana},
		{"RedMana", DieResultType::RedMana}, {"GoldMana", DieResultType::GoldMana},
		{"Move", DieResultType::Move}, {"Tokens", DieResultType::Tokens},
		{"DoubleTokens", DieResultType::DoubleTokens}, {"Skull", DieResultType::Skull}};
	return table;
}

const PackLoader::EnumTable<AiConditionType>& PackLoader::Names(AiConditionType)
{
	using A = AiConditionType;
	// Limits come as separate names for each direction, such as "HealthAbove" and "HealthBelow",
	// so the direction is part of the condition's name. As with die results, there is no "None"
	// entry.
	static const EnumTable<AiConditionType> table = {{"RoundsSinceStart", A::RoundsSinceStart},
		{"RoundsSinceLastCast", A::RoundsSinceLastCast}, {"PersistentEffectOnCaster", A::PersistentEffectOnCaster},
		{"PersistentEffectOnTarget", A::PersistentEffectOnTarget}, {"PlayerHasInitiative", A::PlayerHasInitiative},
		{"EnemyHasInitiative", A::EnemyHasInitiative}, {"HealthAbove", A::HealthAbove},
		{"HealthBelow", A::HealthBelow}, {"TokenValueAbove", A::TokenValueAbove},
		{"TokenValueBelow", A::TokenValueBelow}, {"HasValidTargets", A::HasValidTargets}, {"InRow", A::InRow},
		{"InColumn", A::InColumn}, {"HasStatusEffect", A::HasStatusEffect}, {"ShieldAbove", A::ShieldAbove},
		{"ShieldBelow", A::ShieldBelow}, {"LowestAllyHealthBelow", A::LowestAllyHealthBelow},
		{"LowestAllyHealthAbove", A::LowestAllyHealthAbove}, {"RoundsSinceAbility", A::RoundsSinceAbility},
		{"TargetMeleePriority", A::TargetMeleePriority}, {"StatusEffectOnTarget", A::StatusEffectOnTarget}};
	return table;
}

// Shares "Center" and "None" with the Column table. The same word in content becomes Row::Center
// or Column::Center according to the type of the field being read.
const PackLoader::EnumTable<Row>& PackLoader::Names(Row)
{
	static const EnumTable<Row> table = {{"Top", Row::Top}, {"Bottom", Row::Bottom}, {"Center", Row::Center},
		{"None", Row::None}};
	return table;
}

// Kept apart from Row although two names coincide: "Front" and "Back" exist only here, "Top" and
// "Bottom" only there, so a row name used for a column finds no entry.
const PackLoader::EnumTable<Column>& PackLoader::Names(Column)
{
	static const EnumTable<Column> table = {{"Front", Column::Front}, {"Back", Column::Back},
		{"Center", Column::Center}, {"None", Column::None}};
	return table;
}

const PackLoader::EnumTable<EffectType>& PackLoader::Names(EffectType)
{
	// The names run alphabetically after "None" as far as "UpgradeCombatEffect"; those from
	// "Steal" on do not. Search the whole table before adding a name. Some differ by little:
	// "TriggerPersistentEffect" and "TriggerPersistentEffectOn" are two effects, and
	// "BuffHealGiven" stands beside "BuffHealingReceived".
	static const EnumTable<EffectType> table = {
		{"None", EffectType::None}, {"AbilityArmor", EffectType::AbilityArmor},
		{"AbilityDamage", EffectType::AbilityDamage}, {"AddDie", EffectType::AddDie},
		{"AddDieRolls", EffectType::AddDieRolls}, {"AddTokens", EffectType::AddTokens},
		{"ApplyPersistentEffect", EffectType::ApplyPersistentEffect}, {"AttackArmor", EffectType::AttackArmor},
		{"AttackDamage", EffectType::AttackDamage}, {"Blind", EffectType::Blind},
		{"BuffAbilityPower", EffectType::BuffAbilityPower}, {"BuffArmor", EffectType::BuffArmor},
		{"BuffAttack", EffectType::BuffAttack}, {"BuffCriticalChance", EffectType::BuffCriticalChance},
		{"BuffCriticalPotency", EffectType::BuffCriticalPotency}, {"BuffHealGiven", EffectType::BuffHealGiven},
		{"BuffHealingReceived", EffectType::BuffHealingReceived}, {"BuffMaxHealth", EffectType::BuffMaxHealth},
		{"BuffShield", EffectType::BuffShield}, {"BuffSpeed", EffectType::BuffSpeed},
		{"CameraShake", EffectType::CameraShake}, {"Cleanse", EffectType::Cleanse}, {"Crit", EffectType::Crit},
		{"CritArmor", EffectType::CritArmor}, {"CritImmune", EffectType::CritImmune},
		{"Damage", EffectType::Damage}, {"DamageBonus", EffectType::DamageBonus},
		{"DamageImmune", EffectType::DamageImmune}, {"DamageShield", EffectType::DamageShield},
		{"DestroyPersistentEffect", EffectType::DestroyPersistentEffect}, {"Dodge", EffectType::Dodge},
		{"EffectBoost", EffectType::EffectBoost}, {"EffectMitigation", EffectType::EffectMitigation},
		{"EffectTypeImmune", EffectType::EffectTypeImmune}, {"Escape", EffectType::Escape},
		{"Heal", EffectType::Heal}, {"IgnoreAbilityArmor", EffectType::IgnoreAbilityArmor},
		{"IgnoreArmor", EffectType::IgnoreArmor}, {"IgnoreAttackArmor", EffectType::IgnoreAttackArmor},
		{"IncreaseValue", EffectType::IncreaseValue}, {"Kill", EffectType::Kill},
		{"LifeSteal", EffectType::LifeSteal}, {"Miss", EffectType::Miss},
		{"MoveHorizontal", EffectType::MoveHorizontal}, {"MoveVertical", EffectType::MoveVertical},
		{"Pull", EffectType::Pull}, {"Push", EffectType::Push}, {"QueueAbility", EffectType::QueueAbility},
		{"ReduceManaCost", EffectType::ReduceManaCost}, {"RemoveTokens", EffectType::RemoveTokens},
		{"Root", EffectType::Root}, {"SendTarget", EffectType::SendTarget},
		{"SendTargetGridSpace", EffectType::SendTargetGridSpace}, {"Shield", EffectType::Shield},
		{"Silence", EffectType::Silence}, {"Slow", EffectType::Slow}, {"SpellVamp", EffectType::SpellVamp},
		{"Stun", EffectType::Stun}, {"TriggerPersistentEffect", EffectType::TriggerPersistentEffect},
		{"TriggerPersistentEffectOn", EffectType::TriggerPersistentEffectOn},
		{"Unkillable", EffectType::Unkillable}, {"Unstoppable", EffectType::Unstoppable},
		{"UpgradeAbility", EffectType::UpgradeAbility}, {"UpgradeCombatEffect", EffectType::UpgradeCombatEffect},
		{"Steal", EffectType::Steal}, {"NextAbility", EffectType::NextAbility},
		{"BonusDiceTokens", EffectType::BonusDiceTokens}, {"BuffEffectDuration", EffectType::BuffEffectDuration},
		{"Slide", EffectType::Slide}, {"ReduceBlueManaCost", EffectType::ReduceBlueManaCost},
		{"ReduceRedManaCost", EffectType::ReduceRedManaCost}, {"Move", EffectType::Move},
		{"QueueBasicAttack", EffectType::QueueBasicAttack}, {"Controlled", EffectType::Controlled},
		{"NonCritArmor", EffectType::NonCritArmor}, {"SameManaImmune", EffectType::SameManaImmune},
		{"OppositeManaImmune", EffectType::OppositeManaImmune}};
	return table;
}

// Endings vary and must be copied exactly: "AbsolutePercentage" is spelled out, while
// "ModifierValuePercent" and "RequiredAmountPercent" are cut short. "Value", "TotalValue",
// "AbsoluteValue" and "MaxValue" are four different targets.
const PackLoader::EnumTable<ReplacementType>& PackLoader::Names(ReplacementType)
{
	static const EnumTable<ReplacementType> table = {{"Value", ReplacementType::Value},
		{"Duration", ReplacementType::Duration}, {"TotalValue", ReplacementType::TotalValue},
		{"Percentage", ReplacementType::Percentage}, {"Armor", ReplacementType::Armor},
		{"ModifierValue", ReplacementType::ModifierValue},
		{"ModifierValuePercent", ReplacementType::ModifierValuePercent},
		{"AbsoluteValue", ReplacementType::AbsoluteValue},
		{"AbsolutePercentage", ReplacementType::AbsolutePercentage},
		{"MaxInstances", ReplacementType::MaxInstances},
		{"ModifierMultiplier", ReplacementType::ModifierMultiplier},
		{"RequiredAmount", ReplacementType::RequiredAmount},
		{"RequiredAmountPercent", ReplacementType::RequiredAmountPercent},
		{"MaxValue", ReplacementType::MaxValue}};
	return table;
}

// These names describe a state, so the entry is "Blinded" where the EffectType table has "Blind".
// "Burning" and "BurningSpace" are separate entries.
const PackLoader::EnumTable<StatusEffectType>& PackLoader::Names(StatusEffectType)
{
	static const EnumTable<StatusEffectType> table = {{"None", StatusEffectType::None},
		{"Blinded", StatusEffectType::Blinded}, {"Wounded", StatusEffectType::Wounded},
		{"Targeted", StatusEffectType::Targeted}, {"Poisoned", StatusEffectType::Poisoned},
		{"Burning", StatusEffectType::Burning}, {"BurningSpace", StatusEffectType::BurningSpace}};
	return table;
}

// "Value" also appears in the ReplacementType table, and as there it is resolved by the type of
// the field, here to EffectText::Value.
const PackLoader::EnumTable<EffectText>& PackLoader::Names(EffectText)
{
	static const EnumTable<EffectText> table = {{"None", EffectText::None}, {"Instances", EffectText::Instances},
		{"Value", EffectText::Value}, {"TokenValue", EffectText::TokenValue},
		{"StolenTokens", EffectText::StolenTokens}};
	return table;
}

// Instances and values each have three comparisons: greater than, equals and less than. There is
// no "at least" form, so for whole numbers "at least 3" has to be written as greater than 2. The
// AI conditions use "Above" and "Below" for the same idea.
const PackLoader::EnumTable<EffectCondition>& PackLoader::Names(EffectCondition)
{
	static const EnumTable<EffectCondition> table = {{"None", EffectCondition::None},
		{"InstancesGreaterThan", EffectCondition::InstancesGreaterThan},
		{"InstancesEquals", EffectCondition::InstancesEquals},
		{"InstancesLessThan", EffectCondition::InstancesLessThan},
		{"ValueGreaterThan", EffectCondition::ValueGreaterThan}, {"ValueEquals", EffectCondition::ValueEquals},
		{"ValueLessThan", EffectCondition::ValueLessThan}, {"HasInitiative", EffectCondition::HasInitiative},
		{"DoesNotHaveInitiative", EffectCondition::DoesNotHaveInitiative}};
	return table;
}

// LoadQuest reads these names for daily tasks and achievements alike. A new type needs an entry
// here, and a case in CheckQuests if it counts against a filter; without that case a quest lacking
// the filter would load with no report.
const PackLoader::EnumTable<Quest::QuestType>& PackLoader::Names(Quest::QuestType)
{
	using Q = Quest::QuestType;
	// The alias also keeps names such as PlayerLevel, LootLevel and VIPLevel apart from the record
	// types that are called the same.
	static const EnumTable<Q> table = {{"None", Q::None}, {"CollectItem", Q::CollectItem},
		{"CollectItemType", Q::CollectItemType}, {"CollectRarity", Q::CollectRarity}, {"CraftItem", Q::CraftItem},
		{"CraftItemType", Q::CraftItemType}, {"CraftItemRarity", Q::CraftItemRarity}, {"DoGacha", Q::DoGacha},
		{"SpendCurrency", Q::SpendCurrency}, {"PlayerLevel", Q::PlayerLevel}, {"LootLevel", Q::LootLevel},
		{"VIPLevel", Q::VIPLevel}, {"PurchaseShopItem", Q::PurchaseShopItem}, {"CompleteQuests", Q::CompleteQuests},
		{"CollectFromVault", Q::CollectFromVault}, {"WatchAd", Q::WatchAd}, {"WinBattles", Q::WinBattles},
		{"WinStages", Q::WinStages}, {"EquipItem", Q::EquipItem}, {"CompleteStage", Q::CompleteStage},
		{"DefeatEnemy", Q::DefeatEnemy}, {"UpgradeItem", Q::UpgradeItem}, {"UnlockHeroes", Q::UnlockHeroes},
		{"EvolveHero", Q::EvolveHero}, {"ForgeRarity", Q::ForgeRarity}};
	return table;
}

// LoadIAPItem reads "productType" through this table. It has no "None", so content cannot name a
// product without a kind.
const PackLoader::EnumTable<ProductType>& PackLoader::Names(ProductType)
{
	static const EnumTable<ProductType> table = {{"Consumable", ProductType::Consumable},
		{"NonConsumable", ProductType::NonConsumable}, {"Subscription", ProductType::Subscription}};
	return table;
}

// LoadTutorialStep reads "dialogFormat" through this table. In the combined names the side comes
// first: "LeftTop" is an entry, "TopLeft" is not.
const PackLoader::EnumTable<DialogFormat>& PackLoader::Names(DialogFormat)
{
	static const EnumTable<DialogFormat> table = {{"None", DialogFormat::None}, {"Left", DialogFormat::Left},
		{"Right", DialogFormat::Right}, {"LeftTop", DialogFormat::LeftTop}, {"RightTop", DialogFormat::RightTop}};
	return table;
}
