// The small switches the Campaign's files share: show or hide an object or a
// text (touching it only when that changes, so its activation callbacks run
// once), and restart the tweens of an id under an object.
#pragma once

#include "engine/core/Handle.h"

namespace engine {
class Object;
}
class LocaleObject;

namespace CampaignShow {
	void Show(const engine::Handle<engine::Object>& object, bool shown);
	void Show(const engine::Handle<LocaleObject>& text, bool shown);
	void Restart(const char* id, engine::Object* within);
}
