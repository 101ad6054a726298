// The presentation of the pack's effects, followed through the real battle
// screen: every visual, projectile, shake, sound, body animation and dash an
// effect's design names starts at the delay the design gives it.
#include "game/combat/GridSpace.h"
#include "game/combat/IBattleView.h"
#include "game/combat/PlayerController.h"
#include "game/combat/view/BattleView.h"
#include "game/combat/view/GridSpaceView.h"
#include "game/combat/view/Presented.h"
#include "game/combat/view/UnitView.h"
#include "game/combat/view/VfxLibrary.h"
#include "game/model/Adventurer.h"
#include "game/model/ContentLoader.h"
#include "game/services/SoundBank.h"
#include "tests/game/combat/view/ViewFixture.h"
#include "tests/support/GameFixture.h"

#include "engine/core/Numbers.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using viewtest::ClockDriver;
using viewtest::PackBattle;

// An effect the rules applied, as the screen was told of it.
struct Applied {
	const CombatEffect* effect = nullptr;
	const UnitController* owner = nullptr;
	std::vector<const UnitController*> targets;
	std::vector<const GridSpace*> spaces;
	bool missed = false;
	bool crit = false;
	double at = 0.;
};


// The battle screen behind a recorder: every call goes on to the screen, and
// the applied effects are written down with the battle time they came at.
// Whatever comes before the screen is built goes nowhere, as it would.
class RecordingView : public IBattleView {
public:
	void FirstTeamSelected(const TeamController* team) override { To().FirstTeamSelected(team); }
	void EnableButtons(bool enabled) override { To().EnableButtons(enabled); }
	void ShowSpeeds(float player, float enemy) override { To().ShowSpeeds(player, enemy); }
	void PlayEffectAnimations(const CombatEffectTracker& tracker) override
	{
		Applied applied;
		applied.effect = tracker.combatEffect;
		applied.owner = tracker.owner;
		applied.targets.assign(tracker.targetUnitControllers.begin(), tracker.targetUnitControllers.end());
		applied.spaces.assign(tracker.targetGridSpaces.begin(), tracker.targetGridSpaces.end());
		applied.missed = tracker.missed;
		// Crits change only between rounds, never before an impact of the round.
		applied.crit = tracker.caster && tracker.caster->HasCrit();
		applied.at = clock ? clock->Now() : 0.;
		effects.push_back(applied);
		To().PlayEffectAnimations(tracker);
	}
	void ShakeCamera(const CombatEffectTracker& tracker) override { To().ShakeCamera(tracker); }
	void ShowBlocked(const UnitController& unit, float delay) override { To().ShowBlocked(unit, delay); }
	void ShowMiss(const UnitController& unit, float delay) override { To().ShowMiss(unit, delay); }
	void ShowDamage(const UnitController& unit, float shown, bool boosted, float delay) override
	{
		To().ShowDamage(unit, shown, boosted, delay);
	}
	void ShowHeal(const UnitController& unit, float healed, bool boosted, float delay) override
	{
		To().ShowHeal(unit, healed, boosted, delay);
	}
	void ShowText(const UnitController& unit, const LocaleText* text) override { To().ShowText(unit, text); }
	void ShowShieldGained(const UnitController& unit, float shield, bool boosted, float delay) override
	{
		shields.push_back({&unit, shield, (clock ? clock->Now() : 0.) + delay});
		To().ShowShieldGained(unit, shield, boosted, delay);
	}
	void UnitMoved(const UnitController& unit, bool forced) override { To().UnitMoved(unit, forced); }
	void UnitDied(const UnitController& unit) override { To().UnitDied(unit); }
	void UnitEscaped(const UnitController& unit) override { To().UnitEscaped(unit); }
	void UnitRemoved(const UnitController& unit) override
	{
		removed[&unit] = clock ? clock->Now() : 0.;
		To().UnitRemoved(unit);
	}
	void ShowCrits(const TeamController& team) override { To().ShowCrits(team); }
	void HideCrit(const UnitController& unit) override { To().HideCrit(unit); }
	void ShowTokensAdded(int amount) override { To().ShowTokensAdded(amount); }
	void ShowTokensRemoved(int amount) override { To().ShowTokensRemoved(amount); }
	void ShowDropReward(const UnitController& unit, const DropReward* drop) override
	{
		To().ShowDropReward(unit, drop);
	}
	void ShowStageComplete(int rounds) override { To().ShowStageComplete(rounds); }
	void ShowBattleLost() override { To().ShowBattleLost(); }
	void FadeOut() override { To().FadeOut(); }

	struct Shield {
		const UnitController* unit;
		float value;
		double due;
	};

	// The screen once it is built; the set-up's calls before it go nowhere.
	IBattleView& To() { return screen ? static_cast<IBattleView&>(*screen) : idle; }

	BattleView* screen = nullptr;
	IBattleView idle;
	const BattleClock* clock = nullptr;
	std::vector<Applied> effects;
	std::vector<Shield> shields;
	std::map<const UnitController*, double> removed;
};


struct Shown {
	Presented what;
	double at = 0.;
};


class EffectPresentationTest : public ::testing::Test {
protected:
	// Plays a battle by frames through the screen: at every planning each
	// hero the dice pay for is readied, then the confirm is tapped.
	void Play(size_t stage, std::uint64_t seed)
	{
		RecordingView recording;
		PackBattle played(pack, seed, &recording, stage);
		engine::RectTransform* rect = engine::RectTransform::Create("Screen", nullptr);
		BattleView* view = rect->GetObject()->AddComponent<BattleView>();
		auto* driver = rect->GetObject()->AddComponent<ClockDriver>();
		recording.screen = view;
		recording.clock = &played.combat->Clock();
		BattleViewSettings settings;
		settings.content = &pack;
		settings.contentFolder = ContentLoader::DefaultFolder();
		settings.preferences = fixture.preferences.get();
		settings.seed = seed;
		view->Build(settings, *played.combat, &played.input);
		driver->combat = played.combat.get();
		std::vector<Shown> shown;
		engine::Connection listening = view->onPresented.Subscribe([&](const Presented& what) {
			shown.push_back({what, played.combat->Clock().Now()});
		});
		numbers.clear();
		for(int frame = 0; frame < 40000 && played.combat->Outcome() == BattleOutcome::None; ++frame)
		{
			if(played.input.Planning())
			{
				for(UnitController* unit : played.battle->playerController->unitControllers)
					if(unit && played.input.CanToggle(unit) && !played.input.AbilityReady(unit))
						played.input.ToggleAbility(unit);
				ASSERT_TRUE(ui.Tap("ConfirmButton"));
			}
			else
				fixture.engine.Step();
			Sample(*view, played.battle->unitControllers);
		}
		ASSERT_NE(played.combat->Outcome(), BattleOutcome::None) << "stage " << stage << " seed " << seed;
		fixture.engine.Step(120);
		Check(recording, shown, *view);
		CheckShields(recording, pack.stages.All().at(stage));
		listening.Disconnect();
		engine::Object::Destroy(rect->GetObject());
		fixture.engine.Step();
	}

	// Each applied effect's named steps against what the screen started.
	void Check(const RecordingView& recording, const std::vector<Shown>& shown, const BattleView& view)
	{
		const double frame = engine::Engine::fixedStep;
		auto started = [&](Presented::Kind kind, const std::string& name, const UnitController* unit,
				const GridSpace* space, double due, AnimationTrigger trigger = AnimationTrigger::None) {
			return std::any_of(shown.begin(), shown.end(), [&](const Shown& entry) {
				return entry.what.kind == kind && entry.what.name == name && entry.what.unit == unit
					&& entry.what.space == space && entry.what.trigger == trigger
					&& entry.at >= due - frame - 1e-6 && entry.at <= due + 2. * frame + 1e-6;
			});
		};
		// A pool of three (two on a space) shows nothing more while all are
		// out, and a unit cleared from the field shows nothing at all.
		auto poolFull = [&](const UnitController* unit, const GridSpace* space, double due) {
			const int size = space ? GridSpaceView::vfxPoolSize : UnitView::vfxPoolSize;
			const int busy = static_cast<int>(std::count_if(shown.begin(), shown.end(), [&](const Shown& entry) {
				return entry.what.kind == Presented::Kind::Visual && entry.what.unit == unit
					&& entry.what.space == space && entry.at < due - 1e-6 && entry.at > due - UnitView::vfxTime - frame
					&& entry.what.name.rfind("Status_", 0) != 0;
			}));
			auto gone = recording.removed.find(unit);
			return busy >= size || (unit && gone != recording.removed.end() && gone->second <= due + frame);
		};
		auto named = [](const std::string& name) { return !name.empty() && name != "None"; };
		for(const Applied& applied : recording.effects)
		{
			const CombatEffect& effect = *applied.effect;
			SCOPED_TRACE(effect.name + " at " + std::to_string(applied.at));
			const UnitController* owner = view.ViewOf(applied.owner) ? applied.owner : nullptr;
			if(named(effect.castSfx))
				Count(started(Presented::Kind::Sound, effect.castSfx, nullptr, nullptr, applied.at + effect.castVfxDelay),
					"cast sound");
			if(owner && named(effect.castVfx) && !poolFull(owner, nullptr, applied.at + effect.castVfxDelay))
				Count(started(Presented::Kind::Visual, effect.castVfx, owner, nullptr,
					applied.at + effect.castVfxDelay), "cast visual");
			if(owner && effect.animationTrigger != AnimationTrigger::None && !recording.removed.count(owner))
				Count(started(Presented::Kind::Animation, "", owner, nullptr, applied.at + effect.animationDelay,
					effect.animationTrigger), "body animation");
			if(owner && effect.moveLocation != MoveLocation::None
				&& (effect.moveLocation != MoveLocation::Target || !applied.targets.empty()))
				Count(started(Presented::Kind::Dash, "", owner, nullptr, applied.at + effect.moveDelay), "dash");
			const double impact = applied.at + effect.effectDelay;
			const std::string& vfx = applied.crit ? effect.critVfx : effect.impactVfx;
			const std::string& sfx = applied.crit ? effect.critSfx : effect.impactSfx;
			bool impacts = false;
			if(effect.targetType == TargetClass::Unit)
				for(const UnitController* target : applied.targets)
				{
					if(!view.ViewOf(target))
						continue;
					if(owner && effect.range == Range::Ranged && named(effect.projectile)
						&& effect.projectileMoveTime > 0.f && !recording.removed.count(owner))
						Count(started(Presented::Kind::Projectile, effect.projectile, owner, nullptr,
							applied.at + effect.projectileDelay), "projectile");
					if(applied.missed)
						continue;
					impacts = true;
					if(named(vfx) && !poolFull(target, nullptr, impact))
						Count(started(Presented::Kind::Visual, vfx, target, nullptr, impact),
							applied.crit ? "critical visual" : "impact visual");
					if(named(sfx))
						Count(started(Presented::Kind::Sound, sfx, nullptr, nullptr, impact), "impact sound");
				}
			else if(effect.targetType == TargetClass::GridSpace)
				for(const GridSpace* space : applied.spaces)
				{
					impacts = true;
					if(named(vfx) && !poolFull(nullptr, space, impact))
						Count(started(Presented::Kind::Visual, vfx, nullptr, space, impact), "space visual");
				}
			if(effect.cameraShake && !applied.missed)
				Count(started(Presented::Kind::Shake, applied.crit ? "critshake" : "shake", nullptr, nullptr, impact),
					"shake");
			else if(impacts && applied.crit)
				Count(started(Presented::Kind::Shake, "critshake", nullptr, nullptr, impact), "critical shake");
		}
	}

	// The numbers each unit shows now, with their sizes.
	void Sample(const BattleView& view, const std::vector<UnitController*>& units)
	{
		for(const UnitController* unit : units)
			if(const UnitView* shownBy = view.ViewOf(unit))
				for(int i = 0; i < UnitView::poolSize; ++i)
					if(engine::Object* text = shownBy->GetObject()->Find("DamageText" + std::to_string(i)))
						if(text->ActiveInHierarchy())
							numbers.insert({unit, text->GetComponent<engine::Text>()->text,
								text->GetComponent<engine::Text>()->fontSize});
	}

	// Shields float their whole number at the size of a hit of that strength,
	// never at the 4-unit size of a number without one.
	void CheckShields(const RecordingView& recording, const Stage* stage)
	{
		for(const RecordingView::Shield& shield : recording.shields)
		{
			const float value = std::ceil(shield.value);
			const float size = UnitView::CombatFontSize(value, &pack.globals, stage) * UnitView::fontScale;
			const bool found = numbers.count({shield.unit, engine::FormatGrouped(value), size}) > 0;
			EXPECT_TRUE(found) << "shield " << value << " on " << shield.unit->Name() << " not shown at size " << size;
			if(found)
				++reached["shield number"];
		}
	}

	void Count(bool found, const std::string& what)
	{
		EXPECT_TRUE(found) << what << " not started at its delay";
		if(found)
			++reached[what];
	}

	test::GameFixture fixture;
	const Content& pack = test::GameFixture::Pack();
	engine::TweenSystem tweens{fixture.engine};
	engine::UISystem system{fixture.engine};
	engine::UIDriver ui{system};
	std::map<std::string, int> reached;
	std::set<std::tuple<const UnitController*, std::string, float>> numbers;
};


TEST_F(EffectPresentationTest, EveryNamedStepOfThePacksEffectsStartsAtItsDelay)
{
	// The first stages of both regions and the first with a boar, whose gore
	// shakes the field, a few seeds each: melee and ranged attacks, abilities
	// with casts, heals, shields, lasting effects biting.
	for(size_t stage : {size_t{0}, size_t{3}, size_t{4}})
		for(std::uint64_t seed : {3ull, 8ull})
			Play(stage, seed);
	// The heavy hits whose design shakes the field are rare in these battles;
	// each one that comes is checked above, and every critical hit shakes.
	for(const char* kind : {"cast sound", "cast visual", "body animation", "dash", "projectile", "impact visual",
			"critical visual", "impact sound", "critical shake", "shield number"})
		EXPECT_GT(reached[kind], 0) << "no battle reached a " << kind;
}

} // namespace
