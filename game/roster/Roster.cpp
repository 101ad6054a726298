/*
 * Builds the hero list screen and turns a chosen card into a change of scene. OnCreate lays out
 * the fixed parts; Start then runs Initialize, which sorts the heroes, makes and fills a card for
 * each and starts the fade sequence. A card does not call the roster: it reports its hero through
 * EventManager, and OpenCharacter, subscribed while the screen is enabled, stores the hero and
 * loads the hero screen.
 */
#include "game/roster/Roster.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/ListHandler.h"
#include "game/model/SceneParameters.h"
#include "game/model/UnitInstance.h"
#include "game/roster/RosterTutorial.h"
#include "game/roster/RosterUnitEntry.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

namespace {
	constexpr float width = 1080.f;
	constexpr float topBarHeight = 240.f;
	constexpr float panelWidth = 1000.f;
	// Two cards and the gap between them fill a line exactly: 2 * 470 + 20 = 960, which is the
	// panel's 1000 less 20 at each side. A change to one of these numbers needs the others changed
	// too.
	constexpr float cardWidth = 470.f;
	constexpr float cardHeight = 440.f;
}



void Roster::OnCreate()
{
	LocaleObject::ApplyLanguageFonts(LocaleObject::CurrentLanguage());
	engine::Engine& engine = GetEngine();
	engine.BeginBatch();
	engine::Object* root = engine::Canvas::Create("Canvas", 0, GetObject())->GetObject();
	canvas = root;
	UIBuilder::Plain(UIBuilder::Fill("Backdrop", root), {0.07f, 0.06f, 0.1f, 1.f});

	engine::RectTransform* bar = UIBuilder::Rect("TopBar", root, {width, topBarHeight}, {0.5f, 0.f});
	UIBuilder::Frame(bar, UIBuilder::panel, 36.f);
	engine::RectTransform* back = UIBuilder::Rect("BackButton", bar->GetObject(), {140.f, 140.f}, {0.f, 0.5f},
		{30.f, 0.f});
	UIBuilder::Button(back, UIBuilder::backButton, nullptr, nullptr, false)->AddListener([this]() { Back(); });
	engine::RectTransform* title = UIBuilder::Rect("Title", bar->GetObject(), {700.f, 140.f}, {0.f, 0.5f},
		{190.f, 0.f});
	LocaleObject* titleText = UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("screen.roster"), 72.f,
		UIBuilder::goldText, engine::Alignment::Left);
	titleText->text->wrap = false;
	titleText->text->autoSize = true;
	titleText->text->maxSize = 72.f;
	titleText->text->minSize = 40.f;

	// The cards, two to a line, in a list that scrolls.
	const float listTop = topBarHeight + 20.f;
	// The list starts at 260 and is 1920 - 260 - 30 = 1630 high, which leaves 30 below it on a
	// canvas 1920 high.
	engine::RectTransform* list = UIBuilder::Rect("HeroList", root, {panelWidth, 1920.f - listTop - 30.f},
		{0.5f, 0.f}, {0.f, listTop});
	UIBuilder::Frame(list, UIBuilder::panel, 36.f);
	engine::RectTransform* viewport = UIBuilder::Fill("UnitScroll", list->GetObject(), 20.f);
	auto [scroll, content] = UIBuilder::VerticalList(viewport, panelWidth - 40.f);
	auto* grid = content->GetObject()->AddComponent<engine::GridLayoutGroup>();
	grid->cellSize = {cardWidth, cardHeight};
	grid->spacing = {20.f, 20.f};
	grid->columns = columns;
	grid->padding = {0.f, 0.f, 10.f, 10.f};
	content->GetObject()->AddComponent<engine::ContentSizeFitter>();
	unitEntriesTransform = content->GetObject();
	engine.EndBatch();
	// The guide looks up the Roster on this same object. There are no cards yet, so its search for
	// the first one gives null until Initialize has made them.
	rosterTutorial = TutorialController::AttachTo<RosterTutorial>(*GetObject());
}



void Roster::OnEnable()
{
	subscriptions += EventManager::OnUnitSelected.Subscribe(this, &Roster::OpenCharacter);
}



void Roster::OnDisable()
{
	// Pairs with OnEnable; without it, enabling the screen again would subscribe a second time and
	// one tap would be handled twice.
	subscriptions.DisconnectAll();
}



void Roster::Start()
{
	Initialize();
}



void Roster::Initialize()
{
	GameController* game = GameController::instance.Get();
	engine::Object* parent = unitEntriesTransform.Get();
	if(!game || !parent)
		return;
	std::vector<std::shared_ptr<UnitInstance>>& heroes = game->unitInstances;
	// Heroes that compare equal keep the order they had, so cards do not swap places between
	// visits.
	std::stable_sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) {
		// Has to be strictly below zero: the sort requires that equal heroes do not count as
		// coming before each other.
		return ListHandler::SortRoster(a.get(), b.get()) < 0;
	});
	// The cards are made whole first and filled once they exist.
	std::vector<RosterUnitEntry*> made;
	GetEngine().BeginBatch();
	for(size_t i = 0; i < heroes.size(); ++i) {
		RosterUnitEntry* entry = RosterUnitEntry::Build(parent, cardWidth, cardHeight);
		entry->GetObject()->SetName("HeroCard" + std::to_string(i + 1));
		made.push_back(entry);
		// Handles are added and the list is not cleared first, so a second call would add another
		// card for every hero.
		unitEntries.push_back(entry->GetObject());
	}
	GetEngine().EndBatch();
	// Cards and heroes are matched by index, so the hero list must not change between the loop
	// above and this one.
	for(size_t i = 0; i < heroes.size(); ++i)
		made[i]->Initialize(heroes[i].get());
	StartSequence(DisplayUnitEntries());
}



engine::Task<> Roster::DisplayUnitEntries()
{
	// The loop stays open across its waits, so unitEntries must not grow or shrink while the
	// sequence runs.
	for(const engine::Handle<engine::Object>& card : unitEntries) {
		engine::Object* object = card.Get();
		if(!object || !object->ActiveInHierarchy())
			continue;
		if(auto* entry = object->GetComponent<RosterUnitEntry>())
			entry->FadeIn();
		// Only a card that was shown costs a wait; skipped ones leave no gap. The tenth shown card
		// starts about 0.27 s after the first.
		co_await engine::Wait(fadeStep);
	}
}



void Roster::OpenCharacter(UnitInstance* unitInstance)
{
	GameController* game = GameController::instance.Get();
	if(!game || !unitInstance)
		return;
	// The event brings a bare pointer, so the list is searched for the shared pointer to the same
	// hero. A hero not in the list is ignored and no scene loads.
	for(const std::shared_ptr<UnitInstance>& hero : game->unitInstances)
		if(hero.get() == unitInstance) {
			SceneParameters::selectedUnit = hero;
			game->LoadScene(SceneIndex::HeroDetail);
			return;
		}
}



void Roster::SelectFirstUnit()
{
	// The same test as in the guide's search for its card, so the card pointed at is the card
	// opened; the two have to change together.
	for(const engine::Handle<engine::Object>& card : unitEntries)
		if(engine::Object* object = card.Get(); object && object->ActiveInHierarchy()) {
			// The search ends at the first shown card even if it has no button; later cards are
			// not tried.
			if(auto* button = object->GetComponent<engine::Button>())
				button->Click();
			return;
		}
}



void Roster::Back()
{
	if(GameController* game = GameController::instance.Get())
		game->LoadScene(SceneIndex::Home);
}
