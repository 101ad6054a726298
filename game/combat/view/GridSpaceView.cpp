/*
 * Plays short effects at a fixed place on the field from a small set of reusable objects. Build
 * places the root and fills the pool with inactive players; PlayCombatVfx takes one, activates it
 * and starts a timer that deactivates it again. An object's active flag is the record of whether
 * it is in use, and FreeVfx counts by that same flag.
 */
#include "game/combat/view/GridSpaceView.h"

#include "game/combat/view/BattleLayers.h"
#include "game/combat/view/BattleViewContext.h"
#include "game/combat/view/CombatVfx.h"
#include "game/combat/view/Presented.h"
#include "game/combat/view/UnitView.h"
#include "game/combat/view/VfxLibrary.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {
	// A space's visuals stand where a unit's would: over its body, or at its feet.
	constexpr float bodyHeight = 110.f;
}

void GridSpaceView::Build(const GridSpace* newSpace, const BattleViewContext* newContext, engine::Vec2 home)
{
	space = newSpace;
	context = newContext;
	engine::RectTransform* root = engine::RectTransform::Of(GetObject());
	root->anchorMin = root->anchorMax = {0.f, 0.f};
	root->pivot = {0.5f, 0.5f};
	root->sizeDelta = {10.f, 10.f};
	root->anchoredPosition = home;
	for(int i = 0; i < vfxPoolSize; ++i)
	{
		engine::RectTransform* rect = engine::RectTransform::Create("Vfx" + std::to_string(i), GetObject());
		rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
		rect->GetObject()->AddComponent<engine::Canvas>(BattleLayers::effects);
		auto* player = rect->GetObject()->AddComponent<CombatVfx>();
		player->Build(context->contentFolder, 1.f);
		rect->GetObject()->SetActive(false);
		vfxPool.Add(rect->GetObject());
	}
}

const GridSpace* GridSpaceView::Space() const
{
	return space;
}

void GridSpaceView::PlayCombatVfx(const std::string& vfx, bool mirrored)
{
	engine::Object* object = vfxPool.GetObject();
	if(!object)
		return;
	const VfxRecipe* recipe = VfxLibrary::Find(vfx);
	object->SetActive(true);
	// With y downwards, -110 lifts the effect from the feet to the body. Ground recipes stay at 0,
	// and a name without a recipe gets the body height.
	if(auto* rect = engine::RectTransform::Of(object))
		rect->anchoredPosition = {0.f, recipe && recipe->ground ? 0.f : -bodyHeight};
	if(auto* player = object->GetComponent<CombatVfx>())
		player->PlayAnimation(recipe, context ? context->random : nullptr, mirrored);
	// Reported just for names the library knows; the unit stays null because the visual belongs to
	// a space.
	if(recipe && context && context->presented)
		context->presented({Presented::Kind::Visual, vfx, nullptr, space, nullptr});
	// The timer holds a handle and not the raw pointer, so an object destroyed before the time is
	// up is skipped.
	engine::Handle<engine::Object> handle(object);
	Invoke("Vfx", UnitView::vfxTime, [handle]() {
		if(engine::Object* pooled = handle.Get())
			pooled->SetActive(false);
	});
}

// Entries whose object is gone count as neither free nor busy. A fresh pool of 2 answers 2, then 1
// while one effect plays.
int GridSpaceView::FreeVfx() const
{
	int free = 0;
	for(const auto& handle : vfxPool.objects)
		if(handle && !handle->ActiveSelf())
			++free;
	return free;
}
