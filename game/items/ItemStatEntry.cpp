/*
 * Fills and builds one row of stat text. Build makes the row with its label and leaves it
 * inactive, so the owner has to activate a row before its text can be seen.
 */
#include "game/items/ItemStatEntry.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr float lineHeight = 64.f;
	constexpr float fontSize = 42.f;
}



void ItemStatEntry::Initialize(const std::string& localeText)
{
	// Without a live label the text is dropped and nothing else changes.
	if(LocaleObject* line = text.Get())
		line->UpdateText(localeText);
}



engine::Object* ItemStatEntry::Build(engine::Object* parent, float width)
{
	engine::RectTransform* rect = UIBuilder::Rect("ItemStatEntry", parent, {width, lineHeight});
	engine::Object* object = rect->GetObject();
	auto* entry = object->AddComponent<ItemStatEntry>();
	entry->text = UIBuilder::Label("Text", object, nullptr, fontSize, UIBuilder::lightText, engine::Alignment::Left);
	object->SetActive(false);
	return object;
}
