/*
 * Builds the tooltip of a loot container and fills it. Build stores the picture and the two labels
 * in handles, and Initialize writes the container's data through them. The layout is rebuilt last,
 * because its size depends on the texts just set.
 */
#include "game/campaign/DropRewardTooltip.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/model/Item.h"
#include "game/model/ItemType.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr float width = 820.f;
	constexpr float innerWidth = 720.f;
}



void DropRewardTooltip::Initialize(const DropReward* newDropReward)
{
	// A null container is stored too, while the texts and picture of the last one remain.
	dropReward = newDropReward;
	if(dropReward) {
		const Language* language = LocaleObject::CurrentLanguage();
		// A container without an item type passes a null kind to both texts. Where the text
		// handler returns no value, the label is set to an empty string.
		const LocaleText* kind = dropReward->itemType ? dropReward->itemType->singularName : nullptr;
		if(LocaleObject* name = nameText.Get())
			name->UpdateText(TextHandler::UpdateSingleString(language, dropReward->itemName, kind)
				.value_or(std::string()));
		if(LocaleObject* description = descText.Get())
			description->UpdateText(TextHandler::UpdateSingleString(language, dropReward->itemDescription, kind)
				.value_or(std::string()));
		if(engine::Image* picture = icon.Get())
			picture->SetSprite(dropReward->icon.sprite);
	}
	if(engine::UISystem* ui = engine::UISystem::Current())
		ui->ForceRebuild(engine::RectTransform::Of(GetObject()));
}



engine::Object* DropRewardTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("DropRewardTooltip", parent, {width, 400.f});
	engine::Object* object = root->GetObject();
	auto* tooltip = object->AddComponent<DropRewardTooltip>();
	UIBuilder::TooltipFrame(root, tooltip, 16.f);
	const UIBuilder::IconHeader header = UIBuilder::TooltipHeader(object, innerWidth, 180.f);
	tooltip->icon = header.picture;
	// The shared header brings a frame, which is switched off here for containers.
	header.frame->GetObject()->SetActive(false);
	engine::RectTransform* name = UIBuilder::Rect("Name", header.header->GetObject(), {header.textWidth, 120.f},
		{0.f, 0.5f}, {header.textLeft, 0.f});
	tooltip->nameText = UIBuilder::Label("Text", name->GetObject(), nullptr, 54.f, UIBuilder::lightText,
		engine::Alignment::Left);
	tooltip->descText = UIBuilder::Paragraph("Description", object, nullptr, innerWidth, 40.f, UIBuilder::lightText);
	return object;
}
