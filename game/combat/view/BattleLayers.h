// The draw orders of the battle screen's layers. The screen base draws its
// own layers at 0 (the screen), 10 (popups), 20 (tooltips and their closer)
// and 30 (the purchase blocker), so everything of the battle is drawn below
// 0: a tooltip opened in battle covers even a body in mid-attack.
//
// From the back: the field, the bodies (each its own canvas, raised while it
// attacks), the projectiles, the effects, the bars and labels above the
// units, the floating texts, the HUD and tray, and the battle's popups.
#pragma once

namespace BattleLayers {
	constexpr int field = -200;
	// A body's own order (1 at rest, 30 attacking) is added to this.
	constexpr int bodies = -190;
	constexpr int projectiles = -152;
	constexpr int effects = -150;
	constexpr int unitInterface = -140;
	constexpr int texts = -130;
	constexpr int hud = -100;
	constexpr int popups = -50;
}
