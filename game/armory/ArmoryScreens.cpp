/*
 * Registers the components that run the two armory scenes and the builders that open the two item
 * popups on a given screen. Each popup builder first picks items from the pack, then opens the
 * popup on the screen's popup layer, and only then fills it. A builder that lacks items, or whose
 * popup cannot be opened, returns null and fills nothing.
 */
#include "game/armory/ArmoryScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/armory/Armory.h"
#include "game/armory/Armory2.h"
#include "game/armory/PopupEquipItem.h"
#include "game/armory/PopupReplaceItem.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"
#include "game/ui/BaseState.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"

#include <memory>
#include <vector>

namespace {
	// The pack's equipment of the first type, in list order.
	std::vector<const BattleItem*> FirstTypeItems()
	{
		std::vector<const BattleItem*> items;
		const GameController* game = GameController::instance.Get();
		// Without a game, its globals or a single item type the list stays empty, which the popup
		// builders read as nothing to show.
		if(game && game->globals && !game->globals->itemTypes.empty())
			for(const BattleItem* item : game->globals->battleItems)
				if(item->itemType == game->globals->itemTypes.front())
					items.push_back(item);
		return items;
	}

	// A hero of a sample run made from the player's first hero, wearing the
	// item, so that the popup shows every notice it can.
	StageUnitTracker* SampleHero(const BattleItem* worn)
	{
		// The popup keeps only a raw pointer to its hero, so this static keeps the hero alive
		// after the call. The next call that gets this far replaces it.
		static std::shared_ptr<StageUnitTracker> hero;
		GameController* game = GameController::instance.Get();
		if(!game || game->unitInstances.empty() || !game->unitInstances.front())
			return nullptr;
		hero = std::make_shared<StageUnitTracker>(game->unitInstances.front());
		// Wearing the offered item itself makes the popup's AlreadyWorn true, which brings up that
		// notice and turns Equip off.
		hero->EquipItem(worn);
		return hero.get();
	}

	template <class Shown>
	Shown* Open(BaseState& screen, engine::Object* (*build)(engine::Object*))
	{
		engine::Object* layer = screen.popupsTransform.Get();
		engine::Object* object = layer ? layer->GetEngine().Instantiate(build, layer) : nullptr;
		if(!object)
			return nullptr;
		object->SetActive(true);
		return object->GetComponent<Shown>();
	}
}



void RegisterArmoryScreens()
{
	ScreenRegistry::SetScreen(SceneIndex::Armory, [](engine::Object* object, const GameEnvironment&) {
		object->AddComponent<Armory2>();
	});
	ScreenRegistry::SetScreen(SceneIndex::OwnedArmory, [](engine::Object* object, const GameEnvironment&) {
		object->AddComponent<Armory>();
	});
	ScreenRegistry::AddPopup({"PopupEquipItem", [](BaseState& screen) -> engine::Object* {
		const std::vector<const BattleItem*> items = FirstTypeItems();
		auto* popup = items.empty() ? nullptr : Open<PopupEquipItem>(screen, &PopupEquipItem::Build);
		if(!popup)
			return nullptr;
		popup->Initialize(items.front(), SampleHero(items.front()));
		return popup->GetObject();
	}});
	ScreenRegistry::AddPopup({"PopupReplaceItem", [](BaseState& screen) -> engine::Object* {
		const std::vector<const BattleItem*> items = FirstTypeItems();
		// Replacing needs an old and a new item: a pack with one item of the type opens nothing.
		auto* popup = items.size() < 2 ? nullptr : Open<PopupReplaceItem>(screen, &PopupReplaceItem::Build);
		if(!popup)
			return nullptr;
		popup->Initialize(items[0], items[1]);
		return popup->GetObject();
	}});
}
