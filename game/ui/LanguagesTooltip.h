// The language picker of the settings layer: one row per language of the
// design list, each in its own language, the current one marked. It closes
// with the settings layer's tooltips (CloseSettingsTooltip), not with the
// ordinary tooltip closer.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/Tooltip.h"

class LanguagesTooltip : public Tooltip {
public:
	// Engine hook: opens without the tooltip log lines.
	void OnEnable() override;

	// Show the first rows of the pool, one per language, in list order.
	void Initialize();

	// Build the picker under a parent, with a row per language of the pack.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<engine::Object> languagesEntriesTransform;
	ObjectPooler languageEntries;

protected:
	engine::Connection ListenForClose() override;
};
