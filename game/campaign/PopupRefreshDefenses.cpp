/*
 * Builds the popup for a paid defense refresh, fills it and answers its button. Build lays out the
 * rows once and keeps handles to the parts that change; Initialize then writes the current game
 * state into them, so it has to run after Build and again whenever the count, the price or the VIP
 * level may have changed. Each text is made from its label's own locale entry, which Build
 * assigns. A tap goes to RefreshDefenses, which reads the game again instead of relying on what
 * was drawn, then either hides the popup and asks for currency or raises the refresh event and
 * closes.
 */
#include "game/campaign/PopupRefreshDefenses.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

namespace {
	constexpr float innerWidth = 760.f;

	// Adds a one-line text row to a column. The row is half as high again as the text, so size 44
	// gives a row 66 high; a translation too wide for the row shrinks towards 24 instead of
	// wrapping into the next one.
	LocaleObject* Line(const std::string& name, engine::Object* parent, const LocaleText* text, float size)
	{
		engine::RectTransform* rect = UIBuilder::Rect(name, parent, {innerWidth, size * 1.5f});
		LocaleObject* label = UIBuilder::Label("Text", rect->GetObject(), text, size, UIBuilder::darkText);
		label->text->autoSize = true;
		label->text->wrap = false;
		label->text->maxSize = size;
		label->text->minSize = 24.f;
		return label;
	}
}



// Without a game or its globals nothing is touched, and the popup keeps what it showed before.
void PopupRefreshDefenses::Initialize()
{
	const GameController* game = GameController::instance.Get();
	if(!game || !game->globals)
		return;
	const Language* language = LocaleObject::CurrentLanguage();
	// Without a VIP level the maximum reads as 0, and a negative maximum is raised to 0.
	const int most = game->vipLevel ? std::max(game->vipLevel->maxDefenseRefreshes, 0) : 0;
	const int left = game->DefenseRefreshesLeft();
	// A text that cannot be formatted becomes empty, so no old number stays beside new ones.
	if(LocaleObject* text = refreshesLeftText.Get())
		text->UpdateText(TextHandler::UpdateStringDoubleInt(language, text->locale, left, most).value_or(std::string()));
	const Cost& price = game->globals->defenseRefreshCost;
	if(LocaleObject* text = refreshCostText.Get())
		text->UpdateText(TextHandler::UpdateCurrencyString(language, text->locale, price.quantity)
			.value_or(std::string()));
	if(engine::Image* icon = refreshCostIcon.Get(); icon && price.currency)
		icon->SetSprite(price.currency->icon.sprite);
	// The line is hidden, not left blank, when the VIP level has no name to put in it.
	if(LocaleObject* text = vipText.Get()) {
		text->GetObject()->SetActive(game->vipLevel && game->vipLevel->vipName);
		if(game->vipLevel && game->vipLevel->vipName)
			text->UpdateText(TextHandler::UpdateSingleString(language, text->locale, game->vipLevel->vipName)
				.value_or(std::string()));
	}
	// The button follows the count alone. A price the player cannot pay leaves it on, because the
	// tap is what leads to getting more currency.
	if(engine::Button* button = refreshButton.Get())
		button->SetInteractable(left > 0);
	// Comes last: the new texts and the shown or hidden VIP line can change the layout.
	if(engine::UISystem* ui = engine::UISystem::Current())
		ui->ForceRebuild(engine::RectTransform::Of(GetObject()));
}



void PopupRefreshDefenses::RefreshDefenses()
{
	// The state is tested again here because it may have changed since Initialize set the button.
	GameController* game = GameController::instance.Get();
	if(!game || !game->globals || game->DefenseRefreshesLeft() <= 0)
		return;
	const Cost& price = game->globals->defenseRefreshCost;
	// Tested before the event is raised, so a player who is short of currency never starts a
	// refresh. The popup is only switched off on this path, not closed through ClosePopup.
	if(!game->CheckCurrencyCost(price)) {
		GetObject()->SetActive(false);
		EventManager::NeedCurrency(price.currency);
		return;
	}
	// The Campaign asks the game for the refresh, which pays for it: the
	// popup pays nothing itself, so the player is charged once.
	EventManager::RefreshDefenses();
	ClosePopup();
}



// Makes the whole tree but puts no game values in it. The component is added before the buttons
// because their listeners capture its pointer.
engine::Object* PopupRefreshDefenses::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupRefreshDefenses", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupRefreshDefenses>();
	UIBuilder::AddPopupTweens(object);
	engine::RectTransform* window = UIBuilder::PopupWindow(object, {900.f, 700.f});
	engine::Object* column = window->GetObject();

	engine::RectTransform* titleRow = UIBuilder::Rect("TitleRow", column, {innerWidth, 100.f});
	LocaleObject* title = UIBuilder::Label("Title", titleRow->GetObject(), UIBuilder::FindText("campaign.refresh.title"),
		60.f, UIBuilder::darkText);
	title->text->autoSize = true;
	title->text->wrap = false;
	title->text->maxSize = 60.f;
	title->text->minSize = 28.f;
	// Placed from the row's top right corner, 70 to the right and 90 up; 70 is half of the 140
	// that a 900 wide window has beyond a 760 wide row.
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", titleRow->GetObject(), {120.f, 120.f}, {1.f, 0.f},
		{70.f, -90.f});
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});
	UIBuilder::Paragraph("Body", column, UIBuilder::FindText("campaign.refresh.body"), innerWidth, 42.f,
		UIBuilder::darkText);
	popup->refreshesLeftText = Line("RefreshesLeft", column, UIBuilder::FindText("campaign.refresh.left"), 44.f);
	popup->vipText = Line("Vip", column, UIBuilder::FindText("campaign.refresh.vip"), 40.f);

	engine::RectTransform* buttons = UIBuilder::Rect("Buttons", column, {innerWidth, 150.f});
	engine::RectTransform* refresh = UIBuilder::Rect("RefreshButton", buttons->GetObject(), {380.f, 140.f});
	popup->refreshButton = UIBuilder::Button(refresh, UIBuilder::primaryButton, nullptr);
	popup->refreshButton->AddListener([popup]() { popup->RefreshDefenses(); });
	// The 240 holds the 70 wide icon at its left edge and the 160 wide amount at its right, which
	// leaves 10 between them.
	engine::RectTransform* price = UIBuilder::Rect("Price", refresh->GetObject(), {240.f, 70.f});
	popup->refreshCostIcon = UIBuilder::Picture(UIBuilder::Rect("Icon", price->GetObject(), {70.f, 70.f}, {0.f, 0.5f}),
		"");
	// Keeps the icon from catching the tap meant for the button under it.
	popup->refreshCostIcon->raycastTarget = false;
	engine::RectTransform* cost = UIBuilder::Rect("Cost", price->GetObject(), {160.f, 70.f}, {1.f, 0.5f});
	popup->refreshCostText = UIBuilder::Label("Text", cost->GetObject(), UIBuilder::FindText("home.amount"), 48.f,
		UIBuilder::lightText, engine::Alignment::Left);
	return object;
}
