/*
 * Fills and builds a popup that explains one trait, with an icon taken from the stage's background
 * art. Build creates the widgets once and keeps handles to the label and the picture in the
 * component; Initialize later writes into those handles, so a tooltip has to be built before
 * filling it shows anything. A tap goes through EventManager instead of hiding the object
 * directly.
 */
#include "game/combat/view/ConditionTooltip.h"

#include "game/model/Stage.h"
#include "game/model/Trait.h"
#include "game/ui/LocaleObject.h"
#include "game/model/EventManager.h"
#include "game/ui/UIBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void ConditionTooltip::Initialize(const Trait* newCondition, const Stage* stage)
{
	condition = newCondition;
	// The field is already overwritten here, so a null condition clears it while the old text and
	// icon stay.
	if(!condition)
		return;
	if(LocaleObject* desc = descText.Get())
		desc->UpdateText(condition->traitDescription);
	const BackgroundArt* art = stage && stage->stageBackground ? stage->stageBackground->backgroundArt : nullptr;
	const std::string sprite = art ? art->conditionIcon.sprite : std::string();
	if(engine::Image* image = conditionIcon.Get())
	{
		// Set both ways, so an icon hidden for one stage comes back for the next that has a
		// sprite.
		image->GetObject()->SetActive(!sprite.empty());
		if(!sprite.empty())
			image->SetSprite(sprite, 120, 120);
	}
}

engine::Object* ConditionTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("ConditionTooltip", parent, {760.f, 300.f});
	engine::Object* object = root->GetObject();
	auto* tooltip = object->AddComponent<ConditionTooltip>();
	UIBuilder::AddPopupTweens(object);
	UIBuilder::Frame(root, UIBuilder::tooltipFrame, 40.f);
	auto* button = object->AddComponent<engine::Button>();
	// A tap on the tooltip closes it the way the closer behind it does, so
	// the screen base takes its closer down too.
	button->AddListener([]() { EventManager::CloseTooltip(); });

	// The boxes' left edges are at their offsets.
	engine::RectTransform* icon = UIBuilder::Rect("ConditionIcon", object, {120.f, 120.f}, {0.f, 0.5f}, {44.f, 0.f});
	tooltip->conditionIcon = UIBuilder::Picture(icon, "");
	tooltip->conditionIcon->raycastTarget = false;
	// The icon ends at 44 + 120 = 164, which leaves a gap of 30 before the text; the text ends at
	// 194 + 526 = 720, 40 short of the frame's 760.
	engine::RectTransform* desc = UIBuilder::Rect("Description", object, {526.f, 240.f}, {0.f, 0.5f}, {194.f, 0.f});
	tooltip->descText = UIBuilder::Label("Text", desc->GetObject(), nullptr, 40.f, UIBuilder::lightText,
		engine::Alignment::Left);
	return object;
}
