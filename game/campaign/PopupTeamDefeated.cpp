/*
 * Offers a paid revive or the way out after a lost battle. Build makes the rows and the two
 * buttons, and Initialize fills them for a run and keeps the next revive's price in reviveCost.
 * That field links filling and tapping: it decides whether the button is on, and it names the
 * currency to ask for when the payment falls short. CampaignRules judges and carries out the
 * revive, while this class turns each result into what happens to the popup. Quitting is handed to
 * the Campaign.
 */
#include "game/campaign/PopupTeamDefeated.h"

#include "engine/core/Numbers.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/campaign/Campaign.h"
#include "game/campaign/CampaignRules.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/StageAttempt.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>
#include <string>

namespace {
	constexpr float innerWidth = 760.f;

	// Adds a single-line row that shrinks its text to fit, down to 24. The text is looked up by
	// id, and its locale entry is what Initialize later formats the numbers into.
	LocaleObject* Line(const std::string& name, engine::Object* parent, const char* textId, float size,
		engine::Color color)
	{
		engine::RectTransform* rect = UIBuilder::Rect(name, parent, {innerWidth, size * 1.5f});
		LocaleObject* label = UIBuilder::Label("Text", rect->GetObject(), UIBuilder::FindText(textId), size, color);
		label->text->autoSize = true;
		label->text->wrap = false;
		label->text->maxSize = size;
		label->text->minSize = 24.f;
		return label;
	}
}



// Both pointers are stored before the checks, so passing no run clears the old one while the
// texts, the price and the button's state stay. QuitStage still works then, since it needs just
// the Campaign.
void PopupTeamDefeated::Initialize(StageAttempt* newStageAttempt, Campaign* newCampaignInstance)
{
	engine::Log::Info("PopupTeamDefeated Initialize");
	campaignInstance = newCampaignInstance;
	stageAttempt = newStageAttempt;
	const GameController* game = GameController::instance.Get();
	if(!stageAttempt || !game)
		return;
	const Language* language = LocaleObject::CurrentLanguage();
	// Held at 0 so the text cannot show a negative count: a maximum of 2 with 3 revives used would
	// otherwise give -1.
	const int left = std::max(game->MaxRevives() - stageAttempt->revivesUsed, 0);
	if(LocaleObject* text = revivesRemainingText.Get())
		text->UpdateText(TextHandler::UpdateStringSingleInt(language, text->locale, left).value_or(std::string()));
	// Without a VIP level the text shows 0 tokens.
	if(LocaleObject* text = reviveTokensText.Get())
		text->UpdateText(TextHandler::UpdateStringSingleInt(language, text->locale,
			game->vipLevel ? game->vipLevel->reviveTokens : 0).value_or(std::string()));
	// Without prices the price shown last stays.
	if(const Cost* price = CampaignRules::RevivePrice(*game, *stageAttempt))
		reviveCost = *price;
	// Tests the kept price, not the one just looked up, so a price from an earlier fill is drawn
	// again when the rules return none.
	if(reviveCost) {
		if(LocaleObject* text = costText.Get())
			text->UpdateText(engine::FormatGrouped(reviveCost->quantity));
		if(engine::Image* icon = costIcon.Get(); icon && reviveCost->currency)
			icon->SetSprite(reviveCost->currency->icon.sprite);
	}
	// Only a known price matters here. The number of revives left does not switch the button off;
	// the rules answer that at the tap.
	if(engine::Button* button = reviveButton.Get())
		button->SetInteractable(reviveCost.has_value());
	if(engine::UISystem* ui = engine::UISystem::Current())
		ui->ForceRebuild(engine::RectTransform::Of(GetObject()));
}



void PopupTeamDefeated::ReviveTeam()
{
	GameController* game = GameController::instance.Get();
	// Taken from the game at the moment of the tap, not from the stageAttempt field, which is a
	// plain pointer kept since the last fill.
	StageAttempt* run = game ? game->stageAttempt.get() : nullptr;
	if(!run || !reviveCost)
		return;
	// The shown price is not passed on: the rules get just the game and the run, and nothing is
	// charged in this method.
	switch(CampaignRules::ReviveTeam(*game, *run)) {
		// The popup stays open and unchanged, so the player can still leave.
		case CampaignRules::Revive::Refused:
			return;
		case CampaignRules::Revive::NotEnoughCurrency:
			// Out of the way at once, for the way to get more.
			GetObject()->SetActive(false);
			// Raised after the popup is hidden, so whatever opens in answer is not covered by it.
			EventManager::NeedCurrency(reviveCost->currency);
			return;
		case CampaignRules::Revive::Revived:
			ClosePopup();
			return;
	}
}



// Hides the popup first so the confirmation is not shown together with it. Nothing about the run
// changes here, and without a Campaign the popup is just hidden.
void PopupTeamDefeated::QuitStage()
{
	GetObject()->SetActive(false);
	if(campaignInstance)
		campaignInstance->OpenQuitStagePopup();
}



// Creates the popup with its fixed words. The numbers, the price and its icon wait for Initialize,
// which must run before the popup is of use.
engine::Object* PopupTeamDefeated::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupTeamDefeated", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupTeamDefeated>();
	UIBuilder::AddPopupTweens(object);
	engine::RectTransform* window = UIBuilder::PopupWindow(object, {900.f, 700.f});
	engine::Object* column = window->GetObject();

	Line("Title", column, "campaign.defeated.title", 64.f, UIBuilder::darkText);
	UIBuilder::Paragraph("Body", column, UIBuilder::FindText("campaign.revive.body"), innerWidth, 42.f,
		UIBuilder::darkText);
	popup->revivesRemainingText = Line("RevivesLeft", column, "campaign.revive.left", 44.f, UIBuilder::darkText);
	popup->reviveTokensText = Line("ReviveTokens", column, "campaign.revive.tokens", 40.f, UIBuilder::darkText);

	// The row is filled exactly: 340 for leaving, 40 of spacing and 380 for reviving make 760.
	// Widening one button means narrowing another part.
	engine::RectTransform* buttons = UIBuilder::Rect("Buttons", column, {innerWidth, 150.f});
	// The group places its children in the order they are created, so the quit button has to be
	// made before the revive button to stand on the left.
	auto* row = buttons->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
	row->spacing = 40.f;
	row->childAlignment = engine::Alignment::Center;
	// Leaving on the left, the paid revive on the right with its price.
	engine::RectTransform* quit = UIBuilder::Rect("QuitButton", buttons->GetObject(), {340.f, 140.f});
	// Filled in by the Button call and used straight after it, so that call must keep both its
	// text and this pointer.
	LocaleObject* quitLabel = nullptr;
	UIBuilder::Button(quit, UIBuilder::secondaryButton, UIBuilder::FindText("campaign.defeated.leave"), &quitLabel)
		->AddListener([popup]() { popup->QuitStage(); });
	quitLabel->text->wrap = false;
	quitLabel->text->autoSize = true;
	// The size Button chose becomes the upper limit; a long translation can shrink from it but a
	// short one does not grow.
	quitLabel->text->maxSize = quitLabel->text->fontSize;
	quitLabel->text->minSize = 24.f;
	engine::RectTransform* revive = UIBuilder::Rect("ReviveButton", buttons->GetObject(), {380.f, 140.f});
	LocaleObject* reviveLabel = nullptr;
	popup->reviveButton = UIBuilder::Button(revive, UIBuilder::primaryButton, nullptr, &reviveLabel);
	popup->reviveButton->AddListener([popup]() { popup->ReviveTeam(); });
	// The button's own word above, the price below.
	engine::RectTransform* word = UIBuilder::Rect("Label", revive->GetObject(), {320.f, 60.f}, {0.5f, 0.f},
		{0.f, 14.f});
	LocaleObject* wordText = UIBuilder::Label("Text", word->GetObject(), UIBuilder::FindText("campaign.revive.button"),
		44.f, UIBuilder::lightText);
	wordText->text->wrap = false;
	wordText->text->autoSize = true;
	wordText->text->maxSize = 44.f;
	wordText->text->minSize = 24.f;
	// Anchored to the bottom edge and moved 14 up. The 56 wide icon and the 150 wide amount leave
	// 14 between them in the 220.
	engine::RectTransform* price = UIBuilder::Rect("Price", revive->GetObject(), {220.f, 56.f}, {0.5f, 1.f},
		{0.f, -14.f});
	popup->costIcon = UIBuilder::Picture(UIBuilder::Rect("Icon", price->GetObject(), {56.f, 56.f}, {0.f, 0.5f}), "");
	popup->costIcon->raycastTarget = false;
	engine::RectTransform* cost = UIBuilder::Rect("Cost", price->GetObject(), {150.f, 56.f}, {1.f, 0.5f});
	// Made without a locale entry because the price is a bare number, which Initialize writes
	// already grouped.
	popup->costText = UIBuilder::Label("Text", cost->GetObject(), nullptr, 42.f, UIBuilder::lightText,
		engine::Alignment::Left);
	return object;
}
