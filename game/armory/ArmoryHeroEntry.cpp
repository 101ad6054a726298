/*
 * Builds a hero card and keeps it in step with one StageUnitTracker, which it points to but does
 * not own. Initialize binds the hero and fills the card; after that, events from EventManager
 * drive it, and every card hears each one and compares the hero with its own. Pointer presses go
 * the other way: OnPress starts a timer that Update advances, and whichever comes first, the
 * release or holdTime, decides between SelectUnit and DeselectUnit. The flag unitPressed is what
 * keeps one press from causing both. Build must have filled the handles before Initialize has
 * anything to show.
 */
#include "game/armory/ArmoryHeroEntry.h"

#include "engine/core/Engine.h"
#include "engine/core/Numbers.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/armory/ArmoryLook.h"
#include "game/armory/EquippedItemEntry.h"
#include "game/campaign/UnitEntry.h"
#include "game/model/Adventurer.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ObjectPooler.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>
#include <string>

namespace {
	// Height over width of a card.
	constexpr float aspect = 2.1f;
	constexpr const char* powerArt = "art/stats/attack.svg";
	constexpr engine::Color glowColor = {1.f, 0.84f, 0.35f, 1.f};
	constexpr engine::Color gainColor = {0.45f, 0.95f, 0.4f, 1.f};

	// Null when there is no game, so callers test the result before they use it.
	const Globals* GameGlobals()
	{
		const GameController* game = GameController::instance.Get();
		return game ? game->globals : nullptr;
	}
}



// Subscribed only while active: a selection or purchase announced while the card is inactive does
// not reach it, and Initialize has to bring it up to date.
void ArmoryHeroEntry::OnEnable()
{
	subscriptions += EventManager::OnStageUnitSelected.Subscribe(this, &ArmoryHeroEntry::UnitSelected);
	subscriptions += EventManager::OnStageUnitUpdated.Subscribe(this, &ArmoryHeroEntry::UnitUpdated);
}



void ArmoryHeroEntry::OnDisable()
{
	subscriptions.DisconnectAll();
	// A card switched off in mid-press would otherwise go on counting when it is shown again and
	// report a hold that nobody made.
	unitPressed = false;
	pressedDuration = 0.f;
}



void ArmoryHeroEntry::Update()
{
	if(!unitPressed)
		return;
	// Counts game time frame by frame, so the hold fires while the finger is still down: at 60
	// frames a second, after about 30 frames.
	pressedDuration += GetEngine().GetTime().DeltaTime();
	if(pressedDuration < holdTime)
		return;
	pressedDuration = 0.f;
	// Cleared before the event goes out. This stops the next frame from firing again and makes the
	// coming OnRelease skip the selection.
	unitPressed = false;
	DeselectUnit();
}



void ArmoryHeroEntry::Initialize(StageUnitTracker* newStageUnitTracker)
{
	// Stored even when null: the card keeps its old picture but no longer has a hero, so taps,
	// selections and purchases pass it by.
	stageUnitTracker = newStageUnitTracker;
	if(!stageUnitTracker)
		return;
	const UnitInstance* hero = stageUnitTracker->unitInstance.get();
	// The name is written only if the label, the hero and its unit all exist; a name missing from
	// the language's texts shows as empty.
	if(LocaleObject* name = nameText.Get(); name && hero && hero->unit)
		name->UpdateText(TextHandler::GetLocaleString(LocaleObject::CurrentLanguage(), hero->unit->characterName)
			.value_or(std::string()));
	if(UnitEntry* portrait = heroPortrait.Get())
		portrait->Initialize(stageUnitTracker);
	// A card given another hero must not keep showing the gain of the previous one's purchase.
	ArmoryLook::Show(powerGainText, false);
	ShowItems();
	ShowPower();
}



void ArmoryHeroEntry::UnitSelected(StageUnitTracker* selected)
{
	if(!stageUnitTracker)
		return;
	// Exactly the card whose tracker is the selected one lights up and the others dim. A null
	// selection dims this card too, as its own tracker is not null here.
	const bool mine = selected == stageUnitTracker;
	if(UnitEntry* portrait = heroPortrait.Get()) {
		if(mine)
			portrait->EnabledSprite();
		else
			portrait->DisabledSprite();
	}
	ArmoryLook::Show(unitGlow, mine);
}



void ArmoryHeroEntry::UnitUpdated(StageUnitTracker* hero, const BattleItem* battleItem)
{
	// The null test comes first because a card without a hero would otherwise match a null hero
	// and go on to read it.
	if(!hero || hero != stageUnitTracker)
		return;
	ShowItems();
	ShowPower();
	if(UnitEntry* portrait = heroPortrait.Get())
		portrait->Initialize(stageUnitTracker);
	// What the item alone adds, on the hero's power without items.
	const float base = hero->unitInstance ? hero->unitInstance->Power() : 0.f;
	// With a base power of 240 and a PowerModifier of 0.15 the chip shows 36. Without an item the
	// gain is 0, but the chip still plays.
	const int gain = battleItem ? engine::RoundToInt(battleItem->PowerModifier * base) : 0;
	// Shown before it is filled: a label shown for the first time fills
	// itself with its own text.
	ArmoryLook::Show(powerGainText, true);
	if(LocaleObject* text = powerGainText.Get())
		text->UpdateText(TextHandler::UpdateStringSingleInt(LocaleObject::CurrentLanguage(), text->locale, gain)
			.value_or(std::string()));
	// The name must match the tweens that Build puts on the chip; its rise and its fade share it.
	ArmoryLook::Restart("equipitem", powerGainAnimation.Get());
}



void ArmoryHeroEntry::EquipItem(int itemIndex)
{
	engine::Log::Info("ArmoryHeroEntry - EquipItem");
	// The sign is tested before the cast, since a negative index would turn into a huge unsigned
	// one. An index outside the slots does nothing beyond the log line.
	if(itemIndex >= 0 && static_cast<size_t>(itemIndex) < itemEntries.size())
		if(EquippedItemEntry* slot = itemEntries[static_cast<size_t>(itemIndex)].Get())
			slot->EquipItem();
}



void ArmoryHeroEntry::OnPress()
{
	unitPressed = true;
	pressedDuration = 0.f;
}



void ArmoryHeroEntry::OnRelease()
{
	// Still set only if the hold has not fired. A release after 0.3 seconds selects the hero;
	// after 0.6 seconds Update has already called DeselectUnit and only the timer is reset.
	if(unitPressed) {
		unitPressed = false;
		SelectUnit();
	}
	pressedDuration = 0.f;
}



// Leaves the glow alone: UnitSelected changes it when the selection is announced, so that the old
// and the new card switch together.
void ArmoryHeroEntry::SelectUnit()
{
	if(stageUnitTracker)
		EventManager::SelectStageUnit(stageUnitTracker);
}



// The outcome of a long press. Despite the name it clears neither the glow nor the selection on
// the card; the screen answers with the unit info popup.
void ArmoryHeroEntry::DeselectUnit()
{
	if(stageUnitTracker)
		EventManager::DeselectStageUnit(stageUnitTracker);
}



void ArmoryHeroEntry::FadeOut()
{
	ArmoryLook::Restart("fadeout", powerGainAnimation.Get());
}



StageUnitTracker* ArmoryHeroEntry::CurrentStageUnitTracker() const
{
	return stageUnitTracker;
}



// Needs a hero, as it reads the tracker untested; callers check first. Slots past the end of
// battleItems get null, which clears what an earlier hero wore there: with two entries, slots 0
// and 1 are filled and the rest emptied.
void ArmoryHeroEntry::ShowItems()
{
	const auto& worn = stageUnitTracker->battleItems;
	for(size_t slot = 0; slot < itemEntries.size(); ++slot)
		if(EquippedItemEntry* entry = itemEntries[slot].Get())
			entry->Initialize(slot < worn.size() ? worn[slot] : nullptr);
}



void ArmoryHeroEntry::ShowPower()
{
	LocaleObject* power = powerText.Get();
	if(!power)
		return;
	power->UpdateText(TextHandler::UpdateStringSingleFloat(LocaleObject::CurrentLanguage(), power->locale,
		stageUnitTracker->Power()).value_or(std::string()));
	// Green once the hero wears something, as soon as it does.
	const auto& worn = stageUnitTracker->battleItems;
	// battleItems can hold null for an empty slot, so its size alone does not tell whether
	// anything is worn.
	const bool equipped = std::any_of(worn.begin(), worn.end(), [](const BattleItem* item) { return item != nullptr; });
	if(const Globals* globals = GameGlobals())
		power->UpdateColor(UIBuilder::ToColor(equipped ? globals->greenTextColor : globals->whiteTextColor));
}



// A card 200 wide is 420 high.
float ArmoryHeroEntry::HeightFor(float width)
{
	return width * aspect;
}



ArmoryHeroEntry* ArmoryHeroEntry::Build(engine::Object* parent, float width)
{
	const float height = HeightFor(width);
	engine::RectTransform* rect = UIBuilder::Rect("ArmoryHeroEntry", parent, {width, height});
	engine::Object* object = rect->GetObject();
	auto* entry = object->AddComponent<ArmoryHeroEntry>();
	// The glow behind the selected hero's card, then the card.
	engine::RectTransform* glow = UIBuilder::Fill("Glow", object, -10.f);
	// The inset of -10 makes the glow larger than the card on every side, so a rim shows around
	// the card built over it.
	UIBuilder::Frame(glow, UIBuilder::listRow, 34.f)->color = glowColor;
	glow->GetObject()->GetComponent<engine::Image>()->raycastTarget = false;
	entry->unitGlow = glow->GetObject();
	glow->GetObject()->SetActive(false);
	UIBuilder::Frame(UIBuilder::Fill("Card", object), UIBuilder::panel, 30.f);
	auto* pointer = object->AddComponent<engine::PointerHandler>();
	// The handlers keep a bare pointer to the card, which is a component of the same object as the
	// pointer handler.
	pointer->onPress.Subscribe([entry](const engine::PointerEventData&) { entry->OnPress(); }).Release();
	pointer->onRelease.Subscribe([entry](const engine::PointerEventData&) { entry->OnRelease(); }).Release();

	// The portrait, whose own tap is off: the card times the press.
	const float portraitWidth = width * 0.8f;
	UnitEntry* portrait = UnitEntry::Build(object, portraitWidth);
	engine::RectTransform* portraitRect = engine::RectTransform::Of(portrait->GetObject());
	portraitRect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
	portraitRect->pivot = {0.5f, 0.f};
	portraitRect->anchoredPosition = {0.f, width * 0.08f};
	portrait->EnableSelect(false, false);
	// The card shows the power in the run under the name instead.
	if(engine::Object* ownPower = portrait->GetObject()->Find("Power"))
		ownPower->SetActive(false);
	if(auto* button = portrait->GetObject()->GetComponent<engine::Button>())
		button->SetEnabled(false);
	entry->heroPortrait = portrait;
	// From here y is the top of the next row, moved down after each one. For a width of 200 the
	// portrait is 160 wide and starts at 16, so the name starts 22 below the top plus the
	// portrait's height.
	float y = width * 0.08f + UnitEntry::HeightFor(portraitWidth) + 6.f;

	// Long names take a second line before they shrink.
	engine::RectTransform* name = UIBuilder::Rect("Name", object, {width - 20.f, 76.f}, {0.5f, 0.f}, {0.f, y});
	entry->nameText = UIBuilder::Label("Text", name->GetObject(), nullptr, 32.f, UIBuilder::lightText);
	if(auto* text = entry->nameText->GetObject()->GetComponent<engine::Text>()) {
		text->autoSize = true;
		text->maxSize = text->fontSize;
		text->minSize = 24.f;
	}
	y += 78.f;
	// Kept because y moves on, while the gain chip further down is placed from the power row.
	const float powerY = y;
	engine::RectTransform* power = UIBuilder::Rect("Power", object, {width - 30.f, 48.f}, {0.5f, 0.f}, {0.f, y});
	UIBuilder::Picture(UIBuilder::Rect("Icon", power->GetObject(), {44.f, 44.f}, {0.f, 0.5f}), powerArt)
		->raycastTarget = false;
	engine::RectTransform* powerValue = UIBuilder::Rect("Value", power->GetObject(), {width - 84.f, 48.f},
		{1.f, 0.5f});
	entry->powerText = UIBuilder::OneLine(UIBuilder::Label("Text", powerValue->GetObject(),
		UIBuilder::FindText("home.amount"), 36.f, UIBuilder::lightText, engine::Alignment::Left));
	y += 54.f;

	// One slot per equipment type, in the types' order.
	const Globals* globals = GameGlobals();
	// The count comes from the constant, not from itemTypes, so the card has all its slots even
	// without globals; those slots just get no type.
	const int slots = Globals::ItemSlots;
	const float gap = 4.f;
	// Slots shrink to fit but never exceed 56. With six slots, a card 236 wide gives (236 - 16 -
	// 20) / 6, about 33.3, while one 400 wide would give 60.7 and is held at 56.
	const float side = std::min(56.f, (width - 16.f - gap * (slots - 1)) / slots);
	engine::RectTransform* row = UIBuilder::Rect("Items", object, {side * slots + gap * (slots - 1), side},
		{0.5f, 0.f}, {0.f, y});
	for(int slot = 0; slot < slots; ++slot) {
		EquippedItemEntry* item = EquippedItemEntry::Build(row->GetObject(), side);
		engine::RectTransform* itemRect = engine::RectTransform::Of(item->GetObject());
		itemRect->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
		itemRect->pivot = {0.f, 0.5f};
		itemRect->anchoredPosition = {static_cast<float>(slot) * (side + gap), 0.f};
		item->GetObject()->SetName("Slot" + std::to_string(slot + 1));
		if(globals && static_cast<size_t>(slot) < globals->itemTypes.size())
			item->SetItemType(globals->itemTypes[static_cast<size_t>(slot)]);
		// The position in itemEntries is the slot number that ShowItems and EquipItem index by, so
		// the order must stay that of battleItems.
		entry->itemEntries.push_back(item);
	}

	// The power the last purchase added, on a chip rising from the power row
	// and fading.
	engine::RectTransform* gain = UIBuilder::Rect("PowerGain", object, {150.f, 66.f}, {0.5f, 0.f},
		{0.f, powerY - 72.f});
	// Transparent until a tween raises it, so the empty chip does not show on a new card.
	gain->GetObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.f;
	gain->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Move("equipitem", {0.f, 30.f}, {0.f, -60.f},
		1.4f).WithEase(engine::Ease::OutQuad));
	// Takes the same 1.4 seconds as the rise, so the chip vanishes just as it stops.
	gain->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("equipitem", 1.f, 0.f, 1.4f)
		.WithEase(engine::Ease::InQuad));
	gain->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("fadeout", 1.f, 0.f, 0.2f));
	UIBuilder::Frame(gain, "art/ui/currency_chip.svg", 28.f)->raycastTarget = false;
	entry->powerGainAnimation = gain->GetObject();
	entry->powerGainText = UIBuilder::OneLine(UIBuilder::Label("Text", gain->GetObject(),
		UIBuilder::FindText("armory.power_gain"), 48.f, gainColor));
	entry->powerGainText->GetObject()->SetActive(false);
	return entry;
}



float ArmoryHeroEntry::BuildRow(engine::Object* parent, int count, float width, float gap, float top,
	ObjectPooler& pool)
{
	const float height = HeightFor(width);
	// There is one gap fewer than cards: four cards 200 wide with gaps of 10 make a row of 830.
	// The count is expected to be at least 1.
	const float rowWidth = width * static_cast<float>(count) + gap * static_cast<float>(count - 1);
	engine::RectTransform* row = UIBuilder::Rect("Heroes", parent, {rowWidth, height}, {0.5f, 0.f}, {0.f, top});
	for(int i = 0; i < count; ++i) {
		ArmoryHeroEntry* card = Build(row->GetObject(), width);
		engine::RectTransform* rect = engine::RectTransform::Of(card->GetObject());
		rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
		rect->pivot = {0.f, 0.f};
		rect->anchoredPosition = {static_cast<float>(i) * (width + gap), 0.f};
		card->GetObject()->SetName("HeroCard" + std::to_string(i + 1));
		// Added from left to right, so the pool's order matches the card numbers.
		pool.Add(card->GetObject());
	}
	return height;
}
