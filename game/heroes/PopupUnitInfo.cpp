/*
 * Builds the unit card once and refills it from either a unit in battle or a hero of the running
 * stage. Each Initialize first sets unitController, stageUnitTracker and unitInstance, then calls
 * the helpers for portrait, equipment, stars and abilities, which read those fields instead of
 * taking arguments; the order matters for that reason. A null unitController marks the stage case,
 * and the ability rows and the stat tooltip choose their variant by it, the tooltip long after the
 * fill. The three pointers are borrowed, so the unit has to outlive its use here. Rows come from
 * pools that Build stocks and each fill resets.
 */
#include "game/heroes/PopupUnitInfo.h"

#include "engine/core/Numbers.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/combat/EnemyUnitController.h"
#include "game/combat/UnitController.h"
#include "game/heroes/AbilityEntry.h"
#include "game/heroes/StatusEffectEntry.h"
#include "game/model/Adventurer.h"
#include "game/model/Content.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Item.h"
#include "game/model/Rarity.h"
#include "game/model/Stat.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr float width = 980.f;
	// The window's width less 60 of padding on both sides: 980 - 120 = 860.
	constexpr float inner = 860.f;
	constexpr int portraitPixels = 256;
	constexpr int slotPixels = 128;
	// Used when the slots are built, for a slot without an item, and for an item that has no
	// rarity.
	constexpr const char* emptySlot = "art/frames/common.svg";

	void SetShown(const engine::Handle<engine::Object>& part, bool shown)
	{
		if(engine::Object* object = part.Get())
			object->SetActive(shown);
	}

	// The same switch for parts held by their label; it acts on the label's object, so the text
	// disappears as a whole.
	void SetShown(const engine::Handle<LocaleObject>& text, bool shown)
	{
		if(LocaleObject* label = text.Get())
			label->GetObject()->SetActive(shown);
	}

	// Rounds to a whole number and formats it through the label's own locale. If no text results
	// the label is cleared, so it cannot go on showing the previous unit's value.
	void ShowInt(const engine::Handle<LocaleObject>& text, float value)
	{
		if(LocaleObject* label = text.Get())
			label->UpdateText(TextHandler::UpdateStringSingleInt(LocaleObject::CurrentLanguage(), label->locale,
				engine::RoundToInt(value)).value_or(std::string()));
	}

	// Like ShowInt, but the value goes to the formatter unrounded.
	void ShowGrouped(const engine::Handle<LocaleObject>& text, float value)
	{
		if(LocaleObject* label = text.Get())
			label->UpdateText(TextHandler::UpdateStringSingleFloat(LocaleObject::CurrentLanguage(), label->locale,
				value).value_or(std::string()));
	}

	// For armor and critical chance, whose labels are built with the percent pattern.
	void ShowStat(const engine::Handle<LocaleObject>& text, float value)
	{
		if(LocaleObject* label = text.Get())
			label->UpdateText(TextHandler::UpdateFloatStat(LocaleObject::CurrentLanguage(), label->locale, value)
				.value_or(std::string()));
	}

	// A linear search that returns the first stat of the type, or null when there is no game
	// controller or no match. It is called while the popup is built, not on each fill.
	const Stat* StatOf(StatType type)
	{
		const GameController* controller = GameController::instance.Get();
		if(!controller)
			return nullptr;
		for(const Stat* stat : controller->GetContent().stats.All())
			if(stat->statType == type)
				return stat;
		return nullptr;
	}
}



void PopupUnitInfo::Initialize(UnitController* newUnitController)
{
	// Both pools are reset before the null check, so even a call without a unit gives back the
	// last unit's rows.
	abilityEntries.ResetObjects();
	statusEffectEntries.ResetObjects();
	unitController = newUnitController;
	if(!unitController)
		return;
	// Set before any helper runs, since the portrait, stars, equipment and abilities are all read
	// through these two.
	unitInstance = unitController->unitInstance.get();
	stageUnitTracker = unitController->stageUnitTracker.get();

	// The two health labels lie in the same cell, so showing one means hiding the other.
	SetShown(combatHealthText, true);
	SetShown(healthText, false);
	// Power comes from the stage tracker if the unit has one, otherwise from the unit itself, and
	// is 0 when it has neither.
	const float power = stageUnitTracker ? stageUnitTracker->Power() : unitInstance ? unitInstance->Power() : 0.f;
	ShowInt(powerText, power);
	// Both numbers are rounded separately: 412.4 of 500 is written with 412 and 500.
	if(LocaleObject* health = combatHealthText.Get())
		health->UpdateText(TextHandler::UpdateStringDoubleInt(LocaleObject::CurrentLanguage(), health->locale,
			engine::RoundToInt(unitController->currentHealth), engine::RoundToInt(unitController->MaxHealth()))
			.value_or(std::string()));
	ShowPortrait();
	ShowGrouped(attackText, unitController->Attack());
	ShowGrouped(speedText, unitController->Speed());
	ShowStat(armorText, unitController->Armor());
	ShowGrouped(abilityPowerText, unitController->AbilityPower());
	ShowStat(critChanceText, unitController->CriticalChance());
	SetShown(statusEffectsView, true);

	// Heroes and enemies use the same card, so both branches set the views outright; otherwise a
	// hero opened after an enemy would have no stars.
	if(!dynamic_cast<const EnemyUnitController*>(unitController)) {
		SetShown(starsView, true);
		InitializeEquipment();
		InitializeStars();
	}
	else {
		SetShown(starsView, false);
		SetShown(equipmentView, false);
	}
	InitializeAbilities();

	// The list is taken once, so the "none" text and the rows agree with each other.
	const std::vector<const StatusEffect*> statuses = unitController->StatusEffects();
	SetShown(noStatusEffectsText, statuses.empty());
	for(const StatusEffect* status : statuses) {
		engine::Object* row = NextRow(statusEffectEntries);
		// Statuses beyond the rows the pool can give are left out.
		if(!row)
			break;
		if(auto* entry = row->GetComponent<StatusEffectEntry>())
			entry->Initialize(status);
	}
}



void PopupUnitInfo::Initialize(StageUnitTracker* newStageUnitTracker)
{
	abilityEntries.ResetObjects();
	statusEffectEntries.ResetObjects();
	// Clearing the controller is what makes the ability rows and the stat tooltip use the stage
	// hero instead of the last battle unit.
	unitController = nullptr;
	stageUnitTracker = newStageUnitTracker;
	if(!stageUnitTracker)
		return;
	unitInstance = stageUnitTracker->unitInstance.get();
	// The tracker is not asked for statuses here, so their section is hidden together with the
	// battle health.
	SetShown(statusEffectsView, false);
	SetShown(healthText, true);
	SetShown(combatHealthText, false);
	ShowInt(powerText, stageUnitTracker->Power());
	ShowInt(healthText, stageUnitTracker->MaxHealth());
	ShowPortrait();
	ShowGrouped(attackText, stageUnitTracker->Attack());
	ShowGrouped(speedText, stageUnitTracker->Speed());
	ShowStat(armorText, stageUnitTracker->Armor());
	ShowGrouped(abilityPowerText, stageUnitTracker->AbilityPower());
	ShowStat(critChanceText, stageUnitTracker->CriticalChance());
	InitializeEquipment();
	InitializeAbilities();
	InitializeStars();
}



// Reads the items from the stage tracker. Without one the section is still shown, but its slots
// are not refilled.
void PopupUnitInfo::InitializeEquipment()
{
	engine::Log::Info("InitializeEquipment");
	SetShown(equipmentView, true);
	if(!stageUnitTracker)
		return;
	// The index is both the slot on the card and the hero's item slot; the loop stops at the
	// shorter list. A null item is passed on and drawn as an empty slot.
	for(size_t slot = 0; slot < itemEntries.size() && slot < stageUnitTracker->battleItems.size(); ++slot)
		ShowItem(slot, stageUnitTracker->battleItems[slot]);
}



// Fills stars from the left up to the evolution level: level 3 fills indexes 0 to 2 and leaves
// four empty. Without a unit all are empty, and a level above 7 just fills all seven.
void PopupUnitInfo::InitializeStars()
{
	const int evolution = unitInstance ? unitInstance->evoLevel : 0;
	for(int i = 0; i < stars; ++i)
		if(engine::Image* star = starIcons[static_cast<size_t>(i)].Get())
			star->SetSprite(i < evolution ? starIcon.sprite : starIcon.disabledSprite, 96, 96);
}



// Binds the unit's abilities to rows in a fixed order: passive, special, critical, then the
// secondary ones until the rows run out. A hero with the first three has 5 - 3 = 2 rows left for
// secondaries.
void PopupUnitInfo::InitializeAbilities()
{
	if(!unitInstance || !unitInstance->unit)
		return;
	abilityEntries.ResetObjects();
	const Adventurer& unit = *unitInstance->unit;
	// A large enemy's row comes first and takes its place in the pool even
	// when it stays hidden for want of the passive.
	int rowsLeft = abilityRows;
	auto bind = [&](const Ability* ability) {
		// A missing ability uses up no row, so the next one moves up into its place.
		if(!ability || rowsLeft <= 0)
			return;
		engine::Object* row = NextRow(abilityEntries);
		auto* entry = row ? row->GetComponent<AbilityEntry>() : nullptr;
		if(!entry)
			return;
		// Counted down once a row with an AbilityEntry is in hand, so a failed attempt does not
		// cost a place.
		--rowsLeft;
		// The overload decides whose numbers the row's tooltip will show: the battle unit's or the
		// stage hero's.
		if(unitController)
			entry->Initialize(ability, unitController);
		else
			entry->Initialize(ability, stageUnitTracker);
	};
	// For a large enemy the first place is spent either way, by the bound passive or by the plain
	// decrement, so four rows remain for its own abilities.
	if(auto* enemy = dynamic_cast<const EnemyUnit*>(&unit); enemy && enemy->largeEnemy) {
		if(bossPassiveAbility && unitController)
			bind(bossPassiveAbility);
		else
			--rowsLeft;
	}
	bind(unit.passiveAbility);
	bind(unit.ability);
	bind(unit.criticalAbility);
	for(const Ability* secondary : unit.secondaryAbilities)
		bind(secondary);
}



// Uses the fields left by the last fill, so the tooltip matches the unit on the card. With neither
// a controller nor a tracker it selects the stat on its own.
void PopupUnitInfo::OpenStatTooltip(const Stat* stat)
{
	if(unitController)
		EventManager::SelectUnitStat(stat, unitController);
	else if(stageUnitTracker)
		EventManager::SelectStageUnitStat(stat, stageUnitTracker);
	else
		EventManager::SelectStat(stat);
}



void PopupUnitInfo::ClosePopup()
{
	// Sent on every closing, also when the card showed a stage hero.
	EventManager::UnpauseGame();
	// The qualified name runs the base's closing; a plain ClosePopup() would call this override
	// again without end.
	Popup::ClosePopup();
}



// Returns null if the button object, its Button component or its graphic is missing, or if the
// graphic is not an Image. Callers have to check.
engine::Image* PopupUnitInfo::CloseButtonImage() const
{
	engine::Object* button = closeButton.Get();
	engine::Button* control = button ? button->GetComponent<engine::Button>() : nullptr;
	return control ? dynamic_cast<engine::Image*>(control->TargetGraphic()) : nullptr;
}



engine::Object* PopupUnitInfo::NextRow(ObjectPooler& pool)
{
	engine::Object* row = pool.GetObject();
	// Rows are built hidden, so a row has to be switched on when it is taken from the pool.
	if(row)
		row->SetActive(true);
	return row;
}



// Draws one slot, with or without an item. The slot is used as an index unchecked, so the caller
// keeps it within itemEntries.
void PopupUnitInfo::ShowItem(size_t slot, const BattleItem* item)
{
	engine::Object* entry = itemEntries[slot].Get();
	if(!entry)
		return;
	auto* frame = entry->GetComponent<engine::Image>();
	// Found by name: it has to match the "Icon" child that Build puts in each slot.
	engine::Object* iconObject = entry->Find("Icon");
	auto* icon = iconObject ? iconObject->GetComponent<engine::Image>() : nullptr;
	// An empty slot switches the picture off and leaves its sprite alone; the next item sets a new
	// one.
	if(icon)
		icon->SetEnabled(item != nullptr);
	if(item && icon)
		icon->SetSprite(item->icon.sprite, slotPixels, slotPixels);
	// An empty slot is the plainest frame, faded.
	if(frame) {
		// The sprite depends on the rarity but the fading on the item: an item without a rarity
		// gets the plain frame at full strength.
		frame->SetSprite(item && item->rarity ? item->rarity->frame.sprite : std::string(emptySlot), slotPixels,
			slotPixels);
		frame->color = {1.f, 1.f, 1.f, item ? 1.f : 0.35f};
	}
}



// Needs unitInstance set by the caller. Without a unit it returns at once, leaving the picture and
// name unchanged.
void PopupUnitInfo::ShowPortrait()
{
	const Adventurer* unit = unitInstance ? unitInstance->unit : nullptr;
	if(!unit)
		return;
	if(engine::Image* picture = portrait.Get())
		picture->SetSprite(unit->icon.sprite, portraitPixels, portraitPixels);
	if(LocaleObject* name = nameText.Get())
		name->UpdateText(unit->characterName);
}



// Lays out the card from top to bottom and fills the handles and pools that both Initialize
// methods use. The window is a column, so the order in which sections are created is their order
// on screen.
engine::Object* PopupUnitInfo::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupUnitInfo", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupUnitInfo>();
	UIBuilder::AddPopupTweens(object);
	// InitializeStars picks between these two sprites; the star pictures themselves are created
	// without one.
	popup->starIcon.sprite = "art/ui/star_filled.svg";
	popup->starIcon.disabledSprite = "art/ui/star_empty.svg";

	engine::RectTransform* window = UIBuilder::Rect("Window", object, {width, 1500.f});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	auto* column = window->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
	column->padding = {60.f, 60.f, 50.f, 60.f};
	column->spacing = 16.f;
	column->controlChildWidth = true;
	column->controlChildHeight = true;
	column->expandChildWidth = true;
	window->GetObject()->AddComponent<engine::ContentSizeFitter>();
	engine::Object* body = window->GetObject();

	// The portrait, the name and the power; the close button in the corner.
	engine::RectTransform* header = UIBuilder::Rect("Header", body, {inner, 230.f});
	engine::RectTransform* portrait = UIBuilder::Rect("Portrait", header->GetObject(), {220.f, 220.f}, {0.f, 0.5f});
	UIBuilder::Frame(UIBuilder::Fill("Back", portrait->GetObject()), UIBuilder::panel, 32.f)->raycastTarget = false;
	popup->portrait = UIBuilder::Picture(UIBuilder::Fill("Picture", portrait->GetObject(), 14.f), "");
	popup->portrait->raycastTarget = false;
	const float textLeft = 250.f;
	// 860 - 250 - 110 = 500 units, which keeps the name and power clear of the portrait on the
	// left and the close button on the right.
	const float textWidth = inner - textLeft - 110.f;
	popup->nameText = UIBuilder::Label("Text", UIBuilder::Rect("Name", header->GetObject(), {textWidth, 100.f},
		{0.f, 0.f}, {textLeft, 20.f})->GetObject(), nullptr, 60.f, UIBuilder::darkText, engine::Alignment::Left);
	popup->powerText = UIBuilder::Label("Text", UIBuilder::Rect("Power", header->GetObject(), {textWidth, 70.f},
		{0.f, 0.f}, {textLeft, 130.f})->GetObject(), UIBuilder::FindText("widget.unit_info.power"), 46.f,
		UIBuilder::darkText, engine::Alignment::Left);
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", header->GetObject(), {120.f, 120.f}, {1.f, 0.f},
		{50.f, -60.f});
	// The listener holds a plain pointer to the popup, whose object the button sits under. The
	// call is virtual, so a tap also resumes the battle.
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});
	popup->closeButton = close->GetObject();

	engine::RectTransform* starRow = UIBuilder::Rect("Stars", body, {inner, 72.f});
	auto* starLayout = starRow->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
	starLayout->spacing = 10.f;
	starLayout->childAlignment = engine::Alignment::Left;
	popup->starsView = starRow->GetObject();
	for(size_t i = 0; i < popup->starIcons.size(); ++i) {
		popup->starIcons[i] = UIBuilder::Picture(UIBuilder::Rect("Star", starRow->GetObject(), {68.f, 68.f}), "");
		popup->starIcons[i]->raycastTarget = false;
	}

	// Two columns of stats; each icon opens its stat's tooltip.
	engine::RectTransform* stats = UIBuilder::Rect("Stats", body, {inner, 3 * 76.f});
	// Ties each stat to the handle its label goes into and to its text pattern. The order of the
	// entries sets their places on the card.
	const struct {
		StatType type;
		engine::Handle<LocaleObject> PopupUnitInfo::*text;
		const char* pattern;
	} cells[] = {
		{StatType::Health, &PopupUnitInfo::healthText, "widget.unit_info.health"},
		{StatType::Attack, &PopupUnitInfo::attackText, "widget.unit_info.value"},
		{StatType::Speed, &PopupUnitInfo::speedText, "widget.unit_info.value"},
		{StatType::Armor, &PopupUnitInfo::armorText, "widget.unit_info.percent"},
		// Ability power is an amount added to what abilities do, not a share.
		{StatType::AbilityPower, &PopupUnitInfo::abilityPowerText, "widget.unit_info.value"},
		{StatType::CriticalChance, &PopupUnitInfo::critChanceText, "widget.unit_info.percent"},
	};
	// Cells run down the first column, then the second: i / 3 is the column and i % 3 the row.
	// Ability power, i = 4, lands in column 1, row 1, at x = 430 and y = 76.
	for(size_t i = 0; i < std::size(cells); ++i) {
		// Looked up once and kept by the listener, so the content has to be loaded before the
		// popup is built. With no stat found the icon has no picture and a tap passes null.
		const Stat* stat = StatOf(cells[i].type);
		engine::RectTransform* cell = UIBuilder::Rect("Stat", stats->GetObject(), {inner / 2.f, 72.f}, {0.f, 0.f},
			{static_cast<float>(i / 3) * inner / 2.f, static_cast<float>(i % 3) * 76.f});
		engine::RectTransform* icon = UIBuilder::Rect("Icon", cell->GetObject(), {72.f, 72.f}, {0.f, 0.5f});
		UIBuilder::Button(icon, stat ? stat->icon.sprite : std::string(), nullptr, nullptr, false)
			->AddListener([popup, stat]() { popup->OpenStatTooltip(stat); });
		engine::RectTransform* value = UIBuilder::Rect("Value", cell->GetObject(), {inner / 2.f - 110.f, 72.f},
			{0.f, 0.5f}, {90.f, 0.f});
		// A member pointer, so one loop can fill six different handles.
		popup->*cells[i].text = UIBuilder::Label("Text", value->GetObject(), UIBuilder::FindText(cells[i].pattern),
			44.f, UIBuilder::darkText, engine::Alignment::Left);
		// The health cell gets a second label in the same box for the current and maximum pair;
		// Initialize shows one of the two.
		if(cells[i].type == StatType::Health)
			popup->combatHealthText = UIBuilder::Label("Combat", value->GetObject(),
				UIBuilder::FindText("widget.unit_info.combat_health"), 44.f, UIBuilder::darkText,
				engine::Alignment::Left);
	}

	// The equipment: one slot per item type, in slot order.
	engine::RectTransform* equipment = UIBuilder::Rect("Equipment", body, {inner, 196.f});
	popup->equipmentView = equipment->GetObject();
	UIBuilder::Label("Title", UIBuilder::Rect("Title", equipment->GetObject(), {inner, 60.f}, {0.f, 0.f})
		->GetObject(), UIBuilder::FindText("widget.unit_info.equipment"), 40.f, UIBuilder::darkText,
		engine::Alignment::Left);
	// Slots are appended in order, which makes the index in itemEntries the item slot. They lie
	// 148 apart, 128 for the frame and 20 between, so slot 2 starts at 296.
	for(int slot = 0; slot < Globals::ItemSlots; ++slot) {
		engine::RectTransform* entry = UIBuilder::Rect("Item", equipment->GetObject(), {128.f, 128.f}, {0.f, 0.f},
			{static_cast<float>(slot) * 148.f, 64.f});
		// The frame picture goes on the slot's own object and the item picture on a child, which
		// is how ShowItem tells them apart.
		UIBuilder::Picture(entry, emptySlot, false)->raycastTarget = false;
		UIBuilder::Picture(UIBuilder::Fill("Icon", entry->GetObject(), 12.f), "")->raycastTarget = false;
		popup->itemEntries.push_back(entry->GetObject());
	}

	UIBuilder::Label("Text", UIBuilder::Rect("AbilitiesTitle", body, {inner, 60.f})->GetObject(),
		UIBuilder::FindText("widget.unit_info.abilities"), 40.f, UIBuilder::darkText, engine::Alignment::Left);
	engine::RectTransform* abilities = UIBuilder::Rect("Abilities", body, {inner, 0.f});
	auto* abilityColumn = abilities->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
	abilityColumn->spacing = 8.f;
	abilities->GetObject()->AddComponent<engine::ContentSizeFitter>();
	// As many rows as InitializeAbilities may hand out, both taken from abilityRows.
	for(int i = 0; i < abilityRows; ++i)
		popup->abilityEntries.Add(AbilityEntry::Build(abilities->GetObject(), inner));

	engine::RectTransform* statuses = UIBuilder::Rect("StatusEffects", body, {inner, 162.f});
	popup->statusEffectsView = statuses->GetObject();
	UIBuilder::Label("Title", UIBuilder::Rect("Title", statuses->GetObject(), {inner, 60.f}, {0.f, 0.f})
		->GetObject(), UIBuilder::FindText("widget.unit_info.statuses"), 40.f, UIBuilder::darkText,
		engine::Alignment::Left);
	engine::RectTransform* statusRow = UIBuilder::Rect("Entries", statuses->GetObject(), {inner, 96.f}, {0.f, 0.f},
		{0.f, 64.f});
	auto* statusLayout = statusRow->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
	statusLayout->spacing = 12.f;
	// Six entries of 90 with five gaps of 12 take 600 units, well within the row's 860.
	for(int i = 0; i < statusRows; ++i)
		popup->statusEffectEntries.Add(StatusEffectEntry::Build(statusRow->GetObject(), 90.f));
	// Shares the row with the entries and is shown when the unit has no statuses.
	popup->noStatusEffectsText = UIBuilder::Label("None", statusRow->GetObject(),
		UIBuilder::FindText("widget.unit_info.no_statuses"), 40.f, UIBuilder::darkText, engine::Alignment::Left)
		->GetObject();
	return object;
}
