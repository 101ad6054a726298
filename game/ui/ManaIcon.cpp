#include "game/ui/ManaIcon.h"

#include "engine/ui/Image.h"

void ManaIcon::Initialize(ManaType manaType)
{
	engine::Image* icon = manaIcon.Get();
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
		case ManaType::Purple:
			icon->SetSprite(purpleMana);
			break;
		case ManaType::None:
			break;
	}
}
