/*
 * Builds the battle's widgets by stacking components on a placed rectangle: Place sets up the
 * rectangle, and Picture, Label and MakeButton add an image, a text or a button to it. Popup hides
 * what it builds, and Open later shows it and replays its opening, finding the frame by its child
 * name. Nothing is kept here between calls; the objects belong to the tree they are created in.
 */
#include "game/combat/view/BattleWidgets.h"

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

engine::RectTransform* BattleWidgets::Place(const std::string& name, engine::Object* parent, engine::Vec2 anchor,
	engine::Vec2 position, engine::Vec2 size)
{
	engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
	// Both anchors sit on one point, so sizeDelta is the widget's real size and does not grow with
	// the parent.
	rect->anchorMin = rect->anchorMax = anchor;
	rect->anchoredPosition = position;
	rect->sizeDelta = size;
	return rect;
}

engine::Image* BattleWidgets::Picture(const std::string& name, engine::Object* parent,
	const std::filesystem::path& sprite, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size)
{
	engine::RectTransform* rect = Place(name, parent, anchor, position, size);
	auto* image = rect->GetObject()->AddComponent<engine::Image>();
	// With an empty path the image has no sprite yet, and the caller may set one later, as the
	// tray does for its panel and dice.
	if(!sprite.empty())
		image->SetSprite(sprite, static_cast<int>(size.x), static_cast<int>(size.y));
	// A picture laid over a button must not take the press meant for the button.
	image->raycastTarget = false;
	return image;
}

engine::Text* BattleWidgets::Label(const std::string& name, engine::Object* parent, const std::string& text,
	float fontSize, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size)
{
	engine::RectTransform* rect = Place(name, parent, anchor, position, size);
	auto* label = rect->GetObject()->AddComponent<engine::Text>();
	label->text = text;
	label->fontSize = fontSize;
	label->alignment = engine::Alignment::Center;
	label->raycastTarget = false;
	// A text too long for its box shrinks, down to half its size: a 48 label may go to 24 but
	// never grows past 48.
	label->autoSize = true;
	label->minSize = fontSize * 0.5f;
	label->maxSize = fontSize;
	return label;
}

engine::Button* BattleWidgets::MakeButton(const std::string& name, engine::Object* parent,
	const std::filesystem::path& sprite, const std::string& label, engine::Vec2 anchor, engine::Vec2 position,
	engine::Vec2 size, std::function<void()> onClick)
{
	engine::RectTransform* rect = Place(name, parent, anchor, position, size);
	auto* image = rect->GetObject()->AddComponent<engine::Image>();
	if(!sprite.empty())
	{
		// The label decides how the art is drawn: without one the picture is made at the button's
		// size, with one it is a frame stretched around the text.
		if(label.empty())
			image->SetSprite(sprite, static_cast<int>(size.x), static_cast<int>(size.y));
		else
		{
			// A stretched frame keeps its borders in the art's own pixels.
			image->SetSprite(sprite);
			image->type = engine::Image::Type::Sliced;
			image->borders = {32.f, 32.f, 32.f, 32.f};
		}
	}
	auto* button = rect->GetObject()->AddComponent<engine::Button>();
	button->SetTargetGraphic(image);
	// An empty function adds no listener, so a button can be built before it has anything to do.
	if(onClick)
		button->AddListener(std::move(onClick));
	if(!label.empty())
	{
		// The text box is kept inside the frame: a 280 by 130 button leaves 240 by 110 for its
		// label.
		engine::Text* text = Label("Label", rect->GetObject(), label, 44.f, {0.5f, 0.5f}, {0.f, -4.f},
			{size.x - 40.f, size.y - 20.f});
		text->color = {1.f, 1.f, 1.f, 1.f};
	}
	return button;
}

// Returns the dim, not the frame, since showing or hiding the dim does the same to everything on
// it. Content goes under its "Frame" child.
engine::Object* BattleWidgets::Popup(const std::string& name, engine::Object* parent,
	const std::filesystem::path& contentFolder, engine::Vec2 size)
{
	engine::RectTransform* dim = engine::RectTransform::Create(name, parent);
	dim->Stretch();
	auto* shade = dim->GetObject()->AddComponent<engine::Image>();
	shade->color = {0.f, 0.f, 0.f, 0.6f};
	engine::RectTransform* frame = Place("Frame", dim->GetObject(), {0.5f, 0.5f}, {0.f, 0.f}, size);
	auto* image = frame->GetObject()->AddComponent<engine::Image>();
	image->SetSprite(contentFolder / "art/ui/popup_frame.svg");
	image->type = engine::Image::Type::Sliced;
	image->borders = {32.f, 32.f, 32.f, 32.f};
	frame->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Scale("open", {0.6f, 0.6f},
		{1.f, 1.f}, 0.25f).WithEase(engine::Ease::OutBack).WithTime(engine::TimeMode::Unscaled));
	dim->GetObject()->SetActive(false);
	return dim->GetObject();
}

void BattleWidgets::Open(engine::Object* popup)
{
	if(!popup)
		return;
	// The popup is made active before its tween starts, so the opening plays on a visible frame.
	popup->SetActive(true);
	if(engine::Object* frame = popup->Find("Frame"))
		if(auto* tween = frame->GetComponent<engine::Tween>())
			tween->Restart();
}

// Works by id, so all tweens that share it on the object start together. Without a current tween
// system nothing happens.
void BattleWidgets::Restart(engine::Object* object, const char* id)
{
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
		tweens->Restart(id, object);
}

std::filesystem::path BattleWidgets::Sprite(const std::filesystem::path& folder, const std::string& sprite)
{
	// Joining an empty name to the folder would give the folder itself, a path that is not empty
	// and would be taken for a picture.
	return sprite.empty() ? std::filesystem::path() : folder / sprite;
}
