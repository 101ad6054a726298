// One space of the battle grid on the field: where its impacts play, whether
// a unit stands on it or not. It holds a small pool of effect objects at the
// feet of whoever would stand there.
#pragma once

#include "game/model/ObjectPooler.h"

#include "engine/core/Behaviour.h"
#include "engine/render/Types.h"

#include <string>

class GridSpace;
struct BattleViewContext;

class GridSpaceView : public engine::Behaviour {
public:
	static constexpr int vfxPoolSize = 2;

	// Builds the pool at the space's place on the field.
	void Build(const GridSpace* newSpace, const BattleViewContext* newContext, engine::Vec2 home);
	const GridSpace* Space() const;

	// Plays a visual of the library from the pool; a busy pool shows nothing.
	void PlayCombatVfx(const std::string& vfx, bool mirrored);
	int FreeVfx() const;

private:
	const GridSpace* space = nullptr;
	const BattleViewContext* context = nullptr;
	ObjectPooler vfxPool;
};
