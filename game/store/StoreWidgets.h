// Small helpers the store's screens and popups share: showing and hiding a
// part, writing a filled template into a text, and the parts they are built
// from.
#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Types.h"

#include <optional>
#include <string>

namespace engine {
class Button;
class Image;
class Object;
}
class LocaleObject;
class Popup;
class LocaleText;
class Language;

namespace StoreWidgets {

// Activate or deactivate a part; nothing without one.
void Show(const engine::Handle<engine::Object>& part, bool shown);
void Show(engine::Object* part, bool shown);
// Write a finished text into a label, when both are there.
void Write(LocaleObject* label, const std::optional<std::string>& text);
// The label's template with one number in it, grouped "#,0" or shortened
// with K, M and B.
void WriteNumber(LocaleObject* label, int value);
void WriteAmount(LocaleObject* label, int value);
// The language the texts are shown in.
const Language* CurrentLanguage();

// A labelled button whose look follows whether it can be used.
void SetUsable(engine::Button* button, bool usable, const char* usableSprite);

// A popup's window centred on its object: the frame, a title and a close
// button that closes the popup; gives the window.
engine::Object* TitledWindow(engine::Object* object, engine::Vec2 size, const char* titleId, Popup* popup);

// A picture that takes no taps.
engine::Image* Icon(const std::string& name, engine::Object* parent, engine::Vec2 size, engine::Vec2 anchor,
	engine::Vec2 offset, const std::string& sprite = {});

} // namespace StoreWidgets
