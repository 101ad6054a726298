#include "game/roster/RosterScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/model/GameController.h"
#include "game/model/UnitInstance.h"
#include "game/roster/PopupEvoInfo.h"
#include "game/roster/PopupHeroEvolved.h"
#include "game/roster/PopupHeroUnlocked.h"
#include "game/roster/Roster.h"
#include "game/roster/UnitInfo.h"
#include "game/ui/BaseState.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"

#include <memory>

namespace {
	// A copy of the player's first hero just evolved to its second star at
	// level 5, so that the popups have gains to show; the player's own hero
	// is left as it is.
	UnitInstance* SampleHero()
	{
		static std::shared_ptr<UnitInstance> hero;
		const GameController* game = GameController::instance.Get();
		if(!game || game->unitInstances.empty() || !game->unitInstances.front())
			return nullptr;
		hero = std::make_shared<UnitInstance>(*game->unitInstances.front());
		hero->unlocked = true;
		hero->level = 5;
		hero->evoLevel = 2;
		return hero.get();
	}

	// One of the hero screen's popups, made on any screen and filled for the sample hero.
	template <class Shown>
	engine::Object* Open(BaseState& screen, engine::Object* (*build)(engine::Object*))
	{
		engine::Object* layer = screen.popupsTransform.Get();
		UnitInstance* hero = SampleHero();
		engine::Object* object = layer && hero ? layer->GetEngine().Instantiate(build, layer) : nullptr;
		if(!object)
			return nullptr;
		object->SetActive(true);
		object->GetComponent<Shown>()->Initialize(hero);
		return object;
	}
}



void RegisterRosterScreens()
{
	ScreenRegistry::SetScreen(SceneIndex::HeroDetail, [](engine::Object* object, const GameEnvironment&) {
		object->AddComponent<UnitInfo>();
	});
	ScreenRegistry::SetScreen(SceneIndex::Roster, [](engine::Object* object, const GameEnvironment&) {
		object->AddComponent<Roster>();
	});
	ScreenRegistry::AddPopup({"PopupHeroEvolved", [](BaseState& screen) {
		return Open<PopupHeroEvolved>(screen, &PopupHeroEvolved::Build);
	}});
	ScreenRegistry::AddPopup({"PopupHeroUnlocked", [](BaseState& screen) {
		return Open<PopupHeroUnlocked>(screen, &PopupHeroUnlocked::Build);
	}});
	ScreenRegistry::AddPopup({"PopupEvoInfo", [](BaseState& screen) {
		return Open<PopupEvoInfo>(screen, &PopupEvoInfo::Build);
	}});
}
