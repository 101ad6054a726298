/*
 * Lays out one tab per item type and connects its button to the caller's choice function. The
 * returned list pairs tabs with types in the order of the globals, and is empty when the globals
 * are not available.
 */
#include "game/items/ItemTypeTabs.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/items/ItemTypeIcon.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/ui/TabEntry.h"
#include "game/ui/UIBuilder.h"

#include <string>

namespace {
	constexpr float tabWidth = 180.f;
	constexpr float tabHeight = 110.f;
	constexpr float gap = 20.f;
	constexpr float iconSide = 80.f;
}



std::vector<ItemTypeTab> BuildItemTypeTabs(engine::Object* parent, float top,
	const std::function<void(const ItemType*)>& choose)
{
	std::vector<ItemTypeTab> tabs;
	const GameController* controller = GameController::instance.Get();
	if(!controller || !controller->globals)
		return tabs;
	const auto& types = controller->globals->itemTypes;
	const float count = static_cast<float>(types.size());
	const float rowWidth = count * tabWidth + (count - 1.f) * gap;
	for(size_t i = 0; i < types.size(); ++i) {
		const ItemType* itemType = types[i];
		// Offsets are tab centres measured from the parent's middle. Three tabs make a row of 3 *
		// 180 + 2 * 20 = 580, so the centres fall at -200, 0 and 200.
		const float x = -rowWidth / 2.f + tabWidth / 2.f + static_cast<float>(i) * (tabWidth + gap);
		engine::RectTransform* rect = UIBuilder::Rect("TypeTab" + std::to_string(i + 1), parent,
			{tabWidth, tabHeight}, {0.5f, 0.f}, {x, top});
		engine::Image* back = UIBuilder::Frame(rect, UIBuilder::tab, 28.f);
		auto* tab = rect->GetObject()->AddComponent<TabEntry>();
		tab->image = back;
		tab->icon.sprite = UIBuilder::tab;
		tab->icon.highlightedSprite = UIBuilder::tabSelected;
		ItemTypeIcon::Build(rect->GetObject(), iconSide, {0.5f, 0.5f})->Initialize(itemType);
		auto* button = rect->GetObject()->AddComponent<engine::Button>();
		button->SetTargetGraphic(back);
		// The function is captured by copy, since the listener runs long after the reference
		// passed in may have ended.
		button->AddListener([choose, tab, itemType]() {
			choose(itemType);
			tab->SelectTab();
		});
		tabs.push_back({tab, itemType});
	}
	return tabs;
}
