// What a unit's body offers its driver (UnitObject): one track of named
// animations, played once or looping, a queue of the next one, the length of
// each, and the order the body is drawn in among the others. The procedural
// stand-in (ProceduralBody) answers it today; real art would answer the
// same calls.
//
// A name the body does not know plays nothing and answers with a negative
// length: the names are design data, and a wrong one must never stop a
// battle.
#pragma once

#include <string>

class IBodyAnimator {
public:
	virtual ~IBodyAnimator();

	// Plays the animation at once in place of whatever plays; its length in
	// seconds, negative when the body has no animation of that name.
	virtual float SetAnimation(const std::string& name, bool loop) = 0;
	// Plays the animation once the current one-shot has ended (at once when
	// a loop plays or nothing does).
	virtual void AddAnimation(const std::string& name, bool loop) = 0;
	// The length of an animation in seconds; negative when unknown.
	virtual float AnimationLength(const std::string& name) const = 0;
	// The name playing now; empty before the first.
	virtual const std::string& CurrentAnimation() const = 0;

	// The draw order among the bodies: higher draws on top.
	virtual void SetSortingOrder(int order) = 0;
	virtual int SortingOrder() const = 0;
};
