/*
 * Shows what a reward card pays: its first reward, the payouts left and, if the player's VIP level
 * grants one for this card, a bonus row. Build makes every part once, with the bonus row hidden
 * and a fixed number of tiles in the pool. Initialize fills the parts from the card, the
 * controller's tracker and the VIP level, then sizes the window to the presence of a bonus. It can
 * run again for another card because it returns the tiles to the pool first.
 */
#include "game/economy/PopupRewardCardRewards.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/DailyPopupParts.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/GameController.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <vector>

namespace {
	constexpr float bonusSide = 120.f;
	// The full height, bonus included. Without one the window is 1080 - 260 = 820 high, which is
	// also where the bonus row ends when shown: 580 + 240.
	constexpr float windowHeight = 1080.f;
	// The part of the window the VIP bonus takes.
	constexpr float bonusHeight = 260.f;

}



void PopupRewardCardRewards::Initialize(const RewardCard* newRewardCard)
{
	rewardCard = newRewardCard;
	// Done before the early return, so no bonus tile of an earlier card stays in use even when
	// there is no card or controller.
	itemEntries.ResetObjects();
	const GameController* controller = GameController::instance.Get();
	if(!rewardCard || !controller)
		return;
	const Language* language = controller->language;
	// The name comes from the card, which is why its label is built without a text. A missing
	// translation leaves it empty.
	if(LocaleObject* name = nameText.Get())
		name->UpdateText(TextHandler::GetLocaleString(language, rewardCard->cardName).value_or(std::string()));
	// Just the first reward has a place in the window; further ones in the card's list are not
	// shown here. A card without rewards leaves the icon and quantity as they were.
	if(!rewardCard->rewards.empty()) {
		const Reward& reward = rewardCard->rewards.front();
		if(engine::Image* icon = rewardIcon.Get(); icon && reward.item)
			icon->SetSprite(reward.item->icon.sprite, 200, 200);
		if(LocaleObject* quantity = rewardQuantityText.Get())
			if(auto text = TextHandler::UpdateStringSingleInt(language, quantity->locale, reward.quantity))
				quantity->UpdateText(*text);
	}
	const std::shared_ptr<RewardCardTracker> tracker = controller->GetRewardCardTracker(rewardCard);
	// A card with no tracker counts as 0 payouts left.
	if(LocaleObject* days = daysRemainingText.Get())
		if(auto text = TextHandler::UpdateStringSingleInt(language, days->locale, tracker ? tracker->RewardsLeft() : 0))
			days->UpdateText(*text);

	// The bonus of this card, the one the payout was granted. Its row is shown
	// before it is filled, so that its texts keep what they are given.
	std::vector<Reward> bonusRewards;
	// Cards are matched by address, so the bonus must point to the same record as the one passed
	// in. Several bonuses for one card are joined in their listed order.
	if(controller->vipLevel)
		for(const RewardCardBonus& bonus : controller->vipLevel->rewardCardBonuses)
			if(bonus.rewardCard == rewardCard)
				bonusRewards.insert(bonusRewards.end(), bonus.rewards.begin(), bonus.rewards.end());
	const bool bonusShown = !bonusRewards.empty();
	if(engine::Object* bonuses = vipRewardsTransform.Get()) {
		// The row's parent must stay the window itself, since the parent is what gets resized
		// below.
		bonuses->SetActive(bonusShown);
		// Without a bonus the window closes up over its place.
		if(engine::RectTransform* window = engine::RectTransform::Of(bonuses->Parent()))
			window->sizeDelta.y = bonusShown ? windowHeight : windowHeight - bonusHeight;
	}
	// Stops at the first reward that finds no free tile, so at most bonusSlots rewards appear.
	for(const Reward& reward : bonusRewards)
		if(!DailyPopupParts::ShowReward(itemEntries, reward))
			break;
}



engine::Object* PopupRewardCardRewards::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupRewardCardRewards", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupRewardCardRewards>();
	UIBuilder::AddPopupTweens(object);

	engine::RectTransform* window = UIBuilder::Rect("Window", object, {860.f, windowHeight});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::Object* inside = window->GetObject();
	engine::RectTransform* name = UIBuilder::Rect("Name", inside, {700.f, 110.f}, {0.5f, 0.f}, {0.f, 50.f});
	// The card's name varies in length, so the text may shrink from 60 to 32 to stay in its box.
	popup->nameText = DailyPopupParts::Fitting(UIBuilder::Label("Text", name->GetObject(), nullptr, 60.f,
		UIBuilder::darkText), 32.f);

	engine::RectTransform* rewardBack = UIBuilder::Rect("Reward", inside, {560.f, 260.f}, {0.5f, 0.f}, {0.f, 190.f});
	UIBuilder::Frame(rewardBack, UIBuilder::panel, 40.f);
	engine::RectTransform* icon = UIBuilder::Rect("RewardIcon", rewardBack->GetObject(), {180.f, 180.f}, {0.f, 0.5f},
		{50.f, 0.f});
	popup->rewardIcon = icon->GetObject()->AddComponent<engine::Image>();
	popup->rewardIcon->preserveAspect = true;
	popup->rewardIcon->raycastTarget = false;
	engine::RectTransform* quantity = UIBuilder::Rect("RewardQuantity", rewardBack->GetObject(), {280.f, 150.f},
		{1.f, 0.5f}, {-40.f, 0.f});
	popup->rewardQuantityText = DailyPopupParts::Fitting(UIBuilder::Label("Text", quantity->GetObject(),
		UIBuilder::FindText("ads.reward"), 80.f, UIBuilder::goldText), 40.f);

	engine::RectTransform* days = UIBuilder::Rect("DaysRemaining", inside, {740.f, 80.f}, {0.5f, 0.f}, {0.f, 480.f});
	popup->daysRemainingText = DailyPopupParts::Fitting(UIBuilder::Label("Text", days->GetObject(),
		UIBuilder::FindText("card.days_left"), 44.f, UIBuilder::darkText), 28.f);

	engine::RectTransform* vip = UIBuilder::Rect("VipRewards", inside, {740.f, 240.f}, {0.5f, 0.f}, {0.f, 580.f});
	popup->vipRewardsTransform = vip->GetObject();
	engine::RectTransform* vipTitle = UIBuilder::Rect("Title", vip->GetObject(), {740.f, 60.f}, {0.5f, 0.f});
	DailyPopupParts::Fitting(UIBuilder::Label("Text", vipTitle->GetObject(), UIBuilder::FindText("card.vip_bonus"), 40.f,
		UIBuilder::darkText), 26.f);
	engine::RectTransform* row = UIBuilder::Rect("Entries", vip->GetObject(), {740.f, bonusSide}, {0.5f, 0.f},
		{0.f, 80.f});
	// Tiles are centred as a group, so a short bonus sits in the middle. Five tiles of 120 with
	// gaps of 20 take 680 of the 740 width; a sixth would need 820.
	auto* layout = row->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
	layout->spacing = 20.f;
	layout->childAlignment = engine::Alignment::Center;
	for(int i = 0; i < bonusSlots; ++i)
		popup->itemEntries.Add(DailyPopupParts::RewardTile(row->GetObject(), "Bonus" + std::to_string(i + 1), bonusSide));
	// Hidden until Initialize finds a bonus.
	vip->GetObject()->SetActive(false);

	// Anchored to the window's bottom edge, so the button moves with it when the window closes up;
	// the parts above are placed from the top.
	engine::RectTransform* ok = UIBuilder::Rect("PayoutOkButton", inside, {420.f, 150.f}, {0.5f, 1.f}, {0.f, -60.f});
	UIBuilder::Button(ok, UIBuilder::primaryButton, UIBuilder::FindText("button.ok"))->AddListener([popup]() {
		popup->ClosePopup();
	});
	return object;
}
