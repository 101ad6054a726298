/*
 * Builds UI widgets in code by creating rectangles and adding engine components to their objects.
 * Rect and Fill make the rectangles; Picture, Frame and Plain put an image on one, and the larger
 * helpers combine these into buttons, bars, lists and windows. Helpers that dress an existing
 * rectangle read its sizeDelta for corner and font sizes, so it needs its size before they run.
 * Nothing is kept between calls: callers get plain pointers to components that live on the objects
 * under the given parent.
 */
#include "game/ui/UIBuilder.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/model/Content.h"
#include "game/model/GameController.h"
#include "game/model/StartTexts.h"
#include "game/model/ValueRecords.h"
#include "game/ui/ButtonClick.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/Tooltip.h"

#include <cmath>

namespace {
	// The art of content/art/ui is drawn on a 96-unit grid whose frames have
	// corners of a third of it.
	constexpr int artSize = 96;
	constexpr float artCorner = 32.f;
}



const LocaleText* UIBuilder::FindText(std::string_view id)
{
	GameController* controller = GameController::instance.Get();
	if(!controller)
		return StartTexts::shown ? StartTexts::shown->Find(id) : nullptr;
	return controller->GetContent().texts.Find(std::string(id));
}



engine::RectTransform* UIBuilder::Rect(const std::string& name, engine::Object* parent, engine::Vec2 size,
	engine::Vec2 anchor, engine::Vec2 offset)
{
	engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
	rect->SetAnchors(anchor, anchor);
	// With the pivot equal to the anchor, the matching point of the rectangle lands on it: an
	// anchor of {0, 0.5} puts the left edge flush with the parent's left edge, and a zero offset
	// needs no half-size correction.
	rect->pivot = anchor;
	rect->anchoredPosition = offset;
	rect->sizeDelta = size;
	return rect;
}



engine::RectTransform* UIBuilder::Fill(const std::string& name, engine::Object* parent, float inset)
{
	engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
	rect->Stretch(inset);
	return rect;
}



engine::Image* UIBuilder::Picture(engine::RectTransform* rect, const std::string& sprite, bool preserveAspect)
{
	auto* image = rect->GetObject()->AddComponent<engine::Image>();
	// A fixed-size picture is rasterised at its size; a stretched one at the art's own.
	const engine::Vec2 size = rect->sizeDelta;
	if(size.x > 0.f && size.y > 0.f)
		image->SetSprite(sprite, static_cast<int>(size.x), static_cast<int>(size.y));
	else
		image->SetSprite(sprite);
	image->preserveAspect = preserveAspect;
	return image;
}



engine::Image* UIBuilder::Frame(engine::RectTransform* rect, const std::string& sprite, float corner)
{
	auto* image = rect->GetObject()->AddComponent<engine::Image>();
	// Rasterised so that the art's corners come out at the asked size.
	const float scale = corner / artCorner;
	// The default corner of 64 doubles the art's 32, so the sprite is rasterised at 192 pixels; a
	// corner of 40 gives a scale of 1.25 and 120 pixels. The slice borders below equal the same
	// corner, so the cuts fall where the rounding ends.
	const int pixels = static_cast<int>(std::lround(artSize * scale));
	image->SetSprite(sprite, pixels, pixels);
	image->type = engine::Image::Type::Sliced;
	image->borders = {corner, corner, corner, corner};
	return image;
}



engine::Image* UIBuilder::Plain(engine::RectTransform* rect, engine::Color color)
{
	auto* image = rect->GetObject()->AddComponent<engine::Image>();
	image->color = color;
	return image;
}



LocaleObject* UIBuilder::Label(const std::string& name, engine::Object* parent, const LocaleText* text,
	float fontSize, engine::Color color, engine::Alignment alignment)
{
	engine::RectTransform* rect = Fill(name, parent);
	auto* widget = rect->GetObject()->AddComponent<engine::Text>();
	widget->fontSize = fontSize;
	// A font size below the widget's default minimum would leave the minimum above the size asked
	// for.
	widget->minSize = std::min(widget->minSize, fontSize);
	widget->color = color;
	widget->alignment = alignment;
	// Labels often lie over a button and must not take the taps meant for it.
	widget->raycastTarget = false;
	auto* label = rect->GetObject()->AddComponent<LocaleObject>();
	// Bound at once, so a builder may set a finished string before the label is created.
	label->text = widget;
	label->otherText = widget;
	label->locale = text;
	label->defaultColor = color;
	return label;
}



UIBuilder::ScrollList UIBuilder::VerticalList(engine::RectTransform* viewport, float contentWidth)
{
	auto* scroll = viewport->GetObject()->AddComponent<engine::ScrollRect>();
	scroll->horizontal = false;
	scroll->vertical = true;
	scroll->movement = engine::ScrollRect::Movement::Clamped;
	// The content is pinned at the top middle and starts with no height, so it grows downward as
	// the caller fits it to its rows.
	engine::RectTransform* content = Rect("Content", viewport->GetObject(), {contentWidth, 0.f}, {0.5f, 0.f});
	scroll->SetContent(content);
	scroll->SetViewport(viewport);
	return {scroll, content};
}



engine::Color UIBuilder::ToColor(const Color& color)
{
	return {color.r, color.g, color.b, color.a};
}



LocaleObject* UIBuilder::OneLine(LocaleObject* label, float minSize)
{
	// The label's own Text: its LocaleObject may not have bound it yet.
	if(auto* text = label ? label->GetObject()->GetComponent<engine::Text>() : nullptr) {
		text->wrap = false;
		text->autoSize = true;
		// The size the label was built with becomes the ceiling, so fitting can shrink the text
		// but not enlarge it.
		text->maxSize = text->fontSize;
		text->minSize = minSize;
	}
	return label;
}



engine::Button* UIBuilder::Button(engine::RectTransform* rect, const std::string& sprite, const LocaleText* text,
	LocaleObject** label, bool sliced)
{
	// The corner is 0.4 of the height, up to 40: a button 80 high gets 32, one 120 high gets 40
	// rather than 48. Top and bottom corners together take at most 0.8 of the height, which leaves
	// a middle strip to stretch.
	engine::Image* image = sliced ? Frame(rect, sprite, std::min(40.f, rect->sizeDelta.y * 0.4f))
		: Picture(rect, sprite);
	auto* button = rect->GetObject()->AddComponent<engine::Button>();
	button->SetTargetGraphic(image);
	rect->GetObject()->AddComponent<ButtonClick>();
	// A caller may pass no text but ask for the label back, to fill it later; with neither, the
	// button has no label object.
	if(text || label) {
		const bool light = sprite != primaryButton;
		// The font follows the height up to 52: a height of 100 gives 42, while 130 would give
		// 54.6 and is held at 52.
		LocaleObject* made = Label("Label", rect->GetObject(), text, std::min(52.f, rect->sizeDelta.y * 0.42f),
			light ? lightText : darkText);
		// The bottom edge of the art is its shadow: the face sits a little higher.
		engine::RectTransform::Of(made->GetObject())->Stretch(12.f);
		// Set after Stretch, this moves the whole inset rectangle; negative y is up.
		engine::RectTransform::Of(made->GetObject())->anchoredPosition = {0.f, -4.f};
		if(label)
			*label = made;
	}
	return button;
}



engine::Slider* UIBuilder::ProgressBar(engine::RectTransform* rect)
{
	// A corner of half the height makes the ends round: a bar 40 high has corners of 20. The
	// rectangle must therefore have a fixed height, and the fill takes its corner from the same
	// value because its own sizeDelta comes from stretching.
	Frame(rect, progressBack, rect->sizeDelta.y * 0.5f)->raycastTarget = false;
	engine::RectTransform* area = Fill("FillArea", rect->GetObject());
	engine::RectTransform* fill = Fill("Fill", area->GetObject());
	Frame(fill, progressFill, rect->sizeDelta.y * 0.5f)->raycastTarget = false;
	auto* slider = rect->GetObject()->AddComponent<engine::Slider>();
	// The bar only displays a value, so the player can't drag it.
	slider->interactable = false;
	slider->SetFillRect(fill);
	return slider;
}



void UIBuilder::AddPopupTweens(engine::Object* object)
{
	// Gives the object and its children one shared alpha, so a fade covers the whole popup.
	object->AddComponent<engine::CanvasGroup>();
	auto unscaled = engine::TimeMode::Unscaled;
	object->AddComponent<engine::Tween>(engine::TweenSettings::Scale("open", {0.7f, 0.7f}, {1.f, 1.f}, 0.25f)
		.WithEase(engine::Ease::OutBack).WithTime(unscaled));
	object->AddComponent<engine::Tween>(engine::TweenSettings::Fade("open", 0.f, 1.f, 0.15f).WithTime(unscaled));
	// The names must match those Tooltip restarts. The closing tweens last 0.05 s, the same as
	// Tooltip::closeDelay; a longer one would be cut off when the tooltip deactivates.
	object->AddComponent<engine::Tween>(engine::TweenSettings::Scale("close", {1.f, 1.f}, {0.9f, 0.9f}, 0.05f)
		.WithTime(unscaled));
	object->AddComponent<engine::Tween>(engine::TweenSettings::Fade("close", 1.f, 0.f, 0.05f).WithTime(unscaled));
}



void UIBuilder::TooltipFrame(engine::RectTransform* root, Tooltip* tooltip, float spacing)
{
	engine::Object* object = root->GetObject();
	AddPopupTweens(object);
	Frame(root, tooltipFrame, 40.f);
	auto* button = object->AddComponent<engine::Button>();
	// The listener holds the raw pointer, so the tooltip must live as long as this button; sharing
	// one object ensures that.
	button->AddListener([tooltip]() { tooltip->CloseTooltip(); });
	auto* column = object->AddComponent<engine::VerticalLayoutGroup>();
	column->padding = {50.f, 50.f, 40.f, 40.f};
	column->spacing = spacing;
	column->controlChildWidth = true;
	column->controlChildHeight = true;
	column->expandChildWidth = true;
	// The fitter takes its height from the column above, so parts added later enlarge the frame.
	object->AddComponent<engine::ContentSizeFitter>();
}



engine::RectTransform* UIBuilder::PopupWindow(engine::Object* popup, engine::Vec2 size)
{
	// Only the width of size lasts; the fitter below replaces the height with that of the content.
	engine::RectTransform* window = Rect("Window", popup, size);
	Frame(window, popupFrame);
	auto* column = window->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
	column->padding = {70.f, 70.f, 56.f, 70.f};
	column->spacing = 28.f;
	column->controlChildWidth = true;
	column->controlChildHeight = true;
	column->expandChildWidth = true;
	window->GetObject()->AddComponent<engine::ContentSizeFitter>();
	return window;
}



UIBuilder::IconHeader UIBuilder::TooltipHeader(engine::Object* column, float width, float iconSize)
{
	IconHeader made;
	// For a width of 600 and an icon of 128, the header is 148 high, the picture is inset by 10
	// (9.98 rounded), the text starts at 168 and has 432 left.
	made.header = Rect("Header", column, {width, iconSize + 20.f});
	engine::RectTransform* box = Rect("Icon", made.header->GetObject(), {iconSize, iconSize}, {0.f, 0.5f});
	made.iconBox = box->GetObject();
	made.picture = Picture(Fill("Picture", made.iconBox, std::round(iconSize * 0.078f)), "");
	made.picture->raycastTarget = false;
	// Created after the picture, so it draws over the picture's edges; it fills the box without
	// keeping its aspect.
	made.frame = Picture(Fill("Frame", made.iconBox), "", false);
	made.frame->raycastTarget = false;
	made.textLeft = iconSize + 40.f;
	made.textWidth = width - made.textLeft;
	return made;
}



LocaleObject* UIBuilder::Paragraph(const std::string& name, engine::Object* column, const LocaleText* text,
	float width, float fontSize, engine::Color color)
{
	// The 60 is a starting height; the column resizes the paragraph to its lines.
	engine::RectTransform* rect = Rect(name, column, {width, 60.f});
	auto* widget = rect->GetObject()->AddComponent<engine::Text>();
	widget->fontSize = fontSize;
	widget->color = color;
	widget->alignment = engine::Alignment::TopLeft;
	widget->raycastTarget = false;
	auto* label = rect->GetObject()->AddComponent<LocaleObject>();
	label->text = widget;
	label->otherText = widget;
	label->ignoreAutoSize = true;
	label->locale = text;
	return label;
}
