/*
 * Keeps the lists of screens and popups and builds scenes from the first. Both lists are static
 * locals behind ScreenList and PopupList, filled on first use and changed only through SetScreen
 * and AddPopup. RegisterScenes gives the scene manager one builder for each listed index; the
 * builder calls BuildScene, which looks the screen up again, so a replacement made after
 * registration still takes effect. The popup entries open their object on a given screen, mostly
 * with sample content from GameController::instance, and return it.
 */
#include "game/ui/ScreenRegistry.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/model/Content.h"
#include "game/model/GameController.h"
#include "game/model/GameEnvironment.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"
#include "game/ui/BaseState.h"
#include "game/ui/GenericPopup.h"
#include "game/ui/Home.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/LanguagesTooltip.h"
#include "game/ui/Logo.h"
#include "game/ui/PlaceholderScreen.h"
#include "game/ui/PopupRateApp.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/SplashScreen.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UITemplates.h"

namespace {
	// The generic popup with every part shown: a message of the pack, a
	// picture, OK and a price in gems.
	engine::Object* OpenGenericPopup(BaseState& screen)
	{
		// Static because the screen is given its address, which stays valid after this call; the
		// fields are set again on each opening.
		static GenericPopup sample;
		sample.title = UIBuilder::FindText("screen.chests");
		sample.body = UIBuilder::FindText("screen.coming_soon");
		sample.icon.sprite = "art/ui/home_chests.svg";
		sample.okButton = true;
		sample.closeButton = true;
		sample.purchaseButton = true;
		Cost cost;
		if(GameController* controller = GameController::instance.Get())
			cost.currency = controller->globals->hardCurrency;
		cost.quantity = 12000;
		screen.ShowGenericPopup(&sample, cost);
		return screen.Instance(SharedObject::GenericPopup).Get();
	}

	// The Home screen's own popups, through its openers; none on other screens.
	engine::Object* OpenHomePopup(BaseState& screen, void (Home::*open)(), engine::Handle<engine::Object> Home::*instance)
	{
		// The two member pointers pick the opener and the handle it fills, so one helper serves
		// each of Home's popups.
		auto* home = dynamic_cast<Home*>(&screen);
		if(!home)
			return nullptr;
		(home->*open)();
		// Read only after the opener has run, since the opener may be what makes the instance.
		return (home->*instance).Get();
	}

	engine::Object* OpenRateApp(BaseState& screen)
	{
		engine::Object* layer = screen.popupsTransform.Get();
		// The layer is also the way to the engine, so without a popups layer nothing is made.
		engine::Object* popup = layer ? layer->GetEngine().Instantiate(&PopupRateApp::Build, layer) : nullptr;
		if(!popup)
			return nullptr;
		popup->SetActive(true);
		popup->GetComponent<PopupRateApp>()->Initialize();
		return popup;
	}

	engine::Object* OpenCredits(BaseState& screen)
	{
		engine::Object* credits = screen.CreateNewTooltip(screen.templates->creditsTooltip);
		if(credits)
			credits->SetActive(true);
		return credits;
	}

	engine::Object* OpenLanguages(BaseState& screen)
	{
		engine::Object* picker = screen.CreateNewTooltip(screen.templates->languagesTooltip);
		if(!picker)
			return nullptr;
		picker->SetActive(true);
		// A picker without this component is still shown and returned, only not filled.
		if(auto* tooltip = picker->GetComponent<LanguagesTooltip>())
			tooltip->Initialize();
		return picker;
	}

	// The item tooltip for the pack's first equipment item, with the player's
	// collection level of it.
	engine::Object* OpenItemTooltip(BaseState& screen)
	{
		GameController* controller = GameController::instance.Get();
		if(!controller || controller->collectionItems.empty() || !controller->collectionItems.front())
			return nullptr;
		// The record stays owned by the controller's collection; the tooltip gets a plain pointer
		// to it.
		const CollectionItem* record = controller->collectionItems.front().get();
		screen.ShowItemTooltip(record);
		return screen.Instance(SharedObject::ItemTooltip).Get();
	}

	// A hero of the running stage made from the player's first hero, wearing
	// the pack's first equipment item, for the hero screens' popups.
	StageUnitTracker* SampleStageHero()
	{
		// Keeps the sample alive after the return, as the callers pass on a plain pointer. Each
		// successful call puts a new hero in its place, so a pointer from an earlier call must not
		// be used after that.
		static std::shared_ptr<StageUnitTracker> hero;
		GameController* controller = GameController::instance.Get();
		if(!controller || controller->unitInstances.empty() || !controller->unitInstances.front())
			return nullptr;
		hero = std::make_shared<StageUnitTracker>(controller->unitInstances.front());
		// With no battle items in the pack, the first slot stays as the tracker made it.
		if(!controller->globals->battleItems.empty())
			hero->battleItems[0] = controller->globals->battleItems.front();
		return hero.get();
	}

	// A popup or tooltip of the hero screens, made on a screen that has none
	// of its own, and filled for that hero.
	template <class... Model>
	engine::Object* OpenForHero(BaseState& screen, const UITemplates::ObjectTemplate& made, bool popup,
		Model... model)
	{
		// The popup flag chooses the layer here and, further down, whether the tooltip event is
		// raised.
		engine::Object* layer = popup ? screen.popupsTransform.Get() : screen.tooltipsTransform.Get();
		engine::Object* object = layer && made ? layer->GetEngine().Instantiate(made, layer) : nullptr;
		// The interface is chosen by the exact argument types: a const Stat* and a const
		// StageUnitTracker* look for InitializedWith<const Stat*, const StageUnitTracker*>. An
		// argument that differs only in const names another interface, so callers must pass the
		// types the class was written with.
		if(!BaseState::ShowInstance<InitializedWith<Model...>>(object, model...))
			return nullptr;
		if(!popup)
			EventManager::OpenTooltip();
		return object;
	}

	// The first match in the order of the pack's stats; null without a controller or a match.
	const Stat* FirstStat(StatType type)
	{
		const GameController* controller = GameController::instance.Get();
		if(controller)
			for(const Stat* stat : controller->GetContent().stats.All())
				if(stat->statType == type)
					return stat;
		return nullptr;
	}

	// The list itself, with this folder's screens and a placeholder for every other scene.
	std::vector<ScreenRegistry::Screen>& ScreenList()
	{
		// The lambda runs once, on the first call, so SetScreen can be called at any point of the
		// start and finds the list filled.
		static std::vector<ScreenRegistry::Screen> screens = []() {
			std::vector<ScreenRegistry::Screen> list;
			list.push_back({SceneIndex::Logo, [](engine::Object* object, const GameEnvironment&) {
				object->AddComponent<Logo>();
			}});
			list.push_back({SceneIndex::Home, [](engine::Object* object, const GameEnvironment&) {
				object->AddComponent<Home>();
			}});
			// Covers the indices 2 to 10. Splash, 11, gets its own screen below, and OwnedArmory,
			// 12, is listed only if SetScreen adds it. The index is captured by value, since each
			// builder runs after the loop has moved on.
			for(int index = SceneIndex::Home + 1; index < SceneIndex::Splash; ++index)
				list.push_back({index, [index](engine::Object* object, const GameEnvironment&) {
					object->AddComponent<PlaceholderScreen>(index);
				}});
			list.push_back({SceneIndex::Splash, [](engine::Object* object, const GameEnvironment&) {
				object->AddComponent<SplashScreen>();
			}});
			return list;
		}();
		return screens;
	}
}



const std::vector<ScreenRegistry::Screen>& ScreenRegistry::Screens()
{
	return ScreenList();
}



void ScreenRegistry::SetScreen(int sceneIndex, AddScreen addScreen)
{
	std::vector<Screen>& screens = ScreenList();
	for(Screen& screen : screens)
		if(screen.sceneIndex == sceneIndex) {
			// Replaced in place, so the order of the list stays and an index keeps a single entry.
			screen.addScreen = std::move(addScreen);
			return;
		}
	// Growing the list may move its entries, so references to them must not be kept across this
	// call.
	screens.push_back({sceneIndex, std::move(addScreen)});
}



namespace {
	// Declared ahead because Popups and AddPopup use it before its definition; both unnamed
	// namespaces of one source file are the same one.
	std::vector<ScreenRegistry::PopupEntry>& PopupList();
}



const std::vector<ScreenRegistry::PopupEntry>& ScreenRegistry::Popups()
{
	return PopupList();
}



void ScreenRegistry::AddPopup(PopupEntry entry)
{
	std::vector<PopupEntry>& popups = PopupList();
	for(PopupEntry& popup : popups)
		if(popup.name == entry.name) {
			popup = std::move(entry);
			return;
		}
	popups.push_back(std::move(entry));
}



namespace {
std::vector<ScreenRegistry::PopupEntry>& PopupList()
{
	using PopupEntry = ScreenRegistry::PopupEntry;
	// Filled on the first call, including one from AddPopup, so added entries come after these
	// rows.
	static std::vector<PopupEntry> popups = {
		{"PopupGeneric", &OpenGenericPopup},
		{"LanguagesTooltip", &OpenLanguages},
		{"CreditsTooltip", &OpenCredits},
		{"PopupWatchAd", [](BaseState& screen) {
			return OpenHomePopup(screen, &Home::OpenWatchAdsPopup, &Home::popupWatchAdsInstance);
		}},
		{"PopupSettings", [](BaseState& screen) {
			return OpenHomePopup(screen, &Home::OpenSettingsPopup, &Home::popupSettingsInstance);
		}},
		{"PopupDailyTasks", [](BaseState& screen) {
			return OpenHomePopup(screen, &Home::OpenDailyTasksPopup, &Home::dailyTasksPopupInstance);
		}},
		{"PopupDailyRewards", [](BaseState& screen) {
			return OpenHomePopup(screen, &Home::OpenDailyRewardsPopup, &Home::dailyRewardsPopupInstance);
		}},
		{"PopupRewardCardRewards", [](BaseState& screen) {
			screen.OpenRewardCardRewardsPopup();
			return screen.Instance(SharedObject::PopupRewardCardRewards).Get();
		}},
		{"AdWatchedTooltip", [](BaseState& screen) {
			return OpenHomePopup(screen, &Home::ShowAdWatchedTooltip, &Home::adWatchedTooltipInstance);
		}},
		{"PopupRateApp", &OpenRateApp},
		{"ItemTooltip", &OpenItemTooltip},
		{"CurrencyTooltip", [](BaseState& screen) {
			const GameController* controller = GameController::instance.Get();
			// Without a controller the tooltip is asked for with a null currency.
			screen.ShowCurrencyTooltip(controller ? controller->globals->softCurrency : nullptr);
			return screen.Instance(SharedObject::CurrencyTooltip).Get();
		}},
		{"PopupUnitInfo", [](BaseState& screen) {
			return OpenForHero(screen, screen.templates->unitInfoPopup, true, SampleStageHero());
		}},
		{"StatTooltip", [](BaseState& screen) {
			// The cast adds const so that the deduced types name the interface with a const hero;
			// SampleStageHero returns a non-const pointer.
			return OpenForHero(screen, (*screen.templates)[SharedObject::StatTooltip], false,
				FirstStat(StatType::Attack), static_cast<const StageUnitTracker*>(SampleStageHero()));
		}},
		{"AbilityTooltip", [](BaseState& screen) {
			// Held as a pointer to const for the same reason as the cast in the row above.
			const StageUnitTracker* hero = SampleStageHero();
			// Each link is tested before the next is followed; a missing hero or unit leaves the
			// ability null.
			const Adventurer* unit = hero && hero->unitInstance ? hero->unitInstance->unit : nullptr;
			return OpenForHero(screen, (*screen.templates)[SharedObject::AbilityTooltip], false,
				unit ? unit->ability : nullptr, hero);
		}},
		{"PopupNotEnoughCurrency", [](BaseState& screen) {
			const GameController* controller = GameController::instance.Get();
			screen.NotEnoughCurrency(controller ? controller->globals->hardCurrency : nullptr);
			return screen.Instance(SharedObject::PopupNotEnoughCurrency).Get();
		}},
	};
	return popups;
}
}



// The name must match exactly. The pointer leads into the list and may be invalid after the next
// AddPopup.
const ScreenRegistry::PopupEntry* ScreenRegistry::FindPopup(const std::string& name)
{
	for(const PopupEntry& entry : Popups())
		if(entry.name == name)
			return &entry;
	return nullptr;
}



void ScreenRegistry::MakeGameController(const GameEnvironment& environment)
{
	engine::Object::Create("GameController")->AddComponent<GameController>(environment);
}



void ScreenRegistry::BuildScene(int sceneIndex, const GameEnvironment& environment)
{
	// Made before the screen, so that the screen's component can find the controller when it is
	// added.
	if(environment.content)
		MakeGameController(environment);
	// An index has one entry at most, so at most one screen object is made; an index not in the
	// list gets none.
	for(const Screen& screen : Screens())
		if(screen.sceneIndex == sceneIndex)
			screen.addScreen(engine::Object::Create(SceneIndex::Name(sceneIndex)), environment);
}



void ScreenRegistry::RegisterScenes(engine::SceneManager& scenes, const GameEnvironment& environment)
{
	for(const Screen& screen : Screens()) {
		const int index = screen.sceneIndex;
		// The index is copied instead of the entry, which a later SetScreen could move, while the
		// environment is held by reference.
		scenes.Register(index, SceneIndex::Name(index), [index, &environment]() { BuildScene(index, environment); });
	}
}
