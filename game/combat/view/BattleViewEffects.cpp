// The battle screen's presentation of one applied effect: the cast, the
// body's animation, the dash, the projectiles, the impacts or critical
// impacts with their sounds and hit reactions, and the camera shake, each
// started from the moment the rules applied the effect, after the delay the
// effect's design gives it.
#include "game/combat/view/BattleView.h"

#include "game/combat/CombatEffectTracker.h"
#include "game/combat/GridSpace.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/FieldLayout.h"
#include "game/combat/view/GridSpaceView.h"
#include "game/combat/view/Presented.h"
#include "game/combat/view/ProjectileController.h"
#include "game/combat/view/UnitObject.h"
#include "game/combat/view/UnitView.h"
#include "game/model/Adventurer.h"
#include "game/model/CombatEffect.h"
#include "game/services/AudioController.h"
#include "game/services/SoundBank.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {
	using namespace FieldLayout;

	bool Named(const std::string& name)
	{
		return !name.empty() && name != "None";
	}
}

void BattleView::PlayEffectAnimations(const CombatEffectTracker& tracker)
{
	if(!built)
		return;
	const CombatEffect* effect = tracker.combatEffect;
	if(!effect)
		return;
	engine::Log::Debug("TRIGGERING COMBAT EFFECT ANIMATIONS for {}", effect->name);
	// The owner may be the battle's own caster, which has no body: its
	// effects show on their targets only.
	UnitView* owner = ViewOf(tracker.owner);
	engine::Handle<UnitView> ownerHandle(owner);
	const bool ownerFacesLeft = tracker.owner && tracker.owner->playerSide != PlayerSide::Player;
	Invoke("Cast", effect->castVfxDelay, [this, ownerHandle, effect, ownerFacesLeft]() {
		PlaySound(effect->castSfx);
		if(UnitView* view = ownerHandle.Get(); view && Named(effect->castVfx))
			view->PlayCombatVfx(effect->castVfx, ownerFacesLeft);
	});
	if(owner)
		owner->TriggerAnimation(effect->animationTrigger, effect->animationDelay);
	const bool hasTargets = !tracker.targetUnitControllers.empty();
	if(owner && effect->moveLocation != MoveLocation::None && (effect->moveLocation != MoveLocation::Target || hasTargets))
		owner->MoveAndBack(DashDestination(tracker), *effect);

	bool impacts = false;
	if(effect->targetType == TargetClass::Unit)
		for(UnitController* target : tracker.targetUnitControllers)
		{
			UnitView* view = ViewOf(target);
			if(!view)
				continue;
			view->AddCombatString(effect->effectText, effect->effectDelay);
			if(effect->range == Range::Ranged && Named(effect->projectile))
				SpawnProjectile(owner, view, *effect);
			if(!tracker.missed)
			{
				Impact(view, nullptr, tracker);
				impacts = true;
			}
		}
	else if(effect->targetType == TargetClass::GridSpace)
		for(GridSpace* space : tracker.targetGridSpaces)
			if(space)
			{
				auto found = spaces.find(space);
				Impact(nullptr, found == spaces.end() ? nullptr : found->second, tracker);
				impacts = true;
			}
	// A critical hit shakes the field even when the effect's design asks for
	// no shake; one that asks shakes through the rules' own call.
	if(impacts && !effect->cameraShake && tracker.caster)
	{
		UnitController* caster = tracker.caster;
		Invoke("CritShake", effect->effectDelay, [this, caster]() {
			if(caster->HasCrit())
				Shake("critshake");
		});
	}
}

void BattleView::Impact(UnitView* target, GridSpaceView* space, const CombatEffectTracker& tracker)
{
	const CombatEffect* effect = tracker.combatEffect;
	UnitController* caster = tracker.caster;
	engine::Handle<UnitView> targetHandle(target);
	engine::Handle<GridSpaceView> spaceHandle(space);
	Invoke("Impact", effect->effectDelay, [this, targetHandle, spaceHandle, caster, effect]() {
		engine::Log::Debug("UnitController - TriggerEffectVFX, targetUnit = {}", effect->name);
		// The critical pair is chosen at the moment of impact.
		const bool crit = caster && caster->HasCrit();
		PlaySound(crit ? effect->critSfx : effect->impactSfx);
		const std::string& vfx = crit ? effect->critVfx : effect->impactVfx;
		UnitView* hit = targetHandle.Get();
		if(GridSpaceView* shown = spaceHandle.Get())
		{
			// A hero's space is hit from the right.
			const GridSpace* place = shown->Space();
			shown->PlayCombatVfx(vfx, place && place->playerSide == PlayerSide::Player);
			if(place && place->unitController)
				hit = ViewOf(place->unitController);
		}
		else if(hit)
			hit->PlayCombatVfx(vfx, hit->Unit() && hit->Unit()->playerSide == PlayerSide::Player);
		if(effect->AppliesOnDamage && hit && hit->Body())
		{
			hit->Body()->PlayAnimation(AnimationTrigger::Hit01);
			Presented reaction{Presented::Kind::Animation, {}, hit->Unit(), nullptr, nullptr};
			reaction.trigger = AnimationTrigger::Hit01;
			Present(reaction);
		}
	});
}

void BattleView::SpawnProjectile(UnitView* owner, UnitView* target, const CombatEffect& effect)
{
	if(!owner || !target || !projectiles)
		return;
	const std::filesystem::path sprite = settings.contentFolder / ("art/battle/projectile_" + effect.projectile + ".svg");
	engine::Handle<UnitView> from(owner);
	engine::Handle<UnitView> to(target);
	const std::string name = effect.projectile;
	const float flight = effect.projectileMoveTime;
	Invoke("Projectile", effect.projectileDelay, [this, from, to, sprite, name, flight]() {
		UnitView* shooter = from.Get();
		UnitView* shot = to.Get();
		if(!shooter || !shot || !projectiles)
			return;
		engine::Log::Debug("Initializing Projectile!");
		// Both ends are read once, at the launch: the body's projectile point
		// and the middle of the target's figure.
		if(ProjectileController::Launch(projectiles, sprite, shooter->ProjectilePoint(), shot->BodyCentre(), flight))
			Present({Presented::Kind::Projectile, name, shooter->Unit(), nullptr, shot->Unit()});
	});
}

engine::Vec2 BattleView::DashDestination(const CombatEffectTracker& tracker) const
{
	const CombatEffect* effect = tracker.combatEffect;
	const UnitController* owner = tracker.owner;
	const bool hero = !owner || owner->playerSide == PlayerSide::Player;
	const Adventurer* adventurer = owner ? owner->GetAdventurer() : nullptr;
	// The distance the attacker keeps from the point, away from its target:
	// heroes stand to the left of what they strike, enemies to the right.
	const float offset = (adventurer ? adventurer->meleeAttackOffset : 0.f) * worldUnit;
	const float keep = hero ? -offset : offset;
	// The other side's attack point of a row, in front of its front column.
	auto rowPoint = [hero, keep](float y) {
		return engine::Vec2{(hero ? enemyFrontX - attackPointReach : heroFrontX + attackPointReach) + keep, y};
	};
	switch(effect->moveLocation)
	{
		case MoveLocation::Center:
			return centrePoint;
		case MoveLocation::Top:
			return rowPoint(topY);
		case MoveLocation::Bottom:
			return rowPoint(bottomY);
		case MoveLocation::Target:
		{
			const UnitView* target = tracker.targetUnitControllers.empty() ? nullptr
				: ViewOf(tracker.targetUnitControllers.front());
			if(!target)
				return centrePoint;
			const engine::Vec2 point = target->AttackPoint();
			return {point.x + keep, point.y};
		}
		default:
			return centrePoint;
	}
}

void BattleView::ShakeCamera(const CombatEffectTracker& tracker)
{
	if(!built)
		return;
	const float delay = tracker.combatEffect ? tracker.combatEffect->effectDelay : 0.f;
	UnitController* caster = tracker.caster;
	Invoke("Shake", delay, [this, caster]() {
		engine::Log::Debug("TriggerCameraShake");
		// A critical hit shakes harder.
		Shake(caster && caster->HasCrit() ? "critshake" : "shake");
	});
}

void BattleView::Shake(const char* id)
{
	engine::Object* stage = field ? field->Find("Stage") : nullptr;
	if(!stage)
		return;
	// Rewound and played from the start, as a shake always is.
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
		tweens->Restart(id, stage);
	Present({Presented::Kind::Shake, id, nullptr, nullptr, nullptr});
}

void BattleView::PlaySound(const std::string& name)
{
	if(!Named(name))
		return;
	Present({Presented::Kind::Sound, name, nullptr, nullptr, nullptr});
	if(!settings.sounds || !AudioController::instance)
		return;
	for(const auto& sound : settings.sounds->sounds)
		if(sound && sound->name == name)
		{
			AudioController::instance->PlaySound(sound.get());
			return;
		}
}

void BattleView::Present(const Presented& presented)
{
	onPresented.Raise(presented);
}
