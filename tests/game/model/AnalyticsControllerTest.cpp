/*
 * Puts a recording service behind AnalyticsController and checks which events its static senders
 * hand over, with which names and parameters. The fixture installs the recorder before a test and
 * removes it afterwards, because the service is shared state that outlives the fixture. A table
 * pairs calls with the exact events expected, and one loop clears the recorder, makes the call and
 * compares the full list. A last test takes the service away and puts it back. PrintTo sits in the
 * event's own namespace, where GoogleTest finds it when it prints a failure.
 */
#include "game/model/AnalyticsController.h"

#include "engine/services/AnalyticsService.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

using engine::AnalyticsEvent;

namespace engine {

// Readable failures: name(key=value, ...).
void PrintTo(const AnalyticsEvent& event, std::ostream* out)
{
	*out << event.name << "(";
	// The separator goes before each parameter except the first, giving for instance
	// store_item_click(type=1, item_id=gems_small).
	for(size_t i = 0; i < event.parameters.size(); ++i) {
		*out << (i ? ", " : "") << event.parameters[i].key << "=";
		// The value is a variant, and the generic lambda prints whichever type it holds. A new
		// alternative therefore needs a stream operator, or this stops compiling. A bool prints as
		// 1 or 0.
		std::visit([out](const auto& value) { *out << value; }, event.parameters[i].value);
	}
	*out << ")";
}

} // namespace engine

namespace {

// The store's tab values, as the save file keeps them.
constexpr StoreTab hardCurrencyTab = static_cast<StoreTab>(0);
// The tab numbers and the type sent with store_opened run opposite ways: gold is tab 1 but sends
// type 0, gems are tab 0 but send type 1.
constexpr StoreTab softCurrencyTab = static_cast<StoreTab>(1);
constexpr StoreTab vipTab = static_cast<StoreTab>(2);
constexpr StoreTab noTab = static_cast<StoreTab>(3);

// GoogleTest builds a new fixture for each test, so no test sees events recorded by another.
class AnalyticsControllerTest : public testing::Test {
protected:
	void SetUp() override
	{
		AnalyticsController::SetService(&recording);
	}

	void TearDown() override
	{
		// The controller holds a pointer to a member of this fixture, which must not stay in place
		// once the fixture is destroyed.
		AnalyticsController::SetService(nullptr);
	}

	engine::RecordingAnalytics recording;
};

} // namespace

TEST_F(AnalyticsControllerTest, EverySenderSendsItsEventOrNothing)
{
	struct Case {
		const char* what;
		// A function and not a stored event, so one case can call several senders in a row.
		std::function<void()> send;
		std::vector<AnalyticsEvent> expected;
	};
	using A = AnalyticsController;
	// An empty expected list means the call must send nothing, as with the cases that name no
	// item, hero or task, even if their level is valid. Stage names are built from the numbers: 1
	// and 10 give "Stage 1 - 10". A store row is type 1 only when it is a gems row that also has a
	// product, and the product's id then replaces the row's; a gold row ignores the product it is
	// given.
	const std::vector<Case> cases = {
		{"paid chest", [] { A::ChestOpened("wooden_chest", true); },
			{{"chest_opened", {{"chest_name", "wooden_chest"}, {"paid", true}}}}},
		{"free chest", [] { A::ChestOpened("wooden_chest", false); },
			{{"chest_opened", {{"chest_name", "wooden_chest"}, {"paid", false}}}}},
		{"item upgraded", [] { A::ItemUpgraded("iron_sword", 4); },
			{{"item_upgraded", {{"item_name", "iron_sword"}, {"item_level", 4}}}}},
		{"upgrade of no item", [] { A::ItemUpgraded("", 4); }, {}},
		{"item forged", [] { A::ItemForged("iron_sword"); }, {{"item_forged", {{"item_name", "iron_sword"}}}}},
		{"forged nothing", [] { A::ItemForged(""); }, {}},
		{"item equipped", [] { A::ItemEquipped("iron_sword", "rare", "weapon"); },
			{{"item_equipped", {{"item_id", "iron_sword"}, {"item_rarity", "rare"}, {"item_type", "weapon"}}}}},
		{"equipped nothing", [] { A::ItemEquipped("", "rare", "weapon"); }, {}},
		{"stage started", [] { A::StageStarted(1, 10); }, {{"level_start", {{"level_name", "Stage 1 - 10"}}}}},
		{"defense started", [] { A::DefenseStageStarted(3); },
			{{"level_start", {{"level_name", "Defense Stage 3"}}}}},
		{"stage quit", [] { A::StageQuit(2, 5); }, {{"level_fail", {{"level_name", "Stage 2 - 5"}}}}},
		{"stage completed", [] { A::StageCompleted(1, 10, 37); },
			{{"level_complete", {{"level_name", "Stage 1 - 10"}, {"tokens_left", 37}}}}},
		{"defense completed", [] { A::DefenseStageCompleted(4); },
			{{"level_complete", {{"level_name", "Defense Stage 4"}}}}},
		{"revive", [] { A::RevivePurchased(3, 1); },
			{{"revive_purchased", {{"stage_name", "Stage 3 - 1"}}}}},
		{"battle lost", [] { A::BattleLost("goblin_ambush"); }, {{"battle_lost", {{"battle", "goblin_ambush"}}}}},
		{"lost no battle", [] { A::BattleLost(""); }, {}},
		{"energy", [] { A::EnergyPurchased(); }, {{"energy_purchased", {}}}},
		{"gold tab", [] { A::StoreOpened(softCurrencyTab); }, {{"store_opened", {{"type", 0}}}}},
		{"gems tab", [] { A::StoreOpened(hardCurrencyTab); }, {{"store_opened", {{"type", 1}}}}},
		{"VIP tab", [] { A::StoreOpened(vipTab); }, {}},
		{"no tab", [] { A::StoreOpened(noTab); }, {}},
		{"gems row with a real-money product", [] { A::StoreItemSelected(true, "gems_row", "gems_small"); },
			{{"store_item_click", {{"type", 1}, {"item_id", "gems_small"}}}}},
		{"gems row without one", [] { A::StoreItemSelected(true, "gems_row", ""); },
			{{"store_item_click", {{"type", 0}, {"item_id", "gems_row"}}}}},
		{"gold row", [] { A::StoreItemSelected(false, "gold_row", "gems_small"); },
			{{"store_item_click", {{"type", 0}, {"item_id", "gold_row"}}}}},
		{"no row", [] { A::StoreItemSelected(true, "", "gems_small"); }, {}},
		{"gold", [] { A::GoldPurchased(2500); }, {{"gold_purchased", {{"gold_amount", 2500}}}}},
		{"market", [] { A::MarketItemPurchased("potion_offer"); },
			{{"market_item_purchased", {{"market_item", "potion_offer"}}}}},
		{"market nothing", [] { A::MarketItemPurchased(""); }, {}},
		{"daily task", [] { A::DailyTaskCompleted("win_three"); },
			{{"daily_task_completed", {{"daily_task", "win_three"}}}}},
		{"no task", [] { A::DailyTaskCompleted(""); }, {}},
		{"player level", [] { A::PlayerLevelUp(12); }, {{"level_up", {{"new_level_index", 12}}}}},
		{"VIP level", [] { A::VipLevelIncreased("Gold"); }, {{"vip_level_increased", {{"vip_level", "VIP Gold"}}}}},
		{"VIP level without a name", [] { A::VipLevelIncreased(""); }, {}},
		{"hero evolved", [] { A::HeroEvolved("knight", 3); },
			{{"hero_evolved", {{"hero_name", "knight"}, {"evo_level", 3}}}}},
		{"no hero evolved", [] { A::HeroEvolved("", 3); }, {}},
		{"hero levelled", [] { A::HeroUpgraded("knight", 20); },
			{{"hero_leveled_up", {{"hero_name", "knight"}, {"level", 20}}}}},
		{"no hero levelled", [] { A::HeroUpgraded("", 20); }, {}},
		{"tutorial started", [] { A::TutorialStarted("first_battle"); },
			{{"tutorial_start", {{"tutorial_id", "first_battle"}}}}},
		{"tutorial step", [] { A::TutorialStep("first_battle", 2); },
			{{"tutorial_step", {{"step_index", 2}, {"tutorial_id", "first_battle"}}}}},
		{"tutorial completed", [] { A::TutorialCompleted("first_battle"); },
			{{"tutorial_complete", {{"tutorial_id", "first_battle"}}}}},
		{"no tutorial", [] {
			// Three senders share this case, and an event from any one of them fails it. The
			// printed event tells which.
			A::TutorialStarted("");
			A::TutorialStep("", 2);
			A::TutorialCompleted("");
		}, {}},
		{"dice used", [] { A::BattleDiceUsed("bone_dice"); }, {{"dice_used", {{"dice", "bone_dice"}}}}},
		{"battle started", [] { A::BattleStarted("bone_dice"); },
			{{"battle_started", {{"battle_dice", "bone_dice"}}}}},
		{"no dice", [] {
			A::BattleDiceUsed("");
			A::BattleStarted("");
		}, {}},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// Cleared before the call, so a case is judged by its own events alone.
		recording.Clear();
		c.send();
		EXPECT_EQ(recording.Events(), c.expected);
	}
}

TEST_F(AnalyticsControllerTest, WithoutAServiceEventsAreDropped)
{
	// Takes out the recorder that SetUp has just installed. The calls below must cope with having
	// no service.
	AnalyticsController::SetService(nullptr);
	AnalyticsController::StageCompleted(1, 10, 37);
	AnalyticsController::StoreOpened(softCurrencyTab);
	AnalyticsController::EnergyPurchased();
	// Shows that nothing still reaches the recorder through the old pointer.
	EXPECT_TRUE(recording.Events().empty());

	AnalyticsController::SetService(&recording);
	AnalyticsController::EnergyPurchased();
	// Exactly one event: those sent without a service were dropped, not held back and delivered
	// once a service returned.
	EXPECT_EQ(recording.Events().size(), 1u);
}
