// Names, figures and button labels of the hero screens stay on one line and
// shrink to fit their box, down to a size given per text.
#pragma once

#include "engine/ui/Text.h"
#include "engine/core/Object.h"
#include "game/ui/LocaleObject.h"

inline LocaleObject* OneLine(LocaleObject* label, float minSize)
{
	if(auto* text = label->GetObject()->GetComponent<engine::Text>()) {
		text->wrap = false;
		text->autoSize = true;
		text->maxSize = text->fontSize;
		text->minSize = minSize;
	}
	return label;
}
