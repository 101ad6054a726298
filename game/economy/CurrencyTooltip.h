// The tooltip a currency counter or a currency icon opens: the currency's
// picture with its name and description, or for item shards the item they
// complete, how many shards that takes, the rarity frame, type icon and
// puzzle mark.
#pragma once

#include "engine/core/Handle.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Tooltip.h"

namespace engine {
class Image;
class Object;
}
class Currency;
class LocaleObject;

class CurrencyTooltip : public Tooltip, public InitializedWith<const Currency*> {
public:
	// Fill with a currency; none leaves the texts as they are.
	void Initialize(const Currency* newCurrency) override;
	void UpdateUI();

	// Build the tooltip under a parent, hidden.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> nameText;
	engine::Handle<LocaleObject> descText;
	engine::Handle<LocaleObject> itemShardNameText;
	engine::Handle<LocaleObject> itemShardDescText;
	engine::Handle<engine::Image> icon;
	engine::Handle<engine::Image> itemFrame;
	engine::Handle<engine::Object> itemTypeIcon;
	engine::Handle<engine::Object> puzzleIcon;
	const Currency* currency = nullptr;
};
