// Small helpers the armory's widgets share: showing parts, colours of the
// design data, tweens by id within a widget and the look of a token price.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Types.h"
#include "game/model/ValueRecords.h"

#include <string>
#include <type_traits>

namespace engine {
class RectTransform;
}
class LocaleObject;

namespace ArmoryLook {

// The frame both armories are laid out in: the canvas width, the top bar,
// the run's hero cards under it and the buttons' height.
inline constexpr float width = 1080.f;
inline constexpr float topBarHeight = 220.f;
inline constexpr float cardWidth = 240.f;
inline constexpr float cardGap = 20.f;
inline constexpr float cardsTop = topBarHeight + 24.f;
inline constexpr float buttonHeight = 150.f;

// Show or hide an object, or the object of a widget, when it is there.
void Show(engine::Object* object, bool shown);
template <class T>
void Show(const engine::Handle<T>& part, bool shown);

// Restart the tweens of an id within an object.
void Restart(const char* id, engine::Object* within);

// The picture of the run's combat tokens.
std::string TokenSprite();

// A price in tokens: the token picture and the number beside it, as wide
// as the rectangle; gives the number's label.
LocaleObject* TokenPrice(engine::RectTransform* rect, float fontSize, engine::Color color);

// The run's tokens in a chip at the right of a top bar; gives the number's label.
LocaleObject* TokenChip(engine::Object* bar);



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

} // namespace ArmoryLook
