// Small helpers the armory's widgets share: showing parts, colours of the
// design data, tweens by id within a widget and the look of a token price.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Types.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "game/model/ValueRecords.h"
#include "game/ui/LocaleObject.h"

#include <string>

namespace engine {
class Image;
class RectTransform;
}

namespace ArmoryLook {

inline void Show(engine::Object* object, bool shown)
{
	if(object && object->ActiveSelf() != shown)
		object->SetActive(shown);
}

template <class T>
void Show(const engine::Handle<T>& part, bool shown)
{
	if(T* target = part.Get()) {
		if constexpr(std::is_same_v<T, engine::Object>)
			Show(target, shown);
		else
			Show(target->GetObject(), shown);
	}
}

inline engine::Color ToColor(const Color& color)
{
	return {color.r, color.g, color.b, color.a};
}

inline void Restart(const char* id, engine::Object* within)
{
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current(); tweens && within)
		tweens->Restart(id, within);
}

// A label that stays on one line and shrinks to fit its box.
inline LocaleObject* OneLine(LocaleObject* label, float minSize = 18.f)
{
	if(auto* text = label->GetObject()->GetComponent<engine::Text>()) {
		text->wrap = false;
		text->autoSize = true;
		text->maxSize = text->fontSize;
		text->minSize = minSize;
	}
	return label;
}

// The picture of the run's combat tokens.
std::string TokenSprite();

// A price in tokens: the token picture and the number beside it, as wide
// as the rectangle; gives the number's label.
LocaleObject* TokenPrice(engine::RectTransform* rect, float fontSize, engine::Color color);

} // namespace ArmoryLook
