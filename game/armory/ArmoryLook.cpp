/*
 * Holds the helpers that the armory widgets use to toggle parts, restart tweens and draw token
 * amounts. TokenChip builds its frame and passes an inner rectangle to TokenPrice, which takes its
 * picture from TokenSprite and returns the label for the caller to update.
 */
#include "game/armory/ArmoryLook.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace ArmoryLook {

void Show(engine::Object* object, bool shown)
{
	// A null object is ignored, and an object already in the wanted state is not set again.
	if(object && object->ActiveSelf() != shown)
		object->SetActive(shown);
}



void Restart(const char* id, engine::Object* within)
{
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current(); tweens && within)
		tweens->Restart(id, within);
}



std::string TokenSprite()
{
	const GameController* game = GameController::instance.Get();
	// Each link is tested in turn; if one is missing or the sprite path is empty, the fixed path
	// below is used.
	if(game && game->globals && game->globals->combatTokens && !game->globals->combatTokens->icon.sprite.empty())
		return game->globals->combatTokens->icon.sprite;
	return "art/currencies/combat_tokens.svg";
}



LocaleObject* TokenPrice(engine::RectTransform* rect, float fontSize, engine::Color color)
{
	const float side = rect->sizeDelta.y;
	UIBuilder::Picture(UIBuilder::Rect("TokenIcon", rect->GetObject(), {side, side}, {0.f, 0.5f}), TokenSprite())
		->raycastTarget = false;
	// The number gets the width left after a square icon and a gap of 8. The chip's 264 by 96
	// rectangle gives an icon of 96 and a number width of 160.
	engine::RectTransform* value = UIBuilder::Rect("Value", rect->GetObject(), {rect->sizeDelta.x - side - 8.f, side},
		{1.f, 0.5f});
	return UIBuilder::OneLine(UIBuilder::Label("Text", value->GetObject(), UIBuilder::FindText("home.amount"), fontSize, color,
		engine::Alignment::Left));
}



LocaleObject* TokenChip(engine::Object* bar)
{
	engine::RectTransform* chip = UIBuilder::Rect("Tokens", bar, {300.f, 110.f}, {1.f, 0.5f}, {-40.f, 0.f});
	UIBuilder::Frame(chip, "art/ui/currency_chip.svg", 44.f)->raycastTarget = false;
	return TokenPrice(UIBuilder::Rect("Amount", chip->GetObject(), {264.f, 96.f}), 56.f, UIBuilder::lightText);
}

} // namespace ArmoryLook
