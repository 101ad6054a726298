// The shared item widgets on the real pack: every ItemEntry variant from a
// table of cases, its refreshers and its tap, and the item tooltip shown
// through the screen base, repeatedly.
#include "tests/game/ui/ScreenTestSupport.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/ItemEntry.h"
#include "game/items/ItemTooltip.h"
#include "game/items/ItemTypeIcon.h"
#include "game/items/ItemWidgets.h"
#include "game/model/CollectionItem.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/LocaleText.h"
#include "game/model/Rarity.h"
#include "game/ui/LocaleObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using test::ScreenTest;

namespace {

// Only the item and the quantity are set, so two rewards made here differ in nothing else.
Reward Grant(const Item* item, int quantity)
{
	Reward reward;
	reward.item = item;
	reward.quantity = quantity;
	return reward;
}


// Holds one canvas that the entries are built under. A test fills an entry through Initialize or
// an event, then reads it back with the two Shown helpers, one for labels and one for plain
// objects.
class ItemWidgetsTest : public ScreenTest {
protected:
	ItemWidgetsTest()
	{
		GameController& controller = game.Controller();
		globals = controller.globals;
		root = engine::Canvas::Create("Root", 0)->GetObject();
	}

	// The optional parts are switched on before the build, so a part that cannot be seen later was
	// hidden by the entry and not left out of it. The engine runs one step before the entry is
	// handed out.
	ItemEntry& MakeEntry()
	{
		ItemEntry::Parts parts;
		parts.probability = true;
		parts.level = true;
		parts.badge = true;
		parts.check = true;
		ItemEntry* entry = ItemEntry::Build(root, 200.f, parts);
		game.engine.Step();
		return *entry;
	}

	// Folds visibility and text into one string, so a single comparison covers both. A missing
	// label and one whose parent is switched off both read "(hidden)", because the whole hierarchy
	// is asked, not the label's own flag.
	static std::string Shown(const engine::Handle<LocaleObject>& label)
	{
		return label && label->GetObject()->ActiveInHierarchy() ? label->text->text : std::string("(hidden)");
	}

	// Asks only the object's own flag: a part left on under a parent that is off still counts as
	// shown here, unlike a label above.
	static bool Shown(const engine::Handle<engine::Object>& part)
	{
		return part && part->ActiveSelf();
	}

	const Globals* globals = nullptr;
	engine::Object* root = nullptr;
};


// What an entry shows after one variant.
struct EntryCase {
	// The two strings are what Shown gives for the labels, "(hidden)" included. Of the flags,
	// frame is compared with the frame image's enabled state, the other two with whether their
	// object is active.
	const char* what;
	std::function<void(ItemEntry&, const Globals&)> fill;
	std::string quantity;
	std::string probability;
	bool typeIcon;
	bool frame;
	bool puzzle;
};

} // namespace



TEST_F(ItemWidgetsTest, EachVariantShowsWhatItsSourceCallsFor)
{
	// The cases index the first element of both lists, so an empty list has to stop the test here.
	ASSERT_FALSE(globals->battleItems.empty());
	ASSERT_FALSE(globals->itemShards.empty());
	const std::vector<EntryCase> cases = {
		{"an item alone", [](ItemEntry& e, const Globals& g) { e.Initialize(g.battleItems[0]); },
			"(hidden)", "(hidden)", true, true, false},
		{"a reward of 12,500 gold: the K form, no type icon or frame",
			[](ItemEntry& e, const Globals& g) { e.Initialize(Grant(g.softCurrency, 12500)); },
			"12K", "(hidden)", false, false, false},
		{"a reward with its chance", [](ItemEntry& e, const Globals& g) {
			// The chance is passed as a fraction and drawn as a percentage with its decimal: 0.125
			// becomes 12.5%.
			e.Initialize(Grant(g.battleItems[0], 3), 0.125f);
		}, "3", "12.5%", true, true, false},
		{"item shards: the puzzle mark", [](ItemEntry& e, const Globals& g) {
			e.Initialize(Grant(g.itemShards[0], 40));
		}, "40", "(hidden)", true, true, true},
		{"an owned quantity", [](ItemEntry& e, const Globals& g) {
			e.Initialize(std::make_shared<ItemQuantity>(g.battleItems[0], 7));
		}, "7", "(hidden)", true, true, false},
		{"an owned quantity with a modifier waits for an event", [](ItemEntry& e, const Globals& g) {
			// The reward writes 5 first. The second call brings a modifier, so the label keeps
			// that 5 and does not turn into 7 or 9, while the type icon and the frame already
			// follow the battle item.
			e.Initialize(Grant(g.softCurrency, 5));
			e.Initialize(std::make_shared<ItemQuantity>(g.battleItems[0], 7), 2);
		}, "5", "(hidden)", true, true, false},
		{"an item after a reward forgets the reward", [](ItemEntry& e, const Globals& g) {
			// Had the entry kept the reward, UpdateQuantity would bring its 5 back. The label
			// stays hidden because the plain item has replaced it.
			e.Initialize(Grant(g.softCurrency, 5));
			e.Initialize(g.battleItems[0]);
			e.UpdateQuantity();
		}, "(hidden)", "(hidden)", true, true, false},
	};
	for(const EntryCase& c : cases) {
		SCOPED_TRACE(c.what);
		// A new entry for each case, so no label or icon can be left over from the case before.
		ItemEntry& entry = MakeEntry();
		c.fill(entry, *globals);
		game.engine.Step();
		EXPECT_EQ(Shown(entry.quantityText), c.quantity);
		EXPECT_EQ(Shown(entry.probabilityText), c.probability);
		EXPECT_EQ(Shown(entry.itemTypeIcon), c.typeIcon);
		EXPECT_EQ(entry.iconFrame->Enabled(), c.frame);
		EXPECT_EQ(Shown(entry.puzzleIcon), c.puzzle);
		EXPECT_TRUE(entry.iconImage->HasSprite());
		// The step after Destroy lets the engine finish with this entry before the next one is
		// built under the same root.
		engine::Object::Destroy(entry.GetObject());
		game.engine.Step();
	}
}



TEST_F(ItemWidgetsTest, QuantityEventsRefreshTheEntryAndTheCollectionDrawing)
{
	const BattleItem* item = globals->battleItems[0];
	// One entry serves the whole test, so each part below also shows that the entry moves on from
	// what it displayed before.
	ItemEntry& entry = MakeEntry();
	auto owned = std::make_shared<ItemQuantity>(item, 7);
	entry.Initialize(Grant(globals->softCurrency, 5));
	entry.Initialize(owned, 2);
	// The owned count came with a modifier, so nothing is redrawn yet and the reward's 5 still
	// stands.
	EXPECT_EQ(Shown(entry.quantityText), "5");
	// No stage run: nothing is equipped, so the crafting count is owned + 2.
	EventManager::UpdateItemCraftingQuantities();
	EXPECT_EQ(Shown(entry.quantityText), "9");
	EXPECT_TRUE(entry.selectEnabled);
	// A modifier can use up all that is owned: 7 - 7 = 0. The event then draws the 0 and also
	// switches selection off, where the 9 before it left selection on.
	entry.Initialize(owned, -7);
	EventManager::UpdateItemCraftingQuantities();
	EXPECT_EQ(Shown(entry.quantityText), "0");
	EXPECT_FALSE(entry.selectEnabled);

	// Collection records: locked, at a level, at the top.
	struct LevelCase {
		int level;
		std::string levelText;
		bool maxMark;
	};
	// Level 0 is a locked record, with neither level text nor background. Level 3 shows its
	// number. Level 5 is the top, where the mark replaces the number but the background stays.
	for(const LevelCase& c : {LevelCase{0, "(hidden)", false}, LevelCase{3, "Lv.3", false},
			LevelCase{5, "(hidden)", true}}) {
		SCOPED_TRACE(c.level);
		auto record = std::make_shared<CollectionItem>(item, c.level, 1);
		entry.Initialize(record);
		EXPECT_EQ(Shown(entry.levelText), c.levelText);
		EXPECT_EQ(Shown(entry.maxLevelText), c.maxMark);
		EXPECT_EQ(Shown(entry.levelBg), c.level > 0);
		EXPECT_EQ(Shown(entry.quantityText), "(hidden)");
		// Compared with the record's own answer instead of a fixed value, so the check does not
		// depend on how many copies the controller holds.
		EXPECT_EQ(Shown(entry.badgeIcon), record->CanBeUpgraded());
		EXPECT_EQ(entry.CurrentCollectionItem(), record.get());
	}
	// Deactivation forgets the record and hides the badge.
	entry.ShowBadge(true);
	entry.GetObject()->SetActive(false);
	// The badge was forced on just before, so finding it off is the work of the deactivation.
	// Shown reads the badge's own flag here, so the inactive parent alone would not satisfy the
	// check.
	EXPECT_EQ(entry.CurrentCollectionItem(), nullptr);
	EXPECT_FALSE(Shown(entry.badgeIcon));
}



TEST_F(ItemWidgetsTest, ATapRaisesTheSelectionItsItemCallsFor)
{
	// Each handler adds its word, and the whole list is compared after a tap. A second event
	// raised by the same tap therefore fails the case as surely as a wrong one.
	std::vector<std::string> raised;
	engine::ConnectionList listening;
	listening += EventManager::OnItemSelected.Subscribe([&](const Item*) { raised.push_back("item"); });
	listening += EventManager::OnCollectionItemSelected.Subscribe([&](CollectionItem*) {
		raised.push_back("collection");
	});
	listening += EventManager::OnItemDeselected.Subscribe([&](const Item*) { raised.push_back("deselect"); });
	listening += EventManager::OnCurrencySelected.Subscribe([&](const Currency*) { raised.push_back("currency"); });
	listening += EventManager::OnDropRewardSelected.Subscribe([&](const DropReward*) {
		raised.push_back("drop");
	});

	// The item goes in through Initialize, and collection says whether a record is added to it.
	// The two flags are handed to EnableSelect, and an empty raised list means the tap must stay
	// silent.
	struct TapCase {
		const char* what;
		const Item* item;
		bool collection;
		bool select;
		bool deselect;
		std::vector<std::string> raised;
	};
	const Item* dropReward = globals->dropRewards.empty() ? nullptr : globals->dropRewards[0];
	ASSERT_NE(dropReward, nullptr);
	// These fix the order of precedence: a drop reward wins over a record, a record over the plain
	// item. Deselect is raised only where select is off, and without an item both flags together
	// raise nothing.
	const std::vector<TapCase> cases = {
		{"equipment", globals->battleItems[0], false, true, false, {"item"}},
		{"a collection record", globals->battleItems[0], true, true, false, {"collection"}},
		{"a drop reward before its record", dropReward, true, true, false, {"drop"}},
		{"a currency", globals->softCurrency, false, true, false, {"currency"}},
		{"an item shard is a currency", globals->itemShards[0], false, true, false, {"currency"}},
		{"select off, deselect on", globals->battleItems[0], false, false, true, {"deselect"}},
		{"both off", globals->battleItems[0], false, false, false, {}},
		{"no item", nullptr, false, true, true, {}},
	};
	ItemEntry& entry = MakeEntry();
	for(const TapCase& c : cases) {
		SCOPED_TRACE(c.what);
		raised.clear();
		// The entry is shared by all cases, so the record of an earlier case is dropped before it
		// can decide this tap.
		entry.ClearCollectionItem();
		entry.Initialize(c.item);
		// The record is put straight into the field after Initialize, so the entry holds an item
		// and a record at once. The drop reward case needs this: its item is the reward while its
		// record is for a battle item.
		if(c.collection)
			entry.collectionItem = std::make_shared<CollectionItem>(globals->battleItems[0], 1, 1);
		entry.EnableSelect(c.select, c.deselect);
		// A tap that misses would look like a pass in the cases that expect no event, so it ends
		// the test instead.
		ASSERT_TRUE(driver.Tap("ItemEntry", root));
		EXPECT_EQ(raised, c.raised);
	}
}



TEST_F(ItemWidgetsTest, TheItemTooltipShowsAtMostSixStatLinesAndAVariantShowsItsBaseDescription)
{
	// The registration comes first, as the next line copies the tooltip's template out of the
	// shared set into this test's own.
	RegisterItemWidgets();
	templates[SharedObject::ItemTooltip] = UITemplates::Shared()[SharedObject::ItemTooltip];
	engine::Object* object = engine::Object::Create("Screen");
	// The screen stays inactive while it is told which shared object it wants and where its
	// templates are. Only then is it activated, and the tooltip instance is asked for after a
	// step.
	object->SetActive(false);
	auto* withTooltip = object->AddComponent<test::TestScreen>();
	withTooltip->Make({SharedObject::ItemTooltip});
	withTooltip->templates = &templates;
	object->SetActive(true);
	game.engine.Step();
	engine::Object* shown = withTooltip->Instance(SharedObject::ItemTooltip).Get();
	ASSERT_NE(shown, nullptr);
	auto* tooltip = shown->GetComponent<ItemTooltip>();

	// Seven stat lines written; six shown. The variant reads its base's description.
	std::vector<LocaleText> texts(9);
	// Texts 0 to 6 are the stat lines, 7 and 8 the two descriptions. The items below keep pointers
	// into the vector, so it must not grow from here on.
	for(int i = 0; i < 7; ++i)
		texts[i].english = "Stat " + std::to_string(i + 1);
	texts[7].english = "Base description";
	texts[8].english = "Variant description";
	BattleItem base;
	base.itemName = &texts[0];
	base.itemDescription = &texts[7];
	base.rarity = globals->battleItems[0]->rarity;
	base.itemType = globals->battleItems[0]->itemType;
	for(int i = 0; i < 7; ++i)
		base.itemStats.push_back(ItemStat{&texts[i], {}});
	// The copy takes over the seven stats, then gets a description of its own and a link to its
	// base. That link is what makes the tooltip read "Base description".
	BattleItem variant = base;
	variant.itemDescription = &texts[8];
	variant.clonedItem = &base;

	// The second round shows that a tooltip closed once can be opened and filled again.
	for(int round = 0; round < 2; ++round) {
		SCOPED_TRACE(round);
		withTooltip->ShowItemTooltip(&variant);
		game.engine.Step(10);
		EXPECT_TRUE(shown->ActiveSelf());
		EXPECT_EQ(tooltip->item, &variant);
		EXPECT_EQ(tooltip->descText->text->text, "Base description");
		// Counts the active lines only, since the list may also hold entries that are switched
		// off.
		int lines = 0;
		for(const auto& line : tooltip->itemStatEntries.objects)
			lines += line->ActiveSelf() ? 1 : 0;
		EXPECT_EQ(lines, ItemTooltip::statLines);
		EXPECT_TRUE(Shown(tooltip->itemStatEntriesView));
		EXPECT_FALSE(Shown(tooltip->levelBg));

		// Asked again while up: left as it is.
		withTooltip->ShowItemTooltip(globals->softCurrency);
		EXPECT_EQ(tooltip->item, &variant);
		EventManager::CloseTooltip();
		game.engine.Step(10);
		EXPECT_FALSE(shown->ActiveSelf());
	}

	// A currency: no stats, no rarity line; a record: its level out of five.
	withTooltip->ShowItemTooltip(globals->softCurrency);
	game.engine.Step(10);
	EXPECT_EQ(tooltip->item, globals->softCurrency);
	EXPECT_FALSE(Shown(tooltip->itemStatEntriesView));
	EXPECT_FALSE(tooltip->rarityText->GetObject()->ActiveSelf());
	EventManager::CloseTooltip();
	game.engine.Step(10);
	// The tooltip keeps the address of this local record, so the record has to live until the
	// tooltip is closed. The checks after closing confirm that the pointer was let go.
	CollectionItem record(globals->battleItems[0], 3, 1);
	withTooltip->ShowItemTooltip(&record);
	game.engine.Step(10);
	EXPECT_EQ(tooltip->collectionItem, &record);
	EXPECT_EQ(tooltip->levelText->text->text, "Level 3/5");
	EXPECT_TRUE(Shown(tooltip->levelBg));
	EventManager::CloseTooltip();
	game.engine.Step(10);
	EXPECT_EQ(tooltip->collectionItem, nullptr);
	EXPECT_FALSE(Shown(tooltip->levelBg));
}
