// The few kinds of widget the battle screen and its popups are made of,
// built in code: a picture, a text, a button with a picture or a label, a
// dimmed popup panel that opens on real time (the battle is paused while
// it shows).
#pragma once

#include "engine/render/Types.h"

#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class Object;
class RectTransform;
class Text;
}

class BattleWidgets {
public:
	BattleWidgets() = delete;

	// A fixed-size widget at a point of its parent (anchors at the point).
	static engine::RectTransform* Place(const std::string& name, engine::Object* parent, engine::Vec2 anchor,
		engine::Vec2 position, engine::Vec2 size);
	static engine::Image* Picture(const std::string& name, engine::Object* parent, const std::filesystem::path& sprite,
		engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
	static engine::Text* Label(const std::string& name, engine::Object* parent, const std::string& text,
		float fontSize, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
	// A button drawn by a picture, with an optional label over it.
	static engine::Button* MakeButton(const std::string& name, engine::Object* parent,
		const std::filesystem::path& sprite, const std::string& label, engine::Vec2 anchor, engine::Vec2 position,
		engine::Vec2 size, std::function<void()> onClick);
	// A full-screen dim that blocks the battle beneath, and the popup's
	// frame on it; the frame's "open" tween runs on real time. Built hidden.
	static engine::Object* Popup(const std::string& name, engine::Object* parent,
		const std::filesystem::path& contentFolder, engine::Vec2 size);
	// Shows a popup built by Popup, playing its opening.
	static void Open(engine::Object* popup);

	// Restarts an object's tweens of an id.
	static void Restart(engine::Object* object, const char* id);
	// A design record's sprite in the content folder; empty for no sprite.
	static std::filesystem::path Sprite(const std::filesystem::path& folder, const std::string& sprite);
};
