// What the generic popup shows: a title, a body, a picture and the buttons to
// offer. Screens keep their messages as such records and show them with
// BaseState::ShowGenericPopup; an absent text or picture is hidden.
#pragma once

#include "game/model/ValueRecords.h"

class LocaleText;

class GenericPopup {
public:
	const LocaleText* title = nullptr;
	const LocaleText* body = nullptr;
	// No sprite: no picture.
	Icon icon;
	bool okButton = true;
	// None keeps the label the popup was built with.
	const LocaleText* okButtonText = nullptr;
	bool closeButton = true;
	bool purchaseButton = false;
	// When it has a currency, shown instead of a cost the caller passes.
	Cost cost;
};
