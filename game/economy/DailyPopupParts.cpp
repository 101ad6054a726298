/*
 * Supplies the shared pieces of popups that show rewards and a countdown: the window with title,
 * close button and time label, the reward tiles, and the filling of both. Build returns the time
 * label, which the caller can hand to ShowTimeToRefresh whenever the countdown should be redrawn.
 * RewardTile makes the kind of tile that ShowReward takes from a pool and fills.
 */
#include "game/economy/DailyPopupParts.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/items/ItemEntry.h"
#include "game/model/GameController.h"
#include "game/model/ObjectPooler.h"
#include "game/model/TimeHandler.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/Popup.h"
#include "game/ui/UIBuilder.h"

LocaleObject* DailyPopupParts::Fitting(LocaleObject* label, float minSize)
{
	if(auto* text = label->GetObject()->GetComponent<engine::Text>()) {
		text->autoSize = true;
		// The present font size becomes the upper limit, so a text can shrink but not grow: the
		// title, made at 64 with a minimum of 36, stays between the two.
		text->maxSize = text->fontSize;
		text->minSize = minSize;
	}
	return label;
}



engine::Object* DailyPopupParts::RewardTile(engine::Object* parent, const std::string& name, float side)
{
	engine::RectTransform* tile = UIBuilder::Rect(name, parent, {side, side});
	UIBuilder::Frame(tile, UIBuilder::panel, 22.f)->raycastTarget = false;
	ItemEntry::Build(tile->GetObject(), side, ItemEntry::Parts{});
	return tile->GetObject();
}



bool DailyPopupParts::ShowReward(ObjectPooler& tiles, const Reward& reward)
{
	// False means that the pool gave no tile and the reward is not shown. A tile without an item
	// entry is still activated and counts as shown.
	engine::Object* tile = tiles.GetObject();
	if(!tile)
		return false;
	tile->SetActive(true);
	if(engine::Object* shown = tile->Find("ItemEntry"))
		if(auto* entry = shown->GetComponent<ItemEntry>())
			entry->Initialize(reward);
	return true;
}



DailyPopupParts::Window DailyPopupParts::Build(Popup* popup, engine::Object* object, engine::Vec2 size,
	const char* titleTextId, const char* timeName, const char* timeTextId)
{
	Window made;
	made.window = UIBuilder::Rect("Window", object, size);
	UIBuilder::Frame(made.window, UIBuilder::popupFrame);
	engine::Object* inside = made.window->GetObject();
	engine::RectTransform* title = UIBuilder::Rect("Title", inside, {size.x - 260.f, 110.f}, {0.5f, 0.f}, {0.f, 50.f});
	Fitting(UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText(titleTextId), 64.f, UIBuilder::darkText),
		36.f);
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", inside, {120.f, 120.f}, {1.f, 0.f}, {20.f, -20.f});
	// The listener holds the plain popup pointer, so the popup must live as long as its button.
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});
	engine::RectTransform* time = UIBuilder::Rect(timeName, inside, {size.x - 160.f, 64.f}, {0.5f, 0.f}, {0.f, 166.f});
	// The label is given its pattern here because ShowTimeToRefresh reads it back from the label's
	// locale.
	made.remainingTime = Fitting(UIBuilder::Label("Text", time->GetObject(), UIBuilder::FindText(timeTextId), 40.f,
		UIBuilder::darkText), 26.f);
	return made;
}



void DailyPopupParts::ShowTimeToRefresh(LocaleObject* text)
{
	const GameController* controller = GameController::instance.Get();
	if(!controller || !text)
		return;
	const float seconds = TimeHandler::GetTimeInSeconds(controller->TimeUntilNextRefresh());
	// At zero or below, or when no text can be made, the label keeps what it last showed.
	if(seconds > 0.f)
		if(auto shown = TextHandler::UpdateStringTime(controller->language, text->locale, seconds))
			text->UpdateText(*shown);
}
