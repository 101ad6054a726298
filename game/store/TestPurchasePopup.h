// The labelled stand-in for the platform's purchase sheet, shown in the
// purchase blocker while a sandbox purchase waits for its outcome: it names
// the product, says that no money is taken, and ends the purchase as
// completed or failed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Object;
class SandboxPurchases;
}
class LocaleObject;

class TestPurchasePopup : public engine::Behaviour {
public:
	explicit TestPurchasePopup(engine::SandboxPurchases& sandbox);

	// Shown with the blocker: names the product waiting.
	void Update() override;
	void Complete();
	void Fail();

	// The window under a parent; none unless the game runs on sandbox purchases.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> productText;

private:
	engine::SandboxPurchases& sandbox;
	std::string shownText;
};
