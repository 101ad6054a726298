// Every text of every screen and popup, in each of the nine languages, laid
// out with the real fonts: none may spill out of its box, and none that
// shrinks to fit may shrink below what can still be read on a phone.
#include "ScreenTestSupport.h"

#include "engine/core/Object.h"
#include "engine/text/TextEngineDrawer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextDrawer.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/view/BattleScreen.h"
#include "game/chests/Gacha.h"
#include "game/chests/GachaItemContainer.h"
#include "game/chests/PopupGachaItems.h"
#include "game/forge/Forge.h"
#include "game/forge/PopupItemCrafted.h"
#include "game/forge/PopupSelectItems.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/ItemShardTooltip.h"
#include "game/inventory/ItemUpgradeTooltip.h"
#include "game/inventory/PopupShardItemOpened.h"
#include "game/inventory/ShardItemEntry.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Content.h"
#include "game/model/CollectionItem.h"
#include "game/model/Item.h"
#include "game/model/ItemRecords.h"
#include "game/model/Language.h"
#include "game/model/Levels.h"
#include "game/roster/PopupHeroEvolved.h"
#include "game/screens/GameScreens.h"
#include "game/ui/Popup.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using test::ScreenTest;

namespace {

// Canvas units: the smallest size a text may shrink to, and the slack a
// measurement may exceed its box by (rounding of the glyph metrics).
constexpr float readableSize = 24.f;
constexpr float slack = 1.f;

class TextFitTest : public ScreenTest {
protected:
	TextFitTest()
	{
		RegisterGameScreens();
		ScreenRegistry::RegisterScenes(scenes, game.environment);
		ui.SetTextDrawer(&drawer);
	}

	~TextFitTest() override
	{
		CombatEventManager::ClearAll();
	}

	static std::string PathOf(const engine::Object& object)
	{
		std::string path = object.Name();
		for(const engine::Object* at = object.Parent(); at; at = at->Parent())
			path = at->Name() + "/" + path;
		return path;
	}

	// Every shown text of the scene that does not fit, one line each.
	void Check(const std::string& where, std::vector<std::string>& problems)
	{
		ui.Layout();
		for(engine::Object* root : game.engine.Roots())
			for(engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
				engine::Object* object = text->GetObject();
				if(!object->ActiveInHierarchy() || !text->Enabled() || text->text.empty())
					continue;
				const engine::RectTransform* rect = engine::RectTransform::Of(object);
				if(!rect)
					continue;
				const engine::Vec2 box = rect->Size();
				if(box.x <= 0.f || box.y <= 0.f)
					continue;
				const float size = text->ResolvedFontSize(drawer, box);
				engine::TextBlock block;
				block.text = text->text;
				block.font = text->font;
				block.alignment = text->alignment;
				block.wrap = text->wrap;
				const engine::Vec2 needed = drawer.Measure(block, size, box.x);
				std::ostringstream line;
				if(text->autoSize && size < readableSize && size < text->maxSize)
					line << "shrinks to " << size;
				else if(needed.x > box.x + slack || needed.y > box.y + slack)
					line << "needs " << std::lround(needed.x) << " x " << std::lround(needed.y) << " at size " << size;
				else
					continue;
				line << " in its box of " << std::lround(box.x) << " x " << std::lround(box.y);
				// A text reported once per language, not again for every popup
				// opened over its screen.
				const std::string problem = PathOf(*object) + " \"" + text->text + "\" " + line.str();
				if(reported.insert(where.substr(0, where.find(' ')) + problem).second)
					problems.push_back(where + ": " + problem);
			}
	}

	// The game shows this language, measured with its fonts.
	void UseLanguage(const Language* language)
	{
		UseLanguage(game.Controller(), language);
	}

	void UseLanguage(GameController& controller, const Language* language)
	{
		controller.language = language;
		std::vector<std::string> families = {language->font};
		if(!language->altFont.empty() && language->altFont != language->font)
			families.push_back(language->altFont);
		drawer.SetDefaultFamilies(families);
	}

	engine::TextEngineDrawer drawer{nullptr};
	std::set<std::string> reported;
};

} // namespace



TEST_F(TextFitTest, EveryTextOfEveryScreenAndPopupFitsItsBoxInEveryLanguage)
{
	GameController& controller = game.Controller();
	// Home with everything it can show: the starter pack still on offer.
	controller.starterPackPurchased = false;
	controller.starterPackTimer = controller.Now();
	ASSERT_TRUE(controller.StarterPackAvailable());
	// The daily tasks in all three states (claimed, claimable, in progress),
	// and a VIP level whose bonus the reward-card payout popup shows.
	ASSERT_GE(controller.dailyTasks.size(), 3u);
	controller.dailyTasks[0]->rewardClaimed = true;
	controller.dailyTasks[1]->quantity = controller.dailyTasks[1]->Target();
	for(const VIPLevel* level : controller.globals->vipLevels)
		if(!level->rewardCardBonuses.empty())
			controller.vipLevel = level;
	const std::vector<const Language*> languages = controller.globals->languages;
	ASSERT_EQ(languages.size(), 9u);
	std::vector<std::string> problems;
	for(const Language* language : languages) {
		UseLanguage(controller, language);
		const std::string name = language->name;

		for(const ScreenRegistry::Screen& screen : ScreenRegistry::Screens()) {
			// The battle and the two armories show a run of the first stage.
			if(screen.sceneIndex == SceneIndex::Battle || screen.sceneIndex == SceneIndex::Armory
				|| screen.sceneIndex == SceneIndex::OwnedArmory) {
				ASSERT_TRUE(BattleScreen::StartDeveloperRun(controller, 1));
			}
			ASSERT_TRUE(scenes.LoadScene(screen.sceneIndex));
			game.engine.Step(40);
			Check(name + " " + SceneIndex::Name(screen.sceneIndex), problems);
			controller.stageAttempt.reset();
		}

		ASSERT_TRUE(scenes.LoadScene(SceneIndex::Home));
		game.engine.Step(5);
		engine::Object* homeObject = game.engine.Find(SceneIndex::Name(SceneIndex::Home));
		ASSERT_NE(homeObject, nullptr);
		auto* home = homeObject->GetComponent<BaseState>();
		for(const ScreenRegistry::PopupEntry& entry : ScreenRegistry::Popups()) {
			engine::Object* shown = entry.open(*home);
			ASSERT_NE(shown, nullptr) << entry.name;
			game.engine.Step(30);
			Check(name + " " + entry.name, problems);
			if(auto* popup = shown->GetComponent<Popup>())
				popup->ClosePopup();
			EventManager::CloseTooltip();
			EventManager::CloseSettingsTooltip();
			game.engine.Step(10);
		}
		// The evolution popup once its gains show beside the stats, before they count up.
		const ScreenRegistry::PopupEntry* evolved = ScreenRegistry::FindPopup("PopupHeroEvolved");
		ASSERT_NE(evolved, nullptr);
		engine::Object* shown = evolved->open(*home);
		ASSERT_NE(shown, nullptr);
		game.engine.Step(static_cast<int>((PopupHeroEvolved::highlightDelay + 0.5f) / engine::Engine::fixedStep));
		Check(name + " PopupHeroEvolved gains", problems);
		shown->GetComponent<Popup>()->ClosePopup();
		game.engine.Step(10);
	}
	std::string all;
	for(const std::string& problem : problems)
		all += "\n  " + problem;
	EXPECT_TRUE(problems.empty()) << problems.size() << " texts do not fit:" << all;
}



TEST_F(TextFitTest, TheChestOpeningAndTheChestOddsFitInEveryLanguage)
{
	GameController& controller = game.Controller();
	const std::vector<const Language*> languages = controller.globals->languages;
	std::vector<std::string> problems;
	for(const Language* language : languages) {
		UseLanguage(controller, language);
		const std::string name = language->name;

		// A free countdown and a price on every card, with a large number of keys.
		for(const GachaItem* chest : controller.globals->gachaItems) {
			if(auto tracker = controller.GetGachaItemTracker(chest))
				tracker->lastFreePull = controller.Now();
			controller.SetItemQuantity(chest->keyCost.currency, 0);
		}
		controller.SetItemQuantity(controller.globals->hardCurrency, 99999);
		ASSERT_TRUE(scenes.LoadScene(SceneIndex::Chests));
		game.engine.Step(40);
		engine::Object* object = game.engine.Find(SceneIndex::Name(SceneIndex::Chests));
		ASSERT_NE(object, nullptr);
		auto* screen = object->GetComponent<Gacha>();
		ASSERT_NE(screen, nullptr);
		Check(name + " chest list", problems);

		// The odds of every chest, every tab.
		auto* odds = screen->popupGachaItemsInstance->GetComponent<PopupGachaItems>();
		for(const GachaItem* chest : controller.globals->gachaItems) {
			screen->OpenPopup(chest);
			for(void (PopupGachaItems::*select)() : {&PopupGachaItems::SelectLeftReward,
					&PopupGachaItems::SelectCenterReward, &PopupGachaItems::SelectRightReward}) {
				(odds->*select)();
				game.engine.Step(30);
				Check(name + " chest odds " + chest->name, problems);
			}
			odds->ClosePopup();
			game.engine.Step(10);
		}

		// An opening, revealed, with its result buttons.
		screen->PurchaseGacha(controller.globals->gachaItems.back(), controller.globals->gachaItems.back()->cost);
		game.engine.Step(240);
		for(const engine::Handle<engine::Object>& each : screen->itemContainers.objects)
			if(auto* container = each ? each->GetComponent<GachaItemContainer>() : nullptr)
				container->OpenContainer();
		game.engine.Step(30);
		Check(name + " chest opening", problems);
	}
	std::string all;
	for(const std::string& problem : problems)
		all += "\n  " + problem;
	EXPECT_TRUE(problems.empty()) << problems.size() << " texts do not fit:" << all;
}



// The forge and the inventory past their first look: a recipe with the
// picker open, the crafted item's popup, the disassembly queue and its
// confirmation, the inventory's three tabs, the upgrade and shard tooltips
// and the reward popup.
TEST_F(TextFitTest, TheForgeAndTheInventoryInTheirLaterStatesFitInEveryLanguage)
{
	GameController& controller = game.Controller();
	const Content& content = controller.GetContent();
	auto hold = [&](int id, int quantity) { controller.SetItemQuantity(content.items.Find(id), quantity); };
	// A rare spear's recipe with picks to choose, copies of every rarity to
	// break down, a collection item with its top reward still ahead, a full
	// set of shards.
	for(int id : {101, 103, 104, 113, 116, 117, 119})
		hold(id, 3);
	hold(1, 100000);
	hold(201, 25);
	std::vector<std::string> problems;
	for(const Language* language : controller.globals->languages) {
		UseLanguage(language);
		const std::string name = language->name;
		ASSERT_TRUE(scenes.LoadScene(SceneIndex::Forge));
		game.engine.Step(10);
		Forge* forge = Forge::instance.Get();
		ASSERT_NE(forge, nullptr);
		EventManager::SelectItem(content.items.Find(103));
		game.engine.Step(5);
		EventManager::SelectedItemTypeRarity(&forge->SelectedItem()->craftingRecipe->itemTypeRarity);
		EventManager::SelectItem(content.items.Find(116));
		game.engine.Step(30);
		Check(name + " forge picker", problems);
		forge->popupSelectItemsInstance->GetComponent<PopupSelectItems>()->ClosePopup();
		game.engine.Step(10);
		forge->popupItemCraftedInstance->SetActive(true);
		forge->popupItemCraftedInstance->GetComponent<PopupItemCrafted>()->Initialize(content.items.Find(119));
		game.engine.Step(30);
		Check(name + " forge crafted", problems);
		forge->popupItemCraftedInstance->GetComponent<PopupItemCrafted>()->ClosePopup();
		game.engine.Step(10);
		forge->ShowDisassemble();
		forge->AutoFill();
		EventManager::SelectItem(content.items.Find(119));
		game.engine.Step(10);
		Check(name + " forge disassembly", problems);
		forge->StartDisassemble();
		game.engine.Step(30);
		Check(name + " forge confirmation", problems);

		ASSERT_TRUE(scenes.LoadScene(SceneIndex::Inventory));
		game.engine.Step(10);
		engine::Object* object = game.engine.Find(SceneIndex::Name(SceneIndex::Inventory));
		ASSERT_NE(object, nullptr);
		auto* inventory = object->GetComponent<Inventory>();
		EventManager::SelectCollectionItem(controller.GetCollectionItem(
			dynamic_cast<const BattleItem*>(content.items.Find(101))).get());
		game.engine.Step(30);
		Check(name + " inventory upgrade", problems);
		EventManager::CloseTooltip();
		inventory->SelectItems();
		game.engine.Step(10);
		Check(name + " inventory items", problems);
		inventory->SelectShards();
		EventManager::SelectShardItem(dynamic_cast<const ShardItem*>(content.items.Find(301)));
		game.engine.Step(30);
		Check(name + " inventory shards", problems);
		EventManager::OpenShardItem(dynamic_cast<const ShardItem*>(content.items.Find(301)));
		game.engine.Step(30);
		Check(name + " inventory reward", problems);
		hold(201, 25);
	}
	std::string all;
	for(const std::string& problem : problems)
		all += "\n  " + problem;
	EXPECT_TRUE(problems.empty()) << problems.size() << " texts do not fit:" << all;
}
