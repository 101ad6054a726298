// The shared popups and tooltips of the screen base: which a screen makes,
// under which layer and in which order, and showing one through the base by
// the interface its class is filled through.
#include "ScreenTestSupport.h"

#include "engine/core/Object.h"
#include "game/model/Content.h"
#include "game/model/Globals.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/SharedObject.h"
#include "game/ui/Tooltip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using test::ScreenTest;
using test::TestScreen;

namespace {

// A tooltip of another subsystem as the base sees it: filled with a currency.
class CurrencyStub : public Tooltip, public InitializedWith<const Currency*> {
public:
	void Initialize(const Currency* newCurrency) override
	{
		currency = newCurrency;
		++filled;
	}
	const Currency* currency = nullptr;
	int filled = 0;
};


engine::Object* BuildCurrencyStub(engine::Object* parent)
{
	engine::RectTransform* rect = UIBuilder::Fill("CurrencyStub", parent);
	rect->GetObject()->AddComponent<CurrencyStub>();
	UIBuilder::AddPopupTweens(rect->GetObject());
	return rect->GetObject();
}


class SharedObjectsTest : public ScreenTest {
protected:
	SharedObjectsTest()
	{
		// Every row the screen may leave out has a stub named after the
		// screen's field, so the layers' children say what was made.
		for(const SharedObjectRow& row : sharedObjects)
			if(!row.always)
				templates[row.key] = Stub(row.name);
	}

	TestScreen& MakeScreenWith(const std::vector<SharedObject>& keys)
	{
		game.Controller();
		engine::Object* object = engine::Object::Create("TestScreen");
		object->SetActive(false);
		auto* screen = object->AddComponent<TestScreen>();
		screen->Make(keys);
		screen->templates = &templates;
		object->SetActive(true);
		game.engine.Step();
		return *screen;
	}

	static std::vector<std::string> ChildNames(const engine::Handle<engine::Object>& layer)
	{
		std::vector<std::string> names;
		for(const auto& child : layer->Children()) {
			EXPECT_FALSE(child->ActiveSelf()) << child->Name();
			names.push_back(child->Name());
		}
		return names;
	}
};


struct MadeCase {
	const char* what;
	std::vector<SharedObject> make;
	std::vector<std::string> popups;
	std::vector<std::string> tooltips;
};

} // namespace



TEST_F(SharedObjectsTest, AScreenMakesWhatItAsksForUnderItsLayerInTheSameOrderEveryTime)
{
	using S = SharedObject;
	const std::vector<std::string> bare = {"PopupPanel", "PopupGeneric"};
	const std::vector<MadeCase> cases = {
		{"nothing asked: the panel, the generic popup and the closer", {}, bare, {"CloseTooltipButton"}},
		{"the queue's popups", {S::PlayerLevelUpPopup, S::PopupRewardCardRewards, S::PopupVipLevelUp},
			{"PopupPanel", "PopupGeneric", "playerLevelUpPopup", "popupRewardCardRewards", "popupVipLevelUp"},
			{"CloseTooltipButton"}},
		{"asked in another order, made in the screens' order",
			{S::DropRewardTooltip, S::PopupStore, S::AbilityTooltip, S::PopupNotEnoughCurrency},
			{"PopupPanel", "PopupGeneric", "popupNotEnoughCurrency", "popupStore"},
			{"CloseTooltipButton", "abilityTooltip", "dropRewardTooltip"}},
		{"asked twice, made once", {S::ItemTooltip, S::ItemTooltip}, bare, {"CloseTooltipButton", "itemTooltip"}},
		{"every one",
			{S::PopupNotEnoughCurrency, S::PopupPurchaseEnergy, S::PlayerLevelUpPopup, S::PopupRewardCardRewards,
				S::PopupVipLevelUp, S::PopupStore, S::PopupPurchaseSuccessful, S::AbilityTooltip, S::CurrencyTooltip,
				S::ItemTooltip, S::StatTooltip, S::StatusEffectTooltip, S::EnemyTooltip, S::CombatDiceTooltip,
				S::ConditionTooltip, S::DropRewardTooltip},
			{"PopupPanel", "PopupGeneric", "popupNotEnoughCurrency", "popupPurchaseEnergy",
				"playerLevelUpPopup", "popupRewardCardRewards", "popupVipLevelUp", "popupStore",
				"popupPurchaseSuccessful"},
			{"CloseTooltipButton", "abilityTooltip", "currencyTooltip", "itemTooltip", "statTooltip",
				"statusEffectTooltip", "enemyTooltip", "combatDiceTooltip", "conditionTooltip", "dropRewardTooltip"}},
	};
	for(const MadeCase& c : cases) {
		SCOPED_TRACE(c.what);
		TestScreen& screen = MakeScreenWith(c.make);
		EXPECT_EQ(ChildNames(screen.popupsTransform), c.popups);
		EXPECT_EQ(ChildNames(screen.tooltipsTransform), c.tooltips);
		// Each instance the screen holds is the object made for its row, and
		// a row not made has none.
		for(const SharedObjectRow& row : sharedObjects) {
			engine::Object* instance = screen.Instance(row.key).Get();
			EXPECT_EQ(instance != nullptr, screen.Makes(row.key)) << row.name;
			if(instance && !row.always) {
				EXPECT_EQ(instance->Name(), row.name);
			}
		}
		engine::Object::Destroy(screen.GetObject());
		game.engine.Step();
	}
}



TEST_F(SharedObjectsTest, TheGroupsOfTheScreensSwitchesAndARowWithoutTemplate)
{
	TestScreen& withGroups = MakeScreen(true, true);
	EXPECT_EQ(ChildNames(withGroups.popupsTransform),
		(std::vector<std::string>{"PopupPanel", "PopupGeneric", "playerLevelUpPopup", "popupRewardCardRewards",
			"popupVipLevelUp", "popupStore", "popupPurchaseSuccessful"}));
	engine::Object::Destroy(withGroups.GetObject());
	game.engine.Step();

	// A popup nobody has built yet: asked for, nothing made, nothing shown.
	templates[SharedObject::PopupNotEnoughCurrency] = nullptr;
	TestScreen& screen = MakeScreenWith({SharedObject::PopupNotEnoughCurrency});
	EXPECT_TRUE(screen.Makes(SharedObject::PopupNotEnoughCurrency));
	EXPECT_FALSE(screen.Instance(SharedObject::PopupNotEnoughCurrency));
	EXPECT_EQ(ChildNames(screen.popupsTransform), (std::vector<std::string>{"PopupPanel", "PopupGeneric"}));
	screen.NotEnoughCurrency(game.Controller().globals->softCurrency);
	game.engine.Step();
	EXPECT_FALSE(screen.Instance(SharedObject::PopupPanel)->ActiveSelf());
}



TEST_F(SharedObjectsTest, ATooltipShownThroughTheBaseIsFilledEachTimeAndBringsTheCloser)
{
	templates[SharedObject::CurrencyTooltip] = &BuildCurrencyStub;
	TestScreen& screen = MakeScreenWith({SharedObject::CurrencyTooltip});
	const Globals& globals = *game.Controller().globals;
	engine::Object* closer = screen.Instance(SharedObject::CloseTooltipButton).Get();
	engine::Object* object = screen.Instance(SharedObject::CurrencyTooltip).Get();
	ASSERT_TRUE(closer && object);
	auto* stub = object->GetComponent<CurrencyStub>();

	// Shown, closed by the closer, shown again with another currency, and
	// shown once more while open: filled every time, in place.
	using Filled = InitializedWith<const Currency*>;
	EXPECT_EQ(screen.ShowSharedTooltip<Filled>(SharedObject::CurrencyTooltip, globals.softCurrency), stub);
	EXPECT_TRUE(object->ActiveSelf());
	EXPECT_TRUE(closer->ActiveSelf());
	EXPECT_EQ(stub->currency, globals.softCurrency);
	ASSERT_TRUE(driver.Tap("CloseTooltipButton"));
	game.engine.Step(10);
	EXPECT_FALSE(object->ActiveSelf());
	EXPECT_FALSE(closer->ActiveSelf());

	EXPECT_EQ(screen.ShowSharedTooltip<Filled>(SharedObject::CurrencyTooltip, globals.hardCurrency), stub);
	EXPECT_EQ(screen.ShowSharedTooltip<Filled>(SharedObject::CurrencyTooltip, globals.softCurrency), stub);
	game.engine.Step(10);
	EXPECT_TRUE(object->ActiveSelf());
	EXPECT_TRUE(closer->ActiveSelf());
	EXPECT_EQ(stub->currency, globals.softCurrency);
	EXPECT_EQ(stub->filled, 3);
	EventManager::CloseTooltip();
	game.engine.Step(10);
	EXPECT_FALSE(object->ActiveSelf());

	// A tooltip this screen does not make, or whose object is not filled
	// that way, shows nothing and brings no closer.
	int opened = 0;
	engine::ConnectionList listening;
	listening += EventManager::OnTooltipOpened.Subscribe([&]() { ++opened; });
	EXPECT_EQ(screen.ShowSharedTooltip<Filled>(SharedObject::ItemTooltip, globals.softCurrency), nullptr);
	using FilledOtherwise = InitializedWith<int>;
	EXPECT_EQ(screen.ShowSharedTooltip<FilledOtherwise>(SharedObject::CurrencyTooltip, 3), nullptr);
	EXPECT_FALSE(object->ActiveSelf());
	EXPECT_FALSE(closer->ActiveSelf());
	EXPECT_EQ(opened, 0);
	EXPECT_EQ(stub->filled, 3);
}
