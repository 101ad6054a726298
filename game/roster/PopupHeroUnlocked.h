// The popup of a hero just unlocked: its card in a glow, and its name in the
// line that welcomes it. OK closes it.
#pragma once

#include "engine/core/Handle.h"
#include "game/ui/Popup.h"

namespace engine {
class Image;
class Object;
}
class LocaleObject;
class UnitEntry;
class UnitInstance;

class PopupHeroUnlocked : public Popup {
public:
	// Engine hook: hiding also stops the glow.
	void OnDisable() override;

	void Initialize(UnitInstance* unitInstance);
	// Bound to the glow's end.
	void StopAnimation();
	// The picture the OK button draws, for a guide that copies the button.
	engine::Image* OkButtonImage() const;

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<UnitEntry> unitEntry;
	engine::Handle<LocaleObject> unlockedText;
	engine::Handle<engine::Object> tweenAnimation;
	engine::Handle<engine::Object> okButton;
};
