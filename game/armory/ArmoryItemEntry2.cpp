/*
 * Runs one offer slot, from gathering candidates to showing the drawn item and reporting a tap.
 * The owner sets itemType first, then calls Initialize(), which stores the run, collects the
 * candidates and draws through SelectRandomItem. Each draw ends in Initialize(newItem), the one
 * place that changes the current item and fills the widgets. UpdateUI only recolours the price,
 * and also runs on quantity events while the slot is enabled. The "fadein" tween made in Build is
 * shared by showing an offer, which restarts it, and FadeOut, which reverses it.
 */
#include "game/armory/ArmoryItemEntry2.h"

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/armory/ArmoryLook.h"
#include "game/armory/ArmoryRules.h"
#include "game/items/ItemTypeIcon.h"
#include "game/model/CollectionItem.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/GameEnvironment.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemType.h"
#include "game/model/Rarity.h"
#include "game/model/StageAttempt.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <string>

namespace {
	// Both the level text and the switch to the maximum label use this bound, so they change
	// together.
	constexpr int maxLevel = 5;
	constexpr float fadeTime = 0.25f;
}



void ArmoryItemEntry2::OnEnable()
{
	// Paired with OnDisable, which drops every connection; without that, enabling the slot again
	// would subscribe it twice.
	subscriptions += EventManager::OnQuantityUpdate.Subscribe(this, &ArmoryItemEntry2::UpdateUI);
}



void ArmoryItemEntry2::OnDisable()
{
	subscriptions.DisconnectAll();
}



void ArmoryItemEntry2::Initialize()
{
	GameController* game = GameController::instance.Get();
	// The run is kept as a shared pointer because UpdateUI compares its tokens on later events.
	// With no controller it becomes null and UpdateUI does nothing.
	stageAttempt = game ? game->stageAttempt : nullptr;
	// The list has to be ready before the draw below reads it. A null itemType yields an empty
	// list, and so an empty slot.
	itemList = game ? ArmoryRules::Candidates(game->collectionItems, itemType) : std::vector<const BattleItem*>();
	SelectRandomItem();
	UpdateUI();
}



void ArmoryItemEntry2::Initialize(const BattleItem* newItem)
{
	// The item is stored first because the visibility tests below and UpdateUI at the end read the
	// member.
	item = newItem;
	ArmoryLook::Show(details, item != nullptr);
	ArmoryLook::Show(icon, item != nullptr);
	ArmoryLook::Show(frame, item != nullptr);
	// The type icon is only switched off here; with an offer, it is set up further down from the
	// item's own type.
	if(ItemTypeIcon* type = itemTypeIcon.Get(); type && !item)
		type->GetObject()->SetActive(false);
	if(engine::Image* empty = emptyIcon.Get()) {
		// An empty slot that has a type shows that type's picture. Without a type there is no
		// picture to show, so emptyIcon is hidden too.
		if(!item && itemType)
			empty->SetSprite(itemType->icon.sprite);
		ArmoryLook::Show(emptyIcon, !item && itemType);
	}
	// Cleared before the test so that an empty slot does not hold on to the previous offer's
	// record.
	collectionItem.reset();
	if(item) {
		const GameController* game = GameController::instance.Get();
		collectionItem = game ? game->GetCollectionItem(item) : nullptr;
		ArmoryLook::Restart("fadein", GetObject());
		const Language* language = LocaleObject::CurrentLanguage();
		// Name and rarity line share this colour; an item without a rarity falls back to the light
		// text colour.
		const engine::Color color = item->rarity ? UIBuilder::ToColor(item->rarity->color) : UIBuilder::lightText;
		if(LocaleObject* name = itemName.Get()) {
			name->UpdateText(TextHandler::GetLocaleString(language, item->itemName).value_or(std::string()));
			name->UpdateColor(color);
		}
		if(LocaleObject* rarity = rarityText.Get()) {
			rarity->UpdateText(TextHandler::UpdateDoubleString(language, rarity->locale,
				item->rarity ? item->rarity->rarityName : nullptr, item->itemType ? item->itemType->singularName : nullptr)
				.value_or(std::string()));
			rarity->UpdateColor(color);
		}
		if(LocaleObject* cost = costText.Get())
			cost->UpdateText(TextHandler::UpdateStringSingleInt(language, cost->locale, ArmoryRules::EquipCost(item))
				.value_or(std::string()));
		// An item without a collection record counts as level 0. Level 4 shows the level text with
		// 4 and 5, while level 5 hides it and shows the maximum label.
		const int level = collectionItem ? collectionItem->ItemLevel() : 0;
		ArmoryLook::Show(maxLevelText, level >= maxLevel);
		ArmoryLook::Show(levelText, level < maxLevel);
		if(LocaleObject* text = levelText.Get())
			text->UpdateText(TextHandler::UpdateStringDoubleInt(language, text->locale, level, maxLevel)
				.value_or(std::string()));
		if(engine::Image* picture = icon.Get())
			picture->SetSprite(item->icon.sprite);
		if(engine::Image* border = frame.Get(); border && item->rarity)
			border->SetSprite(item->rarity->frame.sprite);
		if(ItemTypeIcon* type = itemTypeIcon.Get())
			type->Initialize(item->itemType);
	}
	UpdateUI();
}



void ArmoryItemEntry2::SelectRandomItem()
{
	const BattleItem* next = nullptr;
	GameController* game = GameController::instance.Get();
	// Without a type, a controller or a random source nothing is drawn, and the null passed on
	// below empties the slot.
	if(itemType && game && game->Environment().random)
		next = ArmoryRules::DrawOffer(itemList, item, game->stageAttempt.get(), *game->Environment().random);
	// The old item is replaced only now, after DrawOffer has used it as the offer to avoid.
	Initialize(next);
}



void ArmoryItemEntry2::UpdateUI()
{
	const GameController* game = GameController::instance.Get();
	LocaleObject* cost = costText.Get();
	// Any missing part leaves the colour as it was. This is also the way out for an empty slot,
	// which has no price to judge.
	if(!stageAttempt || !item || !cost || !game || !game->globals)
		return;
	// Tokens equal to the price are enough, as in ArmoryRules::CanAfford: at a price of 30, 30
	// tokens show white and 29 show red.
	const bool shortOf = stageAttempt->combatTokens < ArmoryRules::EquipCost(item);
	cost->UpdateColor(UIBuilder::ToColor(shortOf ? game->globals->redTextColor : game->globals->whiteTextColor));
}



void ArmoryItemEntry2::FadeOut()
{
	// Only the tween is played; the item and its widgets stay set until the next call to
	// Initialize.
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
		tweens->PlayBackwards("fadein", GetObject());
}



void ArmoryItemEntry2::SelectItem()
{
	// The item goes out before the slot, so listeners to SelectArmoryItem run after those of
	// SelectItem.
	EventManager::SelectItem(item);
	EventManager::SelectArmoryItem(this);
}



ArmoryItemEntry2* ArmoryItemEntry2::Build(engine::Object* parent, float width, float height)
{
	engine::RectTransform* rect = UIBuilder::Rect("ArmoryItemEntry", parent, {width, height});
	engine::Object* object = rect->GetObject();
	auto* entry = object->AddComponent<ArmoryItemEntry2>();
	// A dark row, so that the rarity colours of the names read.
	engine::Image* row = UIBuilder::Frame(rect, UIBuilder::panel, 30.f);
	auto* button = object->AddComponent<engine::Button>();
	button->SetTargetGraphic(row);
	button->AddListener([entry]() { entry->SelectItem(); });
	object->AddComponent<engine::CanvasGroup>();
	// The id has to match the one used by Initialize and FadeOut, which find the tween by this
	// string on this object.
	object->AddComponent<engine::Tween>(engine::TweenSettings::Fade("fadein", 0.f, 1.f, fadeTime));

	// The picture in its rarity frame, the type in its corner.
	const float side = height - 30.f;
	engine::RectTransform* picture = UIBuilder::Rect("Picture", object, {side, side}, {0.f, 0.5f}, {18.f, 0.f});
	entry->icon = UIBuilder::Picture(UIBuilder::Fill("Icon", picture->GetObject(), side * 0.1f), "");
	entry->icon->raycastTarget = false;
	entry->frame = UIBuilder::Picture(UIBuilder::Fill("Frame", picture->GetObject()), "", false);
	entry->frame->raycastTarget = false;
	entry->itemTypeIcon = ItemTypeIcon::Build(picture->GetObject(), side * 0.36f, {1.f, 1.f}, {side * 0.06f,
		side * 0.06f});
	entry->emptyIcon = UIBuilder::Picture(UIBuilder::Fill("EmptyIcon", picture->GetObject(), side * 0.22f), "");
	entry->emptyIcon->raycastTarget = false;
	entry->emptyIcon->color = {1.f, 1.f, 1.f, 0.3f};

	// Name, rarity and type, level; the price at the right.
	const float textLeft = side + 44.f;
	const float priceWidth = 200.f;
	// What is left for text after the picture, the price and a 30 unit reserve. A slot of 1000 by
	// 200 has a picture side of 170, text starting at 214 and a text width of 556.
	const float textWidth = width - textLeft - priceWidth - 30.f;
	engine::RectTransform* info = UIBuilder::Rect("Details", object, {width - textLeft, height}, {0.f, 0.5f},
		{textLeft, 0.f});
	entry->details = info->GetObject();
	engine::RectTransform* name = UIBuilder::Rect("Name", info->GetObject(), {textWidth, 58.f}, {0.f, 0.f},
		{0.f, 14.f});
	entry->itemName = UIBuilder::OneLine(UIBuilder::Label("Text", name->GetObject(), nullptr, 44.f,
		UIBuilder::lightText, engine::Alignment::Left));
	engine::RectTransform* rarity = UIBuilder::Rect("Rarity", info->GetObject(), {textWidth, 46.f}, {0.f, 0.f},
		{0.f, 74.f});
	entry->rarityText = UIBuilder::OneLine(UIBuilder::Label("Text", rarity->GetObject(),
		UIBuilder::FindText("widget.item_tooltip.rarity"), 34.f, UIBuilder::lightText, engine::Alignment::Left));
	engine::RectTransform* level = UIBuilder::Rect("Level", info->GetObject(), {textWidth, 42.f}, {0.f, 0.f},
		{0.f, 122.f});
	entry->levelText = UIBuilder::OneLine(UIBuilder::Label("Text", level->GetObject(),
		UIBuilder::FindText("widget.item_tooltip.level"), 32.f, UIBuilder::goldText, engine::Alignment::Left));
	// It takes the same place and size as the level text, so the two must not be visible together;
	// Initialize shows one or the other.
	engine::RectTransform* max = UIBuilder::Rect("MaxLevel", info->GetObject(), {textWidth, 42.f}, {0.f, 0.f},
		{0.f, 122.f});
	UIBuilder::OneLine(UIBuilder::Label("Text", max->GetObject(), UIBuilder::FindText("widget.item_tooltip.max_level"),
		32.f, UIBuilder::goldText, engine::Alignment::Left));
	entry->maxLevelText = max->GetObject();
	max->GetObject()->SetActive(false);
	engine::RectTransform* price = UIBuilder::Rect("Cost", info->GetObject(), {priceWidth, 70.f}, {1.f, 0.5f},
		{-20.f, 0.f});
	UIBuilder::Frame(price, "art/ui/currency_chip.svg", 28.f)->raycastTarget = false;
	engine::RectTransform* priceInner = UIBuilder::Rect("Price", price->GetObject(), {priceWidth - 24.f, 60.f},
		{0.5f, 0.5f});
	entry->costText = ArmoryLook::TokenPrice(priceInner, 40.f, UIBuilder::lightText);

	// Puts the new slot into its empty state. As itemType is still null here, the dimmed type
	// picture stays hidden as well.
	entry->Initialize(nullptr);
	return entry;
}
