/*
 * Builds the tooltip's widgets and later fills them with the reward that the controller's globals
 * hold. Build stores handles to the icon and the quantity label on the new component, and
 * Inititialize writes through those handles, so filling has an effect only on a tooltip that was
 * built.
 */
#include "game/ui/AdWatchedTooltip.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

void AdWatchedTooltip::Inititialize()
{
	GameController* controller = GameController::instance.Get();
	if(!controller || !controller->globals || !controller->globals->watchAdReward.item)
		return;
	const Reward& reward = controller->globals->watchAdReward;
	// The label's own locale text serves as the pattern for the number. If no text comes back, the
	// label is left alone and the icon is still set.
	if(LocaleObject* quantity = quantityText.Get())
		if(auto text = TextHandler::UpdateStringSingleInt(controller->language, quantity->locale, reward.quantity))
			quantity->UpdateText(*text);
	if(engine::Image* icon = rewardIcon.Get())
		icon->SetSprite(reward.item->icon.sprite, 140, 140);
}



engine::Object* AdWatchedTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("AdWatchedTooltip", parent, {760.f, 360.f});
	engine::Object* object = root->GetObject();
	auto* tooltip = object->AddComponent<AdWatchedTooltip>();
	UIBuilder::AddPopupTweens(object);
	UIBuilder::Frame(root, UIBuilder::tooltipFrame, 40.f);
	// A tap on the tooltip itself closes it too.
	auto* button = object->AddComponent<engine::Button>();
	button->AddListener([tooltip]() { tooltip->CloseTooltip(); });

	engine::RectTransform* title = UIBuilder::Rect("Title", object, {680.f, 100.f}, {0.5f, 0.f}, {0.f, 40.f});
	UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("ads.watched"), 56.f, UIBuilder::goldText);
	// The icon and the quantity are placed by offsets of -90 and 90. Their half widths, 70 and
	// 110, add up to that distance of 180.
	engine::RectTransform* icon = UIBuilder::Rect("RewardIcon", object, {140.f, 140.f}, {0.5f, 1.f},
		{-90.f, -50.f});
	tooltip->rewardIcon = icon->GetObject()->AddComponent<engine::Image>();
	tooltip->rewardIcon->preserveAspect = true;
	// The icon takes no taps, so that they reach the button on the root.
	tooltip->rewardIcon->raycastTarget = false;
	engine::RectTransform* quantity = UIBuilder::Rect("Quantity", object, {220.f, 140.f}, {0.5f, 1.f},
		{90.f, -50.f});
	tooltip->quantityText = UIBuilder::Label("Text", quantity->GetObject(), UIBuilder::FindText("ads.reward"), 72.f,
		UIBuilder::lightText);
	return object;
}
