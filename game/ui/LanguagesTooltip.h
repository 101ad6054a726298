// The language picker of the settings layer: one row per language of the
// design list, each in its own language, the current one marked.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/SettingsTooltip.h"

class LanguagesTooltip : public SettingsTooltip {
public:
	// Show the first rows of the pool, one per language, in list order.
	void Initialize();

	// Build the picker under a parent, with a row per language of the pack.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<engine::Object> languagesEntriesTransform;
	ObjectPooler languageEntries;
};
