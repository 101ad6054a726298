/*
 * Shows an enemy's portrait with its mana badge and, if asked, a count. The two Initialize
 * overloads share ShowUnit and differ in whether the count chip is visible. DisabledSprite and
 * EnabledSprite switch the portrait between greyed and normal afterwards, working from the stored
 * enemyUnit. Build wires a tap to SelectUnit, which passes that same enemy to EventManager.
 */
#include "game/campaign/EnemyEntry.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/Adventurer.h"
#include "game/model/EventManager.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/ManaIcon.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr const char* frameArt = "art/frames/common.svg";
	// A portrait without a greyed picture of its own is drawn dimmed.
	constexpr engine::Color greyed = {0.5f, 0.5f, 0.5f, 1.f};
	constexpr engine::Color normal = {1.f, 1.f, 1.f, 1.f};
}



void EnemyEntry::Initialize(const EnemyUnit* newEnemyUnit)
{
	// The pointer is stored before the check, so after a null the old picture stays but
	// EnabledSprite and DisabledSprite do nothing.
	enemyUnit = newEnemyUnit;
	if(!enemyUnit)
		return;
	ShowUnit();
	// Needed when an entry that showed a count is filled again without one.
	if(engine::Object* view = quantityView.Get())
		view->SetActive(false);
}



void EnemyEntry::Initialize(const EnemyUnit* newEnemyUnit, int quantity)
{
	enemyUnit = newEnemyUnit;
	if(!enemyUnit)
		return;
	ShowUnit();
	if(engine::Object* view = quantityView.Get())
		view->SetActive(true);
	if(LocaleObject* text = quantityText.Get()) {
		// The count is put into the label's own locale text, the one Build looked up as
		// campaign.enemy_count. The chip shows for whatever quantity is given, including 0 or 1.
		text->UpdateText(TextHandler::UpdateStringSingleInt(LocaleObject::CurrentLanguage(), text->locale, quantity)
			.value_or(std::string()));
	}
}



void EnemyEntry::ShowUnit()
{
	EnabledSprite();
	if(ManaIcon* mana = manaIcon.Get())
		mana->Initialize(enemyUnit->manaType);
}



void EnemyEntry::EnabledSprite()
{
	engine::Image* image = icon.Get();
	if(!enemyUnit || !image)
		return;
	image->SetSprite(enemyUnit->icon.sprite);
	// DisabledSprite may have left the dimming colour on the image, so setting the sprite alone
	// would not undo it.
	image->color = normal;
}



void EnemyEntry::DisabledSprite()
{
	engine::Image* image = icon.Get();
	if(!enemyUnit || !image)
		return;
	// A greyed picture of its own is drawn at full colour, as dimming it as well would darken it
	// twice. Without one the normal portrait is tinted, so a channel of 0.8 comes out as 0.4.
	const bool own = !enemyUnit->icon.disabledSprite.empty();
	image->SetSprite(own ? enemyUnit->icon.disabledSprite : enemyUnit->icon.sprite);
	image->color = own ? normal : greyed;
}



void EnemyEntry::SelectUnit()
{
	EventManager::SelectEnemyUnit(enemyUnit);
}



EnemyEntry* EnemyEntry::Build(engine::Object* parent, float side)
{
	engine::RectTransform* rect = UIBuilder::Rect("EnemyEntry", parent, {side, side});
	engine::Object* object = rect->GetObject();
	auto* entry = object->AddComponent<EnemyEntry>();
	engine::Image* frame = UIBuilder::Picture(UIBuilder::Fill("Frame", object), frameArt, false);
	auto* button = object->AddComponent<engine::Button>();
	// The frame is the button's graphic; the portrait and the chip above it have raycasts turned
	// off so that they don't take the tap.
	button->SetTargetGraphic(frame);
	button->AddListener([entry]() { entry->SelectUnit(); });
	entry->icon = UIBuilder::Picture(UIBuilder::Fill("Icon", object, side * 0.1f), "");
	entry->icon->raycastTarget = false;
	// Badge, chip and offsets are all fractions of the side, so the entry keeps its proportions:
	// at 200 the badge is 68 across and the chip 112 by 60.
	entry->manaIcon = ManaIcon::Build(object, side * 0.34f, {1.f, 0.f}, {side * 0.06f, -side * 0.06f});
	// The count on a dark chip in the corner, readable over any portrait.
	engine::RectTransform* count = UIBuilder::Rect("Quantity", object, {side * 0.56f, side * 0.3f}, {1.f, 1.f},
		{side * 0.04f, side * 0.04f});
	UIBuilder::Frame(count, "art/ui/currency_chip.svg", side * 0.12f)->raycastTarget = false;
	entry->quantityText = UIBuilder::Label("Text", count->GetObject(), UIBuilder::FindText("campaign.enemy_count"),
		side * 0.22f, UIBuilder::lightText);
	entry->quantityView = count->GetObject();
	count->GetObject()->SetActive(false);
	return entry;
}
