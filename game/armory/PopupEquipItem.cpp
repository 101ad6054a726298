/*
 * Presents one item for sale to one hero and turns a press on Equip into either a purchase or a
 * replacement request. Build creates the whole window once and stores handles to the parts that
 * vary; Initialize fills those parts and can be called again for another offer. CanAffordItem and
 * AlreadyWorn are shared by the display, by EquipItem and by the tutorial, so all three judge an
 * offer alike. The popup changes neither tokens nor equipment itself: it sends an event through
 * EventManager and leaves the rest to the listeners.
 */
#include "game/armory/PopupEquipItem.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/armory/ArmoryLook.h"
#include "game/armory/ArmoryRules.h"
#include "game/items/ItemStatEntry.h"
#include "game/items/ItemTypeIcon.h"
#include "game/model/CollectionItem.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemType.h"
#include "game/model/Rarity.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <optional>
#include <string>

namespace {
	// From this level on the maximum notice replaces the level count.
	constexpr int maxLevel = 5;
	constexpr float windowWidth = 920.f;
	// The window's column inside its padding, and the inset's inside its own.
	constexpr float columnWidth = 780.f;
	constexpr float lineWidth = 720.f;
	constexpr engine::Color noticeColor = {1.f, 0.7f, 0.35f, 1.f};

	// Null outside a stage run; CanAffordItem passes that on to ArmoryRules as it is.
	const StageAttempt* Run()
	{
		const GameController* game = GameController::instance.Get();
		return game ? game->stageAttempt.get() : nullptr;
	}
}



void PopupEquipItem::Initialize(const BattleItem* newItem, StageUnitTracker* newStageUnitTracker)
{
	stageUnitTracker = newStageUnitTracker;
	battleItem = newItem;
	itemCost = ArmoryRules::EquipCost(battleItem);
	// A popup shown again must accept a new press, so the mark left by the last purchase is
	// cleared here.
	equipRequested = false;
	// The stat rows and the record are dropped before the null test, so a call without an item
	// leaves neither behind. The texts and pictures are not touched in that case.
	itemStatEntries.ResetObjects();
	collectionItem.reset();
	if(!battleItem)
		return;
	const GameController* game = GameController::instance.Get();
	const Language* language = LocaleObject::CurrentLanguage();
	collectionItem = game ? game->GetCollectionItem(battleItem) : nullptr;

	// A record at level 3 shows the count with 3 and 5, and one at level 5 shows the maximum
	// notice. Without a record the level is 0 and both texts are hidden.
	const int level = collectionItem ? collectionItem->ItemLevel() : 0;
	ArmoryLook::Show(maxLevelText, collectionItem && level >= maxLevel);
	ArmoryLook::Show(levelText, collectionItem && level < maxLevel);
	// The label's own locale serves as the pattern for the two numbers, so it must be one that
	// takes them. A failed lookup gives an empty text.
	if(LocaleObject* text = levelText.Get())
		text->UpdateText(TextHandler::UpdateStringDoubleInt(language, text->locale, level, maxLevel)
			.value_or(std::string()));

	// The name and the rarity line share this colour; an item without a rarity falls back to the
	// light text colour.
	const engine::Color color = battleItem->rarity ? UIBuilder::ToColor(battleItem->rarity->color)
		: UIBuilder::lightText;
	if(LocaleObject* name = nameText.Get()) {
		name->UpdateText(TextHandler::GetLocaleString(language, battleItem->itemName).value_or(std::string()));
		name->UpdateColor(color);
	}
	if(engine::Image* icon = itemIcon.Get())
		icon->SetSprite(battleItem->icon.sprite);
	if(engine::Image* frame = itemFrame.Get(); frame && battleItem->rarity)
		frame->SetSprite(battleItem->rarity->frame.sprite);
	if(ItemTypeIcon* type = itemTypeIcon.Get())
		type->Initialize(battleItem->itemType);
	ArmoryLook::Show(rarityText, battleItem->rarity != nullptr);
	if(LocaleObject* rarity = rarityText.Get(); rarity && battleItem->rarity) {
		rarity->UpdateText(TextHandler::UpdateDoubleString(language, rarity->locale, battleItem->rarity->rarityName,
			battleItem->itemType ? battleItem->itemType->singularName : nullptr).value_or(std::string()));
		rarity->UpdateColor(color);
	}
	if(LocaleObject* tokens = tokensText.Get())
		tokens->UpdateText(TextHandler::UpdateStringSingleInt(language, tokens->locale, itemCost)
			.value_or(std::string()));

	ArmoryLook::Show(rangedOnlyText, battleItem->rangeRestriction == RangeType::Ranged);
	ArmoryLook::Show(meleeOnlyText, battleItem->rangeRestriction == RangeType::Melee);
	// The row holding both notices is hidden for an unrestricted item, so that it takes no space
	// in the column.
	ArmoryLook::Show(restrictionView, battleItem->rangeRestriction != RangeType::None);

	// The stat lines, with the collection level's bonus when the player has a record.
	const std::vector<std::optional<std::string>> lines = collectionItem
		? TextHandler::GetItemStatLocales(language, *collectionItem)
		: TextHandler::GetItemStatLocales(language, *battleItem);
	for(const std::optional<std::string>& line : lines) {
		// A missing line uses up no row: two texts with a gap between them fill two neighbouring
		// rows.
		if(!line)
			continue;
		engine::Object* free = itemStatEntries.GetObject();
		// When the pool has no row left to give, the remaining lines are left out.
		if(!free)
			break;
		free->SetActive(true);
		if(auto* entry = free->GetComponent<ItemStatEntry>())
			entry->Initialize(*line);
	}

	// The price colour follows the tokens alone, while the button also needs the item not to be
	// worn. An affordable item the hero already wears thus has a white price and a dead button.
	const bool affordable = CanAffordItem();
	ArmoryLook::Show(alreadyWornView, AlreadyWorn());
	if(engine::Button* button = equipButton.Get())
		button->SetInteractable(affordable && !AlreadyWorn());
	if(LocaleObject* tokens = tokensText.Get(); tokens && game && game->globals)
		tokens->UpdateColor(UIBuilder::ToColor(affordable ? game->globals->whiteTextColor
			: game->globals->redTextColor));
}



bool PopupEquipItem::CanAffordItem() const
{
	// Asked anew at each call with the current run, so the answer follows the tokens as they
	// change. The stored itemCost only feeds the price text here.
	return ArmoryRules::CanAfford(Run(), battleItem);
}



bool PopupEquipItem::AlreadyWorn() const
{
	// The comparison is by pointer: a different item in the same slot is not "already worn" and
	// leads to the replace popup. Without an item or a hero the answer is false.
	return battleItem && stageUnitTracker && stageUnitTracker->GetCurrentItem(battleItem) == battleItem;
}



void PopupEquipItem::EquipItem()
{
	// The button's state dates from the last Initialize, and the tutorial calls this without the
	// button, so every condition is tested again here.
	if(equipRequested || !battleItem || !stageUnitTracker || !CanAffordItem() || AlreadyWorn())
		return;
	// Set before an event goes out, so a second call made while listeners are still at work ends
	// at the test above.
	equipRequested = true;
	// AlreadyWorn was ruled out above, so a current item here is always a different one. The
	// choice to replace it is left to the other popup, and no purchase is confirmed from here.
	if(const BattleItem* current = stageUnitTracker->GetCurrentItem(battleItem)) {
		// The replace popup takes over at once.
		GetObject()->SetActive(false);
		EventManager::ReplaceItem(current, battleItem);
		return;
	}
	EventManager::ConfirmEquipItem(battleItem);
	ClosePopup();
}



// Returns the object, not the component, because Instantiate takes a builder of this form; callers
// fetch the component and must call Initialize before the popup shows an item.
engine::Object* PopupEquipItem::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupEquipItem", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupEquipItem>();
	UIBuilder::AddPopupTweens(object);
	// A column that takes the height of what it shows.
	engine::RectTransform* window = UIBuilder::PopupWindow(object, {windowWidth, 600.f});
	engine::Object* frame = window->GetObject();

	// The title, with the close control on the frame's corner.
	engine::RectTransform* titleRow = UIBuilder::Rect("TitleRow", frame, {columnWidth, 90.f});
	UIBuilder::OneLine(UIBuilder::Label("Title", titleRow->GetObject(), UIBuilder::FindText("armory.equip.title"),
		60.f, UIBuilder::darkText));
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", titleRow->GetObject(), {110.f, 110.f}, {1.f, 0.f},
		{70.f, -76.f});
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});

	// The item on a dark inset: picture, name, rarity and type, level, then
	// its stat lines and who may wear it, the rows closing up around those
	// it does not have.
	engine::RectTransform* inset = UIBuilder::Rect("Inset", frame, {columnWidth, 0.f});
	// The inset is only a background and takes no taps.
	UIBuilder::Frame(inset, UIBuilder::panel, 36.f)->raycastTarget = false;
	auto* column = inset->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
	// The 30 on each side leaves 720 of the inset's 780, which is lineWidth; change one and the
	// other must follow.
	column->padding = {30.f, 30.f, 30.f, 30.f};
	column->spacing = 8.f;
	// The inset starts with height 0 and gets its real height from the rows the layout group
	// stacks in it.
	inset->GetObject()->AddComponent<engine::ContentSizeFitter>();
	engine::Object* panel = inset->GetObject();
	engine::RectTransform* header = UIBuilder::Rect("Header", panel, {lineWidth, 230.f});
	engine::Object* head = header->GetObject();
	engine::RectTransform* picture = UIBuilder::Rect("Picture", head, {220.f, 220.f}, {0.f, 0.5f});
	popup->itemIcon = UIBuilder::Picture(UIBuilder::Fill("Icon", picture->GetObject(), 22.f), "");
	popup->itemIcon->raycastTarget = false;
	popup->itemFrame = UIBuilder::Picture(UIBuilder::Fill("Frame", picture->GetObject()), "", false);
	popup->itemFrame->raycastTarget = false;
	popup->itemTypeIcon = ItemTypeIcon::Build(picture->GetObject(), 76.f, {1.f, 1.f}, {12.f, 12.f});
	// The picture is 220 wide, so the texts start 30 beyond it and have 720 - 250 = 470 left.
	const float textLeft = 250.f;
	const float textWidth = lineWidth - textLeft;
	// The three text rows are placed by hand inside the header's 230: the name covers 10 to 90,
	// the rarity 94 to 150 and the level 158 to 210.
	engine::RectTransform* name = UIBuilder::Rect("Name", head, {textWidth, 80.f}, {0.f, 0.f}, {textLeft, 10.f});
	popup->nameText = UIBuilder::OneLine(UIBuilder::Label("Text", name->GetObject(), nullptr, 54.f,
		UIBuilder::lightText, engine::Alignment::Left));
	engine::RectTransform* rarity = UIBuilder::Rect("Rarity", head, {textWidth, 56.f}, {0.f, 0.f}, {textLeft, 94.f});
	popup->rarityText = UIBuilder::OneLine(UIBuilder::Label("Text", rarity->GetObject(),
		UIBuilder::FindText("widget.item_tooltip.rarity"), 40.f, UIBuilder::lightText, engine::Alignment::Left));
	engine::RectTransform* level = UIBuilder::Rect("Level", head, {textWidth, 52.f}, {0.f, 0.f}, {textLeft, 158.f});
	popup->levelText = UIBuilder::OneLine(UIBuilder::Label("Text", level->GetObject(),
		UIBuilder::FindText("widget.item_tooltip.level"), 38.f, UIBuilder::goldText, engine::Alignment::Left));
	// It occupies the same place as the level count, which works because Initialize shows at most
	// one of the two.
	engine::RectTransform* max = UIBuilder::Rect("MaxLevel", head, {textWidth, 52.f}, {0.f, 0.f}, {textLeft, 158.f});
	UIBuilder::OneLine(UIBuilder::Label("Text", max->GetObject(), UIBuilder::FindText("widget.item_tooltip.max_level"),
		38.f, UIBuilder::goldText, engine::Alignment::Left));
	popup->maxLevelText = max->GetObject();
	max->GetObject()->SetActive(false);
	// All rows are made in advance and handed out by the pool, so refilling the popup reuses them.
	for(int i = 0; i < statLines; ++i)
		popup->itemStatEntries.Add(ItemStatEntry::Build(panel, lineWidth));
	engine::RectTransform* notices = UIBuilder::Rect("Restriction", panel, {lineWidth, 60.f});
	popup->restrictionView = notices->GetObject();
	// Both notices share one row, since an item has a single range restriction and at most one of
	// them shows.
	popup->rangedOnlyText = UIBuilder::OneLine(UIBuilder::Label("RangedOnly", notices->GetObject(),
		UIBuilder::FindText("armory.ranged_only"), 38.f, noticeColor, engine::Alignment::Left));
	popup->meleeOnlyText = UIBuilder::OneLine(UIBuilder::Label("MeleeOnly", notices->GetObject(),
		UIBuilder::FindText("armory.melee_only"), 38.f, noticeColor, engine::Alignment::Left));

	// Why Equip is off for an item the hero wears already.
	engine::RectTransform* worn = UIBuilder::Rect("AlreadyWorn", frame, {columnWidth, 56.f});
	popup->alreadyWornText = UIBuilder::OneLine(UIBuilder::Label("Text", worn->GetObject(),
		UIBuilder::FindText("armory.already_worn"), 38.f, UIBuilder::darkText));
	// The handle is to the whole row, not the text, so hiding it also gives back its height in the
	// window's column.
	popup->alreadyWornView = worn->GetObject();
	worn->GetObject()->SetActive(false);

	// Equip with the price.
	engine::RectTransform* equipRow = UIBuilder::Rect("EquipRow", frame, {columnWidth, 140.f});
	engine::RectTransform* equip = UIBuilder::Rect("EquipButton", equipRow->GetObject(), {640.f, 140.f});
	popup->equipButton = UIBuilder::Button(equip, UIBuilder::primaryButton, nullptr);
	popup->equipButton->AddListener([popup]() { popup->EquipItem(); });
	engine::RectTransform* label = UIBuilder::Rect("Label", equip->GetObject(), {330.f, 100.f}, {0.f, 0.5f},
		{40.f, -4.f});
	UIBuilder::OneLine(UIBuilder::Label("Text", label->GetObject(), UIBuilder::FindText("armory.equip"), 52.f,
		UIBuilder::darkText));
	// Label and price fit side by side: 330 + 220 plus the two margins of 40 make 630 of the
	// button's 640.
	engine::RectTransform* price = UIBuilder::Rect("Price", equip->GetObject(), {220.f, 84.f}, {1.f, 0.5f},
		{-40.f, -4.f});
	UIBuilder::Frame(price, "art/ui/currency_chip.svg", 32.f)->raycastTarget = false;
	engine::RectTransform* priceInner = UIBuilder::Rect("Amount", price->GetObject(), {196.f, 70.f});
	// Initialize rewrites this text with the cost and recolours it by what the run can pay.
	popup->tokensText = ArmoryLook::TokenPrice(priceInner, 44.f, UIBuilder::lightText);
	return object;
}
