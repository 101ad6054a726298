/*
 * Builds one calendar cell and refills it for whichever day it is given. Build makes the
 * highlight, card, day label and item tile once and keeps handles to the parts that change;
 * Initialize and ShowCurrent then update those parts in place, so a pooled cell can serve another
 * day. Initialize does not touch the highlight, so code that refills a cell must call ShowCurrent
 * as well.
 */
#include "game/economy/DailyRewardEntry.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/items/ItemEntry.h"
#include "game/model/GameController.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

void DailyRewardEntry::Initialize(const Reward* newReward, bool newCollected, int newDay)
{
	// The reward is copied, so the cell does not depend on the caller's record afterwards. Null
	// empties it, and the item entry is then hidden.
	reward = newReward ? std::optional<Reward>(*newReward) : std::nullopt;
	day = newDay;
	collected = newCollected;
	const GameController* controller = GameController::instance.Get();
	if(ItemEntry* entry = itemEntry.Get()) {
		const bool shown = reward && reward->item;
		entry->GetObject()->SetActive(shown);
		if(shown)
			entry->Initialize(*reward);
		entry->ShowCheck(collected);
	}
	// The label's locale is read as the pattern on each fill, so a cell can be numbered again.
	// Without a controller the old text stays.
	if(LocaleObject* text = dayText.Get(); text && controller)
		if(auto shown = TextHandler::UpdateStringSingleInt(controller->language, text->locale, day))
			text->UpdateText(*shown);
}



void DailyRewardEntry::ShowCurrent(bool current)
{
	if(engine::Object* frame = currentFrame.Get(); frame && frame->ActiveSelf() != current)
		frame->SetActive(current);
}



DailyRewardEntry* DailyRewardEntry::Build(engine::Object* parent, engine::Vec2 size)
{
	engine::RectTransform* root = UIBuilder::Rect("DailyRewardEntry", parent, size, {0.f, 0.f});
	engine::Object* object = root->GetObject();
	auto* entry = object->AddComponent<DailyRewardEntry>();
	// The day to claim glows around its card.
	engine::RectTransform* current = UIBuilder::Fill("Current", object, -10.f);
	UIBuilder::Frame(current, UIBuilder::primaryButton, 30.f)->raycastTarget = false;
	entry->currentFrame = current->GetObject();
	current->GetObject()->SetActive(false);
	UIBuilder::Frame(UIBuilder::Fill("Card", object), UIBuilder::listRow, 26.f)->raycastTarget = false;

	engine::RectTransform* day = UIBuilder::Rect("DayText", object, {size.x - 16.f, 44.f}, {0.5f, 0.f}, {0.f, 8.f});
	entry->dayText = UIBuilder::Label("Text", day->GetObject(), UIBuilder::FindText("rewards.day"), 30.f,
		UIBuilder::darkText);
	if(auto* text = entry->dayText->GetObject()->GetComponent<engine::Text>()) {
		text->wrap = false;
		text->autoSize = true;
		// The label's own 30 is the upper bound, so fitting can shrink the text to 24 but not
		// enlarge it.
		text->maxSize = text->fontSize;
		text->minSize = 24.f;
	}
	ItemEntry::Parts parts;
	parts.check = true;
	// The largest square that leaves 30 across and 58 down for the day's line: a cell of 160 by
	// 180 gives min(130, 122) = 122.
	const float side = std::min(size.x - 30.f, size.y - 58.f);
	// On a dark tile, where its light quantity reads.
	engine::RectTransform* slot = UIBuilder::Rect("Slot", object, {side, side}, {0.5f, 1.f}, {0.f, -10.f});
	UIBuilder::Frame(slot, UIBuilder::panel, 22.f)->raycastTarget = false;
	entry->itemEntry = ItemEntry::Build(slot->GetObject(), side, parts);
	return entry;
}
