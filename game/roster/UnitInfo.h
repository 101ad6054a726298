// The hero screen, scene 4: one of the player's heroes at a time, with its
// body, name and title, level, power, health, attack and speed, evolution
// stars and shard progress, and its abilities. Here heroes grow: a level-up
// costs gold and hero experience and raises the level by one, up to the
// cap of the player's level and the game's highest hero level; an evolution
// costs the hero's shards and adds a star, up to seven, and the same control
// unlocks a locked hero once its shards suffice. Level-ups show their gains
// on the screen; evolutions and unlocks open their popups.
//
// The hero shown comes from SceneParameters::selectedUnit, set by the
// roster; the arrows step through the player's heroes in the order of the
// player's list, which the roster sorted, wrapping at both ends. Without a
// selected hero the screen shows the first of the list.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/BaseState.h"
#include "game/ui/GenericPopup.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Button;
class Image;
class Slider;
}
class Ability;
class Adventurer;
class Currency;
class HeroesTutorial;
class LocaleObject;
class UnitInstance;
class UnitObject;

class UnitInfo : public BaseState {
public:
	static constexpr int abilityRows = 4;
	static constexpr int stars = 7;

	UnitInfo();

	// Engine hooks: activation adds the screen's subscriptions to the
	// base's; start makes the heroes' bodies and shows the selected hero.
	void OnEnable() override;
	void OnDisable() override;
	void Start() override;
	// The shared popups, then the screen's own three.
	void InstantiateTemplates() override;

	// The hero shown: the selected one, and everything about it.
	void Initialize();
	void UpdateUI();
	void EnableLevelUpButton();
	void UpdateEvolve();

	// The controls.
	void LevelUp();
	void Evolve();
	void PreviousUnit();
	void NextUnit();
	void FadeOut();
	void ShowShardTooltip();
	void OpenEvoInfoPopup();
	void CloseHeroUnlockedPopup();
	// Back to the roster.
	void Back() override;

	// Parts of a level-up and an evolution.
	void GetPrevValues();
	void UpgradeAnimations();
	void ShowHeroEvolvePopup();
	void ShowAbilityTooltip(const Ability* ability);

public:
	std::shared_ptr<UnitInstance> currentUnit;

	engine::Handle<LocaleObject> nameText;
	engine::Handle<LocaleObject> titleText;
	engine::Handle<LocaleObject> levelText;
	engine::Handle<LocaleObject> powerText;
	engine::Handle<LocaleObject> healthText;
	engine::Handle<LocaleObject> attackText;
	engine::Handle<LocaleObject> speedText;
	engine::Handle<LocaleObject> healthGainText;
	engine::Handle<LocaleObject> attackGainText;
	engine::Handle<LocaleObject> speedGainText;
	// The gains' box, which the tweens "upgrade" and "fadeout" play on.
	engine::Handle<engine::Object> gainsView;

	engine::Handle<engine::Button> levelUpButton;
	engine::Handle<engine::Object> levelUpBadge;
	engine::Handle<engine::Object> costObject;
	engine::Handle<LocaleObject> levelUpGold;
	engine::Handle<LocaleObject> levelUpXP;
	engine::Handle<engine::Object> maxLevelText;

	engine::Handle<engine::Button> evoButton;
	engine::Handle<engine::Object> evoBadge;
	engine::Handle<LocaleObject> evolveText;
	engine::Handle<LocaleObject> unlockText;
	engine::Handle<engine::Image> shardIcon;
	engine::Handle<LocaleObject> shardQuantity;
	engine::Handle<engine::Slider> shardsBar;
	engine::Handle<engine::Object> maxEvoText;
	std::array<engine::Handle<engine::Image>, stars> starIcons;
	const char* starIcon = "art/ui/star_filled.svg";
	const char* disabledStarIcon = "art/ui/star_empty.svg";

	// The bodies, one per hero, made at start and shown one at a time.
	struct HeroBody {
		const Adventurer* unit = nullptr;
		engine::Handle<engine::Object> object;
	};
	engine::Handle<engine::Object> unitSpawnPoint;
	std::vector<HeroBody> unitObjects;

	engine::Handle<engine::Object> abilityEntriesTransform;
	ObjectPooler abilityEntries;

	GenericPopup maxHeroLevelPopup;
	engine::Handle<engine::Object> popupHeroEvolveInstance;
	engine::Handle<engine::Object> popupHeroUnlockedInstance;
	engine::Handle<engine::Object> popupEvoInfoInstance;

	// The screen's guide through unlocking and levelling up a hero.
	HeroesTutorial* heroesTutorial = nullptr;

	float prevHealth = 0.f;
	float prevAttack = 0.f;
	float prevSpeed = 0.f;

protected:
	void Build() override;

private:
	void BuildTopBar(engine::Object* parent);
	void BuildHero(engine::Object* parent);
	void BuildUpgrades(engine::Object* parent);
	void BuildAbilities(engine::Object* parent);
	void MakeBodies();
	void UpdateAbilities();

	engine::ConnectionList screenSubscriptions;
};
