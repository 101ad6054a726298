/*
 * Defines the interface's virtual destructor, so deleting through the interface destroys the whole
 * body.
 */
#include "game/combat/view/IBodyAnimator.h"

IBodyAnimator::~IBodyAnimator() = default;
