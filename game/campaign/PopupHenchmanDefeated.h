// The end of a cleared enemy group that is not the boss group: the group's
// leader greyed, its name in the title, and the reward the group paid (drawn
// from the stage's table for the group and already granted when this shows).
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/model/ValueRecords.h"
#include "game/ui/Popup.h"

namespace engine {
class Image;
class Object;
}
class EnemyGroupTracker;
class LocaleObject;

class PopupHenchmanDefeated : public Popup {
public:
	static constexpr int rewardSlots = 4;

	// Fill with the group and its reward; none for the group leaves it as it was.
	void Initialize(EnemyGroupTracker* enemyGroupTracker, const Reward& reward);
	// What draws the close button, for the tutorial's copy of it; none
	// without a button or its image.
	engine::Image* CloseButtonImage() const;

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> titleText;
	engine::Handle<engine::Image> icon;
	engine::Handle<engine::Object> closeButton;
	ObjectPooler rewardEntries;
};
