/*
 * Builds the window that stands in for a rewarded ad, on a canvas of its own. Its two buttons
 * report straight to the sandbox, Finish for a watched ad and Skip for one broken off. Neither
 * button hides the window here, and Build returns it inactive, so showing and hiding it is up to
 * the code that holds the returned object.
 */
#include "game/ui/TestAdPopup.h"

#include "engine/core/Object.h"
#include "engine/services/AdsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <utility>

namespace {
	// Above every layer of the screens: a test ad covers the game as a real one would.
	constexpr int testAdOrder = 100;
}



engine::Object* TestAdPopup::Build(engine::Object* parent, engine::SandboxAds& sandbox)
{
	engine::Canvas* canvas = engine::Canvas::Create("TestAdPopup", testAdOrder, parent);
	engine::Object* root = canvas->GetObject();
	engine::RectTransform* rootRect = engine::RectTransform::Of(root);
	// Blocks the screen underneath while the "ad" runs.
	UIBuilder::Plain(rootRect, {0.02f, 0.02f, 0.04f, 0.92f});

	engine::RectTransform* window = UIBuilder::Rect("Window", root, {900.f, 900.f});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::RectTransform* titleRect = UIBuilder::Rect("Title", window->GetObject(), {780.f, 140.f},
		{0.5f, 0.f}, {0.f, 70.f});
	// The null stands where a locale text would go; the words are set directly instead.
	UIBuilder::Label("Text", titleRect->GetObject(), nullptr, 80.f, UIBuilder::darkText)->UpdateText("Test ad");
	engine::RectTransform* bodyRect = UIBuilder::Rect("Body", window->GetObject(), {760.f, 330.f},
		{0.5f, 0.f}, {0.f, 230.f});
	UIBuilder::Label("Text", bodyRect->GetObject(), nullptr, 44.f, UIBuilder::darkText)->UpdateText(
		"Sandbox mode: this stands in for a rewarded video ad. Nothing real is shown. "
		"Finish pays the reward as a watched ad would; Skip pays nothing.");

	engine::RectTransform* finish = UIBuilder::Rect("FinishButton", window->GetObject(), {340.f, 140.f},
		{0.f, 1.f}, {70.f, -70.f});
	// Both buttons hold the sandbox by reference, so it must outlive this window.
	UIBuilder::Button(finish, UIBuilder::primaryButton, nullptr)->AddListener([&sandbox]() { sandbox.Finish(); });
	engine::RectTransform* skip = UIBuilder::Rect("SkipButton", window->GetObject(), {340.f, 140.f},
		{1.f, 1.f}, {-70.f, -70.f});
	UIBuilder::Button(skip, UIBuilder::secondaryButton, nullptr)->AddListener([&sandbox]() { sandbox.Skip(); });
	// Plain labels: the sandbox is a developer's tool and reads the same in every language.
	for(auto [button, label] : {std::pair{finish, "Finish"}, std::pair{skip, "Skip"}}) {
		// The text colour follows the frame: dark on the primary button, light on the secondary
		// one.
		LocaleObject* text = UIBuilder::Label("Label", button->GetObject(), nullptr, 56.f,
			button == finish ? UIBuilder::darkText : UIBuilder::lightText);
		text->UpdateText(label);
	}
	// Switched off last, once the whole window is in place, so it stays hidden until an ad is to
	// be shown.
	root->SetActive(false);
	return root;
}
