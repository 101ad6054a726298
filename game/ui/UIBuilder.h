// The game's look, in one place: the art every screen, popup and tooltip is
// dressed in and the helpers that build their widgets in code, so that all of
// them share one frame, one kind of button and one set of text colours.
// Sprites are the SVGs of content/art/ui, rasterised at twice their size and
// drawn nine-sliced, so frames and buttons stretch to any size with crisp
// corners.
#pragma once

#include "engine/render/Types.h"
#include "engine/ui/Alignment.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class Image;
class Object;
class RectTransform;
class ScrollRect;
class Slider;
}
struct Color;
class LocaleObject;
class LocaleText;
class Tooltip;

class UIBuilder {
public:
	// Art.
	static constexpr const char* popupFrame = "art/ui/popup_frame.svg";
	static constexpr const char* tooltipFrame = "art/ui/tooltip_frame.svg";
	static constexpr const char* panel = "art/ui/panel.svg";
	static constexpr const char* listRow = "art/ui/list_row.svg";
	static constexpr const char* primaryButton = "art/ui/button_primary.svg";
	static constexpr const char* secondaryButton = "art/ui/button_secondary.svg";
	static constexpr const char* disabledButton = "art/ui/button_disabled.svg";
	static constexpr const char* closeButton = "art/ui/button_close.svg";
	static constexpr const char* backButton = "art/ui/button_back.svg";
	static constexpr const char* check = "art/ui/check.svg";
	static constexpr const char* logo = "art/ui/logo.svg";
	static constexpr const char* splashBackground = "art/ui/splash_background.svg";
	static constexpr const char* homeBackground = "art/ui/home_background.svg";
	static constexpr const char* progressBack = "art/ui/progress_back.svg";
	static constexpr const char* progressFill = "art/ui/progress_fill.svg";
	static constexpr const char* tab = "art/ui/tab.svg";
	static constexpr const char* tabSelected = "art/ui/tab_selected.svg";

	// Text colours: on the light inside of frames and rows, on buttons and
	// dark backgrounds, and the gold of titles on dark backgrounds.
	static constexpr engine::Color darkText = {0.23f, 0.14f, 0.07f, 1.f};
	static constexpr engine::Color lightText = {1.f, 0.98f, 0.92f, 1.f};
	static constexpr engine::Color goldText = {1.f, 0.84f, 0.35f, 1.f};

	// A colour of the design data as the renderer takes it.
	static engine::Color ToColor(const Color& color);

	// A text of the pack by its id; none when there is no such text. Before
	// there is a controller, a text of the start texts shown, if any.
	static const LocaleText* FindText(std::string_view id);

	// A UI object of a fixed size placed at an anchor of its parent (the
	// offset from it in canvas units), or one stretched over the parent.
	static engine::RectTransform* Rect(const std::string& name, engine::Object* parent, engine::Vec2 size,
		engine::Vec2 anchor = {0.5f, 0.5f}, engine::Vec2 offset = {});
	static engine::RectTransform* Fill(const std::string& name, engine::Object* parent, float inset = 0.f);

	// A list that scrolls up and down inside a viewport (masked to it): the
	// scroll and its content, as wide as given, hanging from the top, for the
	// caller to lay out and fit to what it holds.
	struct ScrollList {
		engine::ScrollRect* scroll;
		engine::RectTransform* content;
	};
	static ScrollList VerticalList(engine::RectTransform* viewport, float contentWidth);

	// A picture, drawn whole; a nine-sliced frame (the sprite's corners keep
	// their size); a plain rectangle of one colour.
	static engine::Image* Picture(engine::RectTransform* rect, const std::string& sprite, bool preserveAspect = true);
	// corner gives the size of the frame's rounded corners on the canvas.
	static engine::Image* Frame(engine::RectTransform* rect, const std::string& sprite, float corner = 64.f);
	static engine::Image* Plain(engine::RectTransform* rect, engine::Color color);

	// A text in a rectangle that fills its parent, through a LocaleObject.
	static LocaleObject* Label(const std::string& name, engine::Object* parent, const LocaleText* text,
		float fontSize, engine::Color color, engine::Alignment alignment = engine::Alignment::Center);

	// A label kept on one line that shrinks to fit its box, down to minSize.
	static LocaleObject* OneLine(LocaleObject* label, float minSize = 24.f);

	// A button dressed in a sprite, with a click sound and an optional label
	// (label gives it back); the rectangle is the button's object.
	static engine::Button* Button(engine::RectTransform* rect, const std::string& sprite, const LocaleText* text,
		LocaleObject** label = nullptr, bool sliced = true);

	// A progress bar: the back, and a fill the slider stretches.
	static engine::Slider* ProgressBar(engine::RectTransform* rect);

	// The frame every tooltip is drawn in, on the tooltip's own object: its
	// opening and closing animations, a tap on it closing it, and a padded
	// column of its parts that takes the height of its content.
	static void TooltipFrame(engine::RectTransform* root, Tooltip* tooltip, float spacing);
	// The window of a message popup, centred on the popup's object: the popup
	// frame around a padded column that takes the height of its content.
	static engine::RectTransform* PopupWindow(engine::Object* popup, engine::Vec2 size);
	// The header of a tooltip's column: a picture with a frame around it at
	// the left, and room for the name beside it (textLeft on, textWidth wide).
	struct IconHeader {
		engine::RectTransform* header = nullptr;
		engine::Object* iconBox = nullptr;
		engine::Image* picture = nullptr;
		engine::Image* frame = nullptr;
		float textLeft = 0.f;
		float textWidth = 0.f;
	};
	static IconHeader TooltipHeader(engine::Object* column, float width, float iconSize);
	// A wrapping text of a column, as wide as the column's content and as
	// high as its lines.
	static LocaleObject* Paragraph(const std::string& name, engine::Object* column, const LocaleText* text,
		float width, float fontSize, engine::Color color);

	// The opening and closing animations of popups and tooltips, in real
	// time so they also play while the game is paused: scale and fade in,
	// shrink and fade out.
	static void AddPopupTweens(engine::Object* object);
};
