/*
 * Gives each notification an empty body, so a view overrides just the moments it draws and
 * NullBattleView can be created without overriding anything. The parameters stay unnamed because
 * nothing here reads them.
 */
#include "game/combat/IBattleView.h"

// Virtual, so deleting a view through an IBattleView pointer also runs the derived destructor.
IBattleView::~IBattleView() = default;

void IBattleView::FirstTeamSelected(const TeamController*)
{
}

void IBattleView::EnableButtons(bool)
{
}

void IBattleView::ShowSpeeds(float, float)
{
}

void IBattleView::PlayEffectAnimations(const CombatEffectTracker&)
{
}

void IBattleView::ShakeCamera(const CombatEffectTracker&)
{
}

void IBattleView::ShowBlocked(const UnitController&, float)
{
}

void IBattleView::ShowMiss(const UnitController&, float)
{
}

void IBattleView::ShowDamage(const UnitController&, float, bool, float)
{
}

void IBattleView::ShowHeal(const UnitController&, float, bool, float)
{
}

void IBattleView::ShowText(const UnitController&, const LocaleText*)
{
}

void IBattleView::ShowShieldGained(const UnitController&, float, bool, float)
{
}

// GridMover calls this before it schedules the end of the walk, so the unit has not yet been put
// on its target space.
void IBattleView::UnitMoved(const UnitController&, bool)
{
}

void IBattleView::UnitDied(const UnitController&)
{
}

void IBattleView::UnitEscaped(const UnitController&)
{
}

void IBattleView::UnitRemoved(const UnitController&)
{
}

void IBattleView::ShowCrits(const TeamController&)
{
}

void IBattleView::HideCrit(const UnitController&)
{
}

void IBattleView::ShowTokensAdded(int)
{
}

void IBattleView::ShowTokensRemoved(int)
{
}

void IBattleView::ShowDropReward(const UnitController&, const DropReward*)
{
}

void IBattleView::ShowStageComplete(int)
{
}

void IBattleView::ShowBattleLost()
{
}

void IBattleView::FadeOut()
{
}
