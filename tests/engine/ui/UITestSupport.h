// A headless UI for widget tests: an engine, a UI system with the character
// count text drawer, and a driver; helpers build widgets the way screens do.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {

class UITest : public ::testing::Test {
protected:
	// A UI object with an image at a rectangle given by its top-left corner.
	RectTransform* Box(const std::string& name, Object* parent, RectF rect)
	{
		RectTransform* box = RectTransform::Create(name, parent);
		box->SetAnchors({0.f, 0.f}, {0.f, 0.f});
		box->pivot = {0.f, 0.f};
		box->anchoredPosition = {rect.x, rect.y};
		box->sizeDelta = {rect.w, rect.h};
		box->GetObject()->AddComponent<Image>();
		return box;
	}

	// A button that counts its clicks.
	Button* CountingButton(const std::string& name, Object* parent, RectF rect, int& clicks)
	{
		RectTransform* box = Box(name, parent, rect);
		auto* button = box->GetObject()->AddComponent<Button>();
		button->SetTargetGraphic(box->GetObject()->GetComponent<Image>());
		button->AddListener([&clicks]() { ++clicks; });
		return button;
	}

	Engine engine;
	UISystem ui{engine};
	UIDriver driver{ui};
};

} // namespace engine::testing
