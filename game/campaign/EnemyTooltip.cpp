/*
 * Builds the enemy tooltip as a column, a header with portrait and name above a wrapping
 * description, and fills it from an enemy. Build leaves handles to the parts that change, and
 * Initialize writes through them, then forces a layout pass. The root carries both the column and
 * the button that closes the tooltip, so the parts above it must let taps through.
 */
#include "game/campaign/EnemyTooltip.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/model/Ability.h"
#include "game/model/Adventurer.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/ManaIcon.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr float width = 820.f;
	constexpr float innerWidth = 720.f;
	constexpr float iconSide = 180.f;
}



void EnemyTooltip::Initialize(const EnemyUnit* newEnemyUnit)
{
	engine::Log::Info("EnemyTooltip Initialize");
	enemyUnit = newEnemyUnit;
	// Without an enemy the last texts and pictures stay, though enemyUnit is now null and the
	// layout is still rebuilt.
	if(enemyUnit) {
		if(LocaleObject* name = nameText.Get())
			name->UpdateText(enemyUnit->characterName);
		if(LocaleObject* description = descText.Get())
			description->UpdateText(enemyUnit->characterDescription);
		if(engine::Image* image = icon.Get())
			image->SetSprite(enemyUnit->icon.sprite);
		// The badge takes its colour from the enemy's ability, unlike EnemyEntry, which reads the
		// enemy's own manaType. An enemy without an ability gets ManaType::None.
		if(ManaIcon* mana = manaIcon.Get())
			mana->Initialize(enemyUnit->ability ? enemyUnit->ability->manaType : ManaType::None);
	}
	// The column takes the new texts' heights now, not a frame later.
	if(engine::UISystem* ui = engine::UISystem::Current())
		ui->ForceRebuild(engine::RectTransform::Of(GetObject()));
}



engine::Object* EnemyTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("EnemyTooltip", parent, {width, 400.f});
	engine::Object* object = root->GetObject();
	auto* tooltip = object->AddComponent<EnemyTooltip>();
	UIBuilder::AddPopupTweens(object);
	UIBuilder::Frame(root, UIBuilder::tooltipFrame, 40.f);
	// A tap on the tooltip itself closes it too.
	auto* button = object->AddComponent<engine::Button>();
	// The raw pointer is fine to capture because the button and the tooltip are components of the
	// same object.
	button->AddListener([tooltip]() { tooltip->CloseTooltip(); });
	auto* column = object->AddComponent<engine::VerticalLayoutGroup>();
	// The side paddings of 50 and 50 take the 820 width down to the 720 of innerWidth, so these
	// values have to change together.
	column->padding = {50.f, 50.f, 40.f, 40.f};
	column->spacing = 20.f;
	column->controlChildWidth = true;
	column->controlChildHeight = true;
	column->expandChildWidth = true;
	// The fitter sizes the root from the column, so the 400 given at its creation is only a
	// starting height.
	object->AddComponent<engine::ContentSizeFitter>();

	// The portrait with its mana badge beside the name.
	engine::RectTransform* header = UIBuilder::Rect("Header", object, {innerWidth, iconSide});
	engine::RectTransform* iconRect = UIBuilder::Rect("Icon", header->GetObject(), {iconSide, iconSide}, {0.f, 0.5f});
	UIBuilder::Picture(UIBuilder::Fill("Frame", iconRect->GetObject()), "art/frames/common.svg", false)
		->raycastTarget = false;
	tooltip->icon = UIBuilder::Picture(UIBuilder::Fill("Picture", iconRect->GetObject(), 16.f), "");
	// Raycasts are off here, on the frame and on the description, so that a tap reaches the button
	// on the root.
	tooltip->icon->raycastTarget = false;
	tooltip->manaIcon = ManaIcon::Build(iconRect->GetObject(), 64.f, {1.f, 0.f}, {14.f, -14.f});
	// The name starts 40 past the portrait, at 180 + 40 = 220, and gets the remaining 720 - 220 =
	// 500 of the width.
	const float textLeft = iconSide + 40.f;
	engine::RectTransform* name = UIBuilder::Rect("Name", header->GetObject(), {innerWidth - textLeft, iconSide},
		{0.f, 0.5f}, {textLeft, 0.f});
	tooltip->nameText = UIBuilder::Label("Text", name->GetObject(), nullptr, 56.f, UIBuilder::goldText,
		engine::Alignment::Left);

	// The description wraps and the column takes its height.
	engine::RectTransform* description = UIBuilder::Rect("Description", object, {innerWidth, 60.f});
	auto* text = description->GetObject()->AddComponent<engine::Text>();
	text->fontSize = 40.f;
	text->color = UIBuilder::lightText;
	text->alignment = engine::Alignment::TopLeft;
	text->raycastTarget = false;
	auto* label = description->GetObject()->AddComponent<LocaleObject>();
	// Both text handles of the label point to the one Text made above, so whichever of them it
	// writes to, the description shows it.
	label->text = text;
	label->otherText = text;
	label->ignoreAutoSize = true;
	tooltip->descText = label;
	return object;
}
