// The driver of a unit's body: turns an AnimationTrigger into the name of
// one of the body's animations and plays it on the body, looping for the
// idles and once for the rest, with the current idle queued behind
// attacks, abilities, steps and hits. A body that attacks or casts is drawn
// above the others until its animation has run.
//
// Two things differ from a literal reading of the body's rules, on purpose:
// only the latest attack lowers the body again (an earlier attack's timer is
// cancelled, so it cannot drop a later attack behind its target), and once
// a death has played no trigger but another death is taken, so a late hit
// never stands a fallen unit up again.
#pragma once

#include "game/model/CombatEnums.h"

#include "engine/core/Behaviour.h"

#include <string>

class IBodyAnimator;

class UnitObject : public engine::Behaviour {
public:
	// The draw orders of a body at rest and while it attacks.
	static constexpr int restingOrder = 1;
	static constexpr int attackingOrder = 30;

	// The body the triggers play on; none ignores every trigger.
	void SetAnimator(IBodyAnimator* newAnimator);
	IBodyAnimator* Animator() const;

	void Start() override;

	// Plays what the trigger stands for.
	void PlayAnimation(AnimationTrigger trigger);
	bool Dead() const;

public:
	// The names of the body's animations, design values of each body.
	std::string idle01 = "idle";
	std::string idle02 = "idle2";
	std::string attack01 = "attack";
	std::string attack02 = "attack2";
	std::string ability01 = "ability";
	std::string ability02 = "ability2";
	std::string ability03 = "ability3";
	std::string ability04 = "ability4";
	std::string move01 = "move";
	std::string move02 = "move2";
	std::string hit01 = "hit";
	std::string hit02 = "hit2";
	std::string death01 = "death";
	std::string death02 = "death2";
	// The idle the body returns to after a one-shot.
	std::string currentIdle;

private:
	void PlayOnTop(const std::string& name);
	void PlayOnce(const std::string& name);
	const std::string* NameOf(AnimationTrigger trigger) const;

	IBodyAnimator* animator = nullptr;
	bool dead = false;
};
