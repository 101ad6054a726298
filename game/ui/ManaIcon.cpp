/*
 * Builds a badge of two stacked images and swaps their sprites by mana type. Build stores the art
 * paths in the component and leaves both images disabled. Initialize then switches the pair on or
 * off together and picks the sprites from those stored paths.
 */
#include "game/ui/ManaIcon.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIBuilder.h"

void ManaIcon::Initialize(ManaType manaType)
{
	engine::Image* icon = manaIcon.Get();
	// Both images are needed: if either handle is empty the call changes nothing, so the badge is
	// not left half updated.
	engine::Image* background = manaBg.Get();
	if(!icon || !background)
		return;
	const bool shown = manaType != ManaType::None;
	icon->SetEnabled(shown);
	background->SetEnabled(shown);
	switch(manaType) {
		case ManaType::Blue:
			icon->SetSprite(blueMana);
			background->SetSprite(blueBg);
			break;
		case ManaType::Red:
			icon->SetSprite(redMana);
			background->SetSprite(redBg);
			break;
		case ManaType::All:
			icon->SetSprite(redBlueMana);
			background->SetSprite(redBlueBg);
			break;
		// The background keeps the sprite it already has, which is the frame from Build or the one
		// set by the last type shown.
		case ManaType::Purple:
			icon->SetSprite(purpleMana);
			break;
		case ManaType::None:
			break;
	}
}



ManaIcon* ManaIcon::Build(engine::Object* parent, float side, engine::Vec2 anchor, engine::Vec2 offset)
{
	engine::RectTransform* rect = UIBuilder::Rect("ManaIcon", parent, {side, side}, anchor, offset);
	auto* badge = rect->GetObject()->AddComponent<ManaIcon>();
	// The die faces of each colour over the battle's mana frame; gold pays
	// either colour, so it stands for both.
	badge->blueMana = "art/dice/blue_mana.svg";
	badge->redMana = "art/dice/red_mana.svg";
	badge->redBlueMana = "art/dice/gold_mana.svg";
	badge->purpleMana = "art/dice/gold_mana.svg";
	badge->blueBg = "art/battle/mana_frame.svg";
	badge->redBg = "art/battle/mana_frame.svg";
	badge->redBlueBg = "art/battle/mana_frame.svg";
	badge->manaBg = UIBuilder::Picture(UIBuilder::Fill("Background", rect->GetObject()), badge->blueBg);
	badge->manaBg->raycastTarget = false;
	// The margin grows with the badge: a side of 100 gives 14.
	badge->manaIcon = UIBuilder::Picture(UIBuilder::Fill("Icon", rect->GetObject(), side * 0.14f), badge->blueMana);
	badge->manaIcon->raycastTarget = false;
	badge->manaBg->SetEnabled(false);
	badge->manaIcon->SetEnabled(false);
	return badge;
}
