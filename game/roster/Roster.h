// The roster, scene 8: every hero the player has, locked or not, as cards in
// one order: heroes ready to be unlocked first, then the unlocked ones by
// power, then the locked ones by how few shards they still miss. The order
// is written into the player's hero list itself, so the hero screen's arrows
// follow it. The cards fade in one after another; a tap opens the hero
// screen on that hero.
//
// Unlike the other screens it has no shared popups, no tooltips and no
// screen timers: it stands on a canvas of its own with a way back Home.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <vector>

namespace engine {
class Object;
}
class RosterTutorial;
class RosterUnitEntry;
class UnitInstance;

class Roster : public engine::Behaviour {
public:
	// The pause between two cards' appearances, in seconds of game time.
	static constexpr float fadeStep = 0.03f;
	static constexpr int columns = 2;

	// Engine hooks: creation builds the screen; activation listens for a
	// chosen hero; start sorts, makes the cards and fades them in.
	void OnCreate() override;
	void OnEnable() override;
	void OnDisable() override;
	void Start() override;

	void Initialize();
	engine::Task<> DisplayUnitEntries();
	void OpenCharacter(UnitInstance* unitInstance);
	// Open the first shown card's hero, as a tap on it would.
	void SelectFirstUnit();
	void Back();

public:
	engine::Handle<engine::Object> canvas;
	engine::Handle<engine::Object> unitEntriesTransform;
	std::vector<engine::Handle<engine::Object>> unitEntries;
	// The guide that points at the hero to open during the hero tutorials.
	RosterTutorial* rosterTutorial = nullptr;

private:
	engine::ConnectionList subscriptions;
};
