/*
 * Drives a sandbox purchase by hand. Build finds the sandbox service and lays out the window,
 * Update keeps the product line in step with the pending purchase, and the two buttons forward the
 * chosen outcome to the service. The popup holds no purchase state of its own beyond the last text
 * written.
 */
#include "game/store/TestPurchasePopup.h"

#include "engine/core/Object.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/model/GameController.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <utility>

// Only a reference is kept, so the sandbox service must outlive the popup.
TestPurchasePopup::TestPurchasePopup(engine::SandboxPurchases& sandbox)
	: sandbox(sandbox)
{
}



void TestPurchasePopup::Update()
{
	LocaleObject* text = productText.Get();
	const std::string shown = "Product: " + sandbox.PendingProduct().value_or(std::string("none"));
	// The label is rewritten only when the text changes. shownText starts empty, so the first
	// update with a label writes even "Product: none"; without a label it is not advanced, and the
	// write is tried again next time.
	if(text && shown != shownText) {
		shownText = shown;
		text->UpdateText(shown);
	}
}



void TestPurchasePopup::Complete()
{
	// The window does not close itself here; the next Update reads whatever product is pending by
	// then.
	sandbox.Complete();
}



void TestPurchasePopup::Fail()
{
	sandbox.Fail();
}



engine::Object* TestPurchasePopup::Build(engine::Object* parent)
{
	GameController* controller = GameController::instance.Get();
	const engine::Services* services = controller ? controller->Environment().services : nullptr;
	// The cast tells the sandbox from any other purchase service; with another one, or without a
	// controller or services, nothing is built.
	auto* sandbox = services ? dynamic_cast<engine::SandboxPurchases*>(services->purchases.get()) : nullptr;
	if(!sandbox)
		return nullptr;
	engine::RectTransform* window = UIBuilder::Rect("TestPurchasePopup", parent, {900.f, 900.f});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::Object* object = window->GetObject();
	// Added before the buttons, whose listeners capture the component.
	auto* popup = object->AddComponent<TestPurchasePopup>(*sandbox);
	// Plain labels: the sandbox is a developer's tool and reads the same in every language.
	engine::RectTransform* title = UIBuilder::Rect("Title", object, {780.f, 140.f}, {0.5f, 0.f}, {0.f, 70.f});
	UIBuilder::Label("Text", title->GetObject(), nullptr, 80.f, UIBuilder::darkText)->UpdateText("Test purchase");
	engine::RectTransform* body = UIBuilder::Rect("Body", object, {760.f, 250.f}, {0.5f, 0.f}, {0.f, 220.f});
	UIBuilder::Label("Text", body->GetObject(), nullptr, 42.f, UIBuilder::darkText)->UpdateText(
		"Sandbox mode: this stands in for the store's purchase sheet. No money is taken. "
		"Complete grants the product as a real purchase would; Fail grants nothing.");
	engine::RectTransform* product = UIBuilder::Rect("Product", object, {760.f, 80.f}, {0.5f, 0.f}, {0.f, 490.f});
	// Left without text here, as Update fills it in.
	popup->productText = UIBuilder::Label("Text", product->GetObject(), nullptr, 40.f, UIBuilder::darkText);
	engine::RectTransform* complete = UIBuilder::Rect("CompleteButton", object, {340.f, 140.f}, {0.f, 1.f},
		{70.f, -70.f});
	UIBuilder::Button(complete, UIBuilder::primaryButton, nullptr)->AddListener([popup]() { popup->Complete(); });
	engine::RectTransform* fail = UIBuilder::Rect("FailButton", object, {340.f, 140.f}, {1.f, 1.f}, {-70.f, -70.f});
	UIBuilder::Button(fail, UIBuilder::secondaryButton, nullptr)->AddListener([popup]() { popup->Fail(); });
	for(auto [button, label] : {std::pair{complete, "Complete"}, std::pair{fail, "Fail"}})
		UIBuilder::Label("Label", button->GetObject(), nullptr, 56.f,
			button == complete ? UIBuilder::darkText : UIBuilder::lightText)->UpdateText(label);
	return object;
}
