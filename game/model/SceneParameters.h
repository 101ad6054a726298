// Values one screen hands to the next across a scene load.
#pragma once

#include <memory>

class Battle;
class Shop;
class UnitInstance;

class SceneParameters {
public:
	// Position of the selected hero in the controller's list; 0 when it is not there.
	static int GetHeroNum();
	// Step the selected hero through every hero, wrapping at the ends.
	static void NextHero();
	static void PreviousHero();
	// Forget everything (a new game, or a test).
	static void Reset();

public:
	static inline const Shop* selectedShop = nullptr;
	static inline std::shared_ptr<UnitInstance> selectedUnit;
	static inline const Battle* currentBattle = nullptr;
	static inline bool exitFromCombat = false;
};
