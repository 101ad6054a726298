/*
 * Builds the gem card's tooltip and fills it from the first reward card. Build creates the widgets
 * and stores handles to them, with name, description and picture still empty, and Initialize must
 * run on the result to fill them. Each handle is tested before use, so a widget that is gone is
 * passed over.
 */
#include "game/store/GemCardTooltip.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/EconomyRecords.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/store/StoreWidgets.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr float width = 760.f;
	constexpr float innerWidth = 660.f;
}



void GemCardTooltip::Initialize()
{
	const GameController* controller = GameController::instance.Get();
	// With no controller or no reward cards this is null, and the tooltip keeps what it showed
	// before.
	const RewardCard* card = controller && !controller->globals->rewardCards.empty()
		? controller->globals->rewardCards.front() : nullptr;
	if(!card)
		return;
	const Language* language = StoreWidgets::CurrentLanguage();
	if(engine::Image* picture = icon.Get())
		picture->SetSprite(card->icon.sprite, 160, 160);
	// A text that is not found gives an empty name.
	if(LocaleObject* name = nameText.Get())
		name->UpdateText(TextHandler::GetLocaleString(language, card->cardName).value_or(std::string()));
	if(LocaleObject* desc = descText.Get())
		desc->UpdateText(TextHandler::GetLocaleString(language, card->cardDesc).value_or(std::string()));
	// Only the first reward's quantity is shown. With a quantity of 50 and a rewardQuantity of 30,
	// the text gets 50 and then 30; a card without rewards shows 0.
	const int each = card->rewards.empty() ? 0 : card->rewards.front().quantity;
	if(LocaleObject* pays = paysText.Get())
		StoreWidgets::Write(pays, TextHandler::UpdateStringDoubleInt(language, pays->locale, each, card->rewardQuantity));
}



engine::Object* GemCardTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("GemCardTooltip", parent, {width, 300.f});
	engine::Object* object = root->GetObject();
	auto* tooltip = object->AddComponent<GemCardTooltip>();
	UIBuilder::TooltipFrame(root, tooltip, 14.f);
	const UIBuilder::IconHeader header = UIBuilder::TooltipHeader(object, innerWidth, 160.f);
	tooltip->icon = header.picture;
	engine::RectTransform* name = UIBuilder::Rect("Name", header.header->GetObject(), {header.textWidth, 150.f},
		{0.f, 0.5f}, {header.textLeft, 0.f});
	// Created without a text, because the name comes from the card in Initialize.
	tooltip->nameText = UIBuilder::Label("Text", name->GetObject(), nullptr, 54.f, UIBuilder::goldText,
		engine::Alignment::Left);
	tooltip->descText = UIBuilder::Paragraph("Description", object, nullptr, innerWidth, 40.f, UIBuilder::lightText);
	// This one has its text from the start: Initialize puts the two numbers into it.
	tooltip->paysText = UIBuilder::Paragraph("Pays", object, UIBuilder::FindText("store.card.pays"), innerWidth, 40.f,
		UIBuilder::goldText);
	return object;
}
