/*
 * Puts the defeat message and its exit button into a popup frame. Build needs a child named Frame
 * to be there already and adds the widgets to it; Initialize opens the finished popup. The button
 * leads to ExitCombat, which ends the battle through CombatEventManager.
 */
#include "game/combat/view/PopupBattleDefeat.h"

#include "game/combat/CombatEventManager.h"
#include "game/combat/view/BattleViewContext.h"
#include "game/combat/view/BattleWidgets.h"

#include "engine/core/Object.h"
#include "engine/render/Types.h"
#include "engine/ui/Text.h"

void PopupBattleDefeat::Build(const BattleViewContext* context)
{
	// Without the frame or the context nothing is built, and so there is no exit button either.
	engine::Object* frame = GetObject()->Find("Frame");
	if(!frame || !context)
		return;
	BattleWidgets::Label("Title", frame, BattleViewContext::Say(context, "battle.defeat"), 80.f, {0.5f, 0.f},
		{0.f, 100.f}, {700.f, 110.f})->color = {0.85f, 0.2f, 0.15f, 1.f};
	engine::Text* tip = BattleWidgets::Label("Tip", frame, BattleViewContext::Say(context, "battle.defeat_tip"), 44.f,
		{0.5f, 0.f}, {0.f, 260.f}, {640.f, 180.f});
	tip->wrap = true;
	tip->color = {0.3f, 0.18f, 0.08f, 1.f};
	BattleWidgets::MakeButton("BackButton", frame, context->contentFolder / "art/ui/button_primary.svg",
		BattleViewContext::Say(context, "battle.back"), {0.5f, 1.f}, {0.f, -110.f}, {560.f, 110.f},
		[this]() { ExitCombat(); });
}

void PopupBattleDefeat::Initialize()
{
	BattleWidgets::Open(GetObject());
}

// The popup is hidden before the quit is raised, so whatever answers the quit finds it already
// closed.
void PopupBattleDefeat::ExitCombat()
{
	GetObject()->SetActive(false);
	CombatEventManager::QuitCombat();
}
