/*
 * Shows a dice set in detail: name, rerolls, icon and one row per face, with a button to equip it.
 * Build makes a fixed number of hidden rows and puts them in dieResultEntries; each Initialize
 * resets that pool, takes a row for each face and has the layout rebuilt. Equipping goes through
 * the controller first, then tells the listeners and closes the tooltip. Ownership is decided by
 * CombatDiceEntry::Owned, so entry and tooltip agree.
 */
#include "game/ui/CombatDiceTooltip.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/model/CombatDie.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/text/TextHandler.h"
#include "game/ui/CombatDiceEntry.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr float width = 820.f;
	constexpr float innerWidth = 720.f;
	constexpr float faceHeight = 96.f;
}



// Stores the face even when it is null, but then leaves the icon and text of the earlier face in
// place.
void DieResultEntry::Initialize(const DieResult* newDieResult)
{
	dieResult = newDieResult;
	if(!dieResult)
		return;
	if(engine::Image* picture = icon.Get())
		picture->SetSprite(dieResult->icon.sprite);
	if(LocaleObject* text = descText.Get())
		text->UpdateText(dieResult->resultDesc);
}



DieResultEntry* DieResultEntry::Build(engine::Object* parent, float rowWidth)
{
	// At a row width of 720 the icon is 88 square and the text 604 wide, which leaves a gap of 28
	// between them.
	engine::RectTransform* root = UIBuilder::Rect("DieResultEntry", parent, {rowWidth, faceHeight});
	auto* entry = root->GetObject()->AddComponent<DieResultEntry>();
	entry->icon = UIBuilder::Picture(UIBuilder::Rect("Icon", root->GetObject(), {faceHeight - 8.f, faceHeight - 8.f},
		{0.f, 0.5f}), "");
	entry->icon->raycastTarget = false;
	engine::RectTransform* text = UIBuilder::Rect("Desc", root->GetObject(), {rowWidth - faceHeight - 20.f, faceHeight},
		{1.f, 0.5f});
	// Up to two lines: some faces say what they do at length.
	entry->descText = UIBuilder::Label("Text", text->GetObject(), nullptr, 32.f, UIBuilder::lightText,
		engine::Alignment::Left);
	entry->descText->text->wrap = true;
	entry->descText->text->autoSize = false;
	// Set together with autoSize off, so that the text wraps at its size of 32 and does not shrink
	// to fit one line.
	entry->descText->ignoreAutoSize = true;
	return entry;
}



void CombatDiceTooltip::Initialize(const CombatDie* newCombatDie)
{
	// Must come before the loop below: it frees the rows of the set shown before. It runs for a
	// null set too, while the name, rerolls and icon then stay as they were.
	dieResultEntries.ResetObjects();
	combatDie = newCombatDie;
	if(combatDie) {
		if(LocaleObject* name = nameText.Get()) {
			name->UpdateText(combatDie->diceName);
			// Copied channel by channel from the set's own colour into the text's colour.
			if(engine::Text* text = name->text.Get())
				text->color = {combatDie->textColor.r, combatDie->textColor.g, combatDie->textColor.b,
					combatDie->textColor.a};
		}
		if(LocaleObject* rerolls = rerollsText.Get())
			rerolls->UpdateText(TextHandler::UpdateStringSingleInt(LocaleObject::CurrentLanguage(), rerolls->locale,
				combatDie->baseRerolls).value_or(std::string()));
		if(engine::Image* picture = icon.Get())
			picture->SetSprite(combatDie->icon.sprite);
		// Faces take rows in the order the set lists them. When the pool has no free row left, the
		// remaining faces are not shown.
		for(const DieResultWeight& face : combatDie->dieResults) {
			engine::Object* free = dieResultEntries.GetObject();
			if(!free)
				break;
			free->SetActive(true);
			if(auto* entry = free->GetComponent<DieResultEntry>())
				entry->Initialize(face.dieResult);
		}
		// A set the player does not own can be looked at here, but its button is disabled.
		if(engine::Button* button = equipButton.Get())
			button->SetInteractable(CombatDiceEntry::Owned(combatDie));
	}
	// The number of visible rows differs from set to set, so the layout is redone at once and the
	// tooltip does not appear with the size it had for the last one.
	if(engine::UISystem* ui = engine::UISystem::Current())
		ui->ForceRebuild(engine::RectTransform::Of(GetObject()));
}



// The order matters: CombatDiceEntry reads the current set again when the equip event comes, so
// raising it before UseCombatDice would draw the old set as equipped. A set not owned leaves the
// tooltip open.
void CombatDiceTooltip::EquipCombatDice()
{
	if(!CombatDiceEntry::Owned(combatDie))
		return;
	UseCombatDice();
	EventManager::EquipCombatDice();
	EventManager::CloseTooltip();
}



void CombatDiceTooltip::UseCombatDice()
{
	// Only a set the player owns can be equipped, whatever control asks.
	GameController* game = GameController::instance.Get();
	if(game && CombatDiceEntry::Owned(combatDie))
		game->SetCurrentCombatDie(combatDie);
}



void CombatDiceTooltip::CancelTooltip()
{
	EventManager::CloseTooltip();
}



// Makes the tooltip with no set in it; Initialize has to be called before it has anything to show.
engine::Object* CombatDiceTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("CombatDiceTooltip", parent, {width, 400.f});
	engine::Object* object = root->GetObject();
	auto* tooltip = object->AddComponent<CombatDiceTooltip>();
	UIBuilder::TooltipFrame(root, tooltip, 12.f);
	const UIBuilder::IconHeader header = UIBuilder::TooltipHeader(object, innerWidth, 160.f);
	tooltip->icon = header.picture;
	header.frame->GetObject()->SetActive(false);
	engine::Object* headerObject = header.header->GetObject();
	// The name takes 80 from an offset of 10 and so ends at 90; the rerolls line starts at 96 and
	// ends at 152, inside the 160 given to the header.
	engine::RectTransform* name = UIBuilder::Rect("Name", headerObject, {header.textWidth, 80.f}, {0.f, 0.f},
		{header.textLeft, 10.f});
	tooltip->nameText = UIBuilder::Label("Text", name->GetObject(), nullptr, 54.f, UIBuilder::lightText,
		engine::Alignment::Left);
	tooltip->nameText->text->wrap = false;
	tooltip->nameText->text->autoSize = true;
	tooltip->nameText->text->maxSize = 54.f;
	tooltip->nameText->text->minSize = 28.f;
	engine::RectTransform* rerolls = UIBuilder::Rect("Rerolls", headerObject, {header.textWidth, 56.f}, {0.f, 0.f},
		{header.textLeft, 96.f});
	tooltip->rerollsText = UIBuilder::Label("Text", rerolls->GetObject(), UIBuilder::FindText("dice.rerolls"), 40.f,
		UIBuilder::goldText, engine::Alignment::Left);
	tooltip->rerollsText->text->wrap = false;
	tooltip->rerollsText->text->autoSize = true;
	tooltip->rerollsText->text->maxSize = 40.f;
	tooltip->rerollsText->text->minSize = 24.f;

	// Made once and kept, so showing another set creates no objects. The rows come before the
	// equip button among the tooltip's children.
	for(int i = 0; i < faceSlots; ++i) {
		DieResultEntry* face = DieResultEntry::Build(object, innerWidth);
		face->GetObject()->SetActive(false);
		tooltip->dieResultEntries.Add(face->GetObject());
	}

	// The outer rect spans the full 720 like the face rows, while the button inside it stays 360
	// wide.
	engine::RectTransform* equip = UIBuilder::Rect("EquipButton", object, {innerWidth, 120.f});
	engine::RectTransform* button = UIBuilder::Rect("Button", equip->GetObject(), {360.f, 120.f});
	LocaleObject* label = nullptr;
	tooltip->equipButton = UIBuilder::Button(button, UIBuilder::primaryButton, UIBuilder::FindText("dice.equip"),
		&label);
	// The bare pointer is captured because the button is a descendant of the tooltip's own object.
	tooltip->equipButton->AddListener([tooltip]() { tooltip->EquipCombatDice(); });
	if(label) {
		label->text->wrap = false;
		label->text->autoSize = true;
		// The size the label was built with becomes the upper limit, so a long translation shrinks
		// towards 24 and a short one does not grow.
		label->text->maxSize = label->text->fontSize;
		label->text->minSize = 24.f;
	}
	return object;
}
