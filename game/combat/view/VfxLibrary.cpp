/*
 * Builds the battle's visual effects as plain data: a recipe is a list of particle layers, each
 * with a sprite, count, motion, timing and size, and nothing here draws them. Small builder
 * functions put the layers together, and some reshape another builder's recipe by the position of
 * its layers, so the order inside a recipe matters. A table ties effect names to these builders. A
 * lookup by name builds the recipe on the first request, stamps the name on it and keeps it for
 * later requests. Length and sprite count are worked out from the layers on each call.
 */
#include "game/combat/view/VfxLibrary.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {
	using P = VfxParticles;
	using M = VfxParticles::Motion;
	using engine::Color;

	// Channels run from 0 to 1, and the palette is fully opaque; softer layers get their alpha
	// through Faded. White comes out of Pale unchanged, so a white Hit also has white sparks.
	constexpr Color white = {1.f, 1.f, 1.f, 1.f};
	constexpr Color blue = {0.35f, 0.7f, 1.f, 1.f};
	constexpr Color purple = {0.72f, 0.42f, 1.f, 1.f};
	constexpr Color red = {1.f, 0.3f, 0.22f, 1.f};
	constexpr Color yellow = {1.f, 0.86f, 0.3f, 1.f};
	constexpr Color orange = {1.f, 0.55f, 0.14f, 1.f};
	constexpr Color green = {0.45f, 0.95f, 0.35f, 1.f};
	constexpr Color gold = {1.f, 0.78f, 0.25f, 1.f};
	constexpr Color ice = {0.7f, 0.92f, 1.f, 1.f};
	constexpr Color poison = {0.55f, 0.9f, 0.2f, 1.f};
	constexpr Color plague = {0.55f, 0.75f, 0.3f, 1.f};
	constexpr Color shadow = {0.45f, 0.3f, 0.6f, 1.f};
	constexpr Color blood = {0.85f, 0.1f, 0.12f, 1.f};
	constexpr Color stone = {0.75f, 0.62f, 0.45f, 1.f};

	// Multiplies the alpha instead of setting it, so fading compounds: 0.8 followed by 0.5 leaves
	// 0.4.
	Color Faded(Color colour, float alpha)
	{
		colour.a *= alpha;
		return colour;
	}

	// Lighter, towards white: the hot middle of a coloured flash.
	Color Pale(Color colour)
	{
		// Each channel goes halfway to 1 and the alpha is kept: blue at 0.35, 0.7, 1 becomes
		// 0.675, 0.85, 1.
		return {0.5f + colour.r * 0.5f, 0.5f + colour.g * 0.5f, 0.5f + colour.b * 0.5f, colour.a};
	}

	// Fills the six values that the builders give for a layer from the start. Everything else,
	// such as delay, stagger, fades and offset, keeps the defaults of VfxParticles until a builder
	// sets it.
	P Layer(const char* sprite, Color colour, int count, M motion, float life, engine::Vec2 size)
	{
		P layer;
		layer.sprite = sprite;
		layer.colour = colour;
		layer.count = count;
		layer.motion = motion;
		layer.life = life;
		layer.size = size;
		return layer;
	}

	// What a critical variant adds: a white flash, a shock ring and a bigger
	// scale on everything.
	void Critical(VfxRecipe& recipe, Color colour)
	{
		// This runs before the new layers are added, so only the base effect is enlarged and the
		// extras keep the sizes given below. The slash of a plain Hit goes from 210 to 294 and its
		// sparks' distance from 120 to 162. Life, delay and stagger are left alone, so the base
		// effect keeps its timing.
		for(P& layer : recipe.layers)
		{
			layer.size = {layer.size.x * 1.4f, layer.size.y * 1.4f};
			layer.distance *= 1.35f;
			layer.offset = {layer.offset.x * 1.3f, layer.offset.y * 1.3f};
		}
		P flash = Layer("star", white, 1, M::Still, 0.24f, {170.f, 170.f});
		flash.grow = 1.7f;
		flash.randomTurn = true;
		flash.fadeOut = 0.6f;
		P ring = Layer("ring", Pale(colour), 1, M::Still, 0.42f, {60.f, 60.f});
		ring.grow = 6.f;
		ring.fadeIn = 0.f;
		ring.fadeOut = 0.7f;
		// The sparks start 0.03 seconds late and end at 0.37, inside the ring's 0.42. With the
		// flash and the ring they add eight sprites to the recipe.
		P sparks = Layer("spark", white, 6, M::Burst, 0.34f, {80.f, 26.f});
		sparks.distance = 190.f;
		sparks.jitter = 0.4f;
		sparks.aligned = true;
		sparks.delay = 0.03f;
		recipe.layers.push_back(flash);
		recipe.layers.push_back(ring);
		recipe.layers.push_back(sparks);
	}

	// The order glow, slash, core, sparks is relied on elsewhere: Wound changes layers 1 and 2 by
	// index, and CrossSlash copies layer 1 and inserts before layer 2. The scale reaches sizes and
	// the sparks' distance, not gravity or times; at 1.25 the slash is 262.5 wide.
	VfxRecipe Hit(Color colour, bool crit, float scale = 1.f)
	{
		VfxRecipe recipe;
		recipe.facing = true;
		P glow = Layer("glow", Faded(colour, 0.85f), 1, M::Still, 0.28f, {130.f * scale, 130.f * scale});
		glow.grow = 1.6f;
		P slash = Layer("slash", colour, 1, M::Still, 0.3f, {210.f * scale, 210.f * scale});
		slash.grow = 1.12f;
		slash.fadeIn = 0.f;
		slash.fadeOut = 0.55f;
		// Copied once the slash is fully set, so the white core shares its growth and fades. It is
		// smaller and ends 0.1 seconds sooner, which leaves the coloured slash to finish alone.
		P core = slash;
		core.colour = white;
		core.size = {150.f * scale, 150.f * scale};
		core.life = 0.2f;
		P sparks = Layer("spark", Pale(colour), 6, M::Burst, 0.32f, {70.f * scale, 22.f * scale});
		sparks.distance = 120.f * scale;
		sparks.jitter = 0.45f;
		sparks.direction = -20.f;
		sparks.arc = 220.f;
		sparks.aligned = true;
		sparks.gravity = 300.f;
		recipe.layers = {glow, slash, core, sparks};
		if(crit)
			Critical(recipe, colour);
		return recipe;
	}

	// A light hit of two layers and five sprites. Unlike Hit it does not set facing, as a star
	// with sparks all round has no side to turn.
	VfxRecipe SmallHit(Color colour, bool crit)
	{
		VfxRecipe recipe;
		P star = Layer("star", colour, 1, M::Still, 0.22f, {80.f, 80.f});
		star.grow = 1.6f;
		star.randomTurn = true;
		P sparks = Layer("spark", Pale(colour), 4, M::Burst, 0.26f, {50.f, 16.f});
		sparks.distance = 80.f;
		sparks.jitter = 0.4f;
		sparks.aligned = true;
		recipe.layers = {star, sparks};
		if(crit)
			Critical(recipe, colour);
		return recipe;
	}

	// The debris has to stay the last layer, because Smash raises the count of whatever comes
	// last. That works only on the plain variant: with crit set, the last layer would be the
	// sparks from Critical.
	VfxRecipe Blunt(Color colour, bool crit)
	{
		VfxRecipe recipe;
		P star = Layer("star", colour, 1, M::Still, 0.3f, {110.f, 110.f});
		star.grow = 1.8f;
		star.randomTurn = true;
		star.fadeOut = 0.6f;
		P core = Layer("glow", white, 1, M::Still, 0.2f, {90.f, 90.f});
		core.grow = 1.5f;
		P ring = Layer("ring", Pale(colour), 1, M::Still, 0.36f, {50.f, 50.f});
		ring.grow = 5.f;
		ring.fadeIn = 0.f;
		ring.fadeOut = 0.7f;
		// The rocks are tinted white whatever colour is asked for, so they look the same in each
		// variant of the effect.
		P debris = Layer("rock", white, 5, M::Burst, 0.5f, {26.f, 26.f});
		debris.distance = 110.f;
		debris.jitter = 0.5f;
		debris.direction = -90.f;
		debris.arc = 200.f;
		debris.gravity = 900.f;
		debris.spin = 300.f;
		debris.randomTurn = true;
		recipe.layers = {star, core, ring, debris};
		if(crit)
			Critical(recipe, colour);
		return recipe;
	}

	// The white core lives 0.22 seconds against 0.4 for the coloured glow, so the flash starts
	// bright and settles into its colour. The twinkles last longest, at 0.45.
	VfxRecipe MagicImpact(Color colour, bool crit)
	{
		VfxRecipe recipe;
		P glow = Layer("glow", colour, 1, M::Still, 0.4f, {120.f, 120.f});
		glow.grow = 1.9f;
		P core = Layer("glow", white, 1, M::Still, 0.22f, {70.f, 70.f});
		core.grow = 1.6f;
		P ring = Layer("ring", colour, 1, M::Still, 0.4f, {60.f, 60.f});
		ring.grow = 3.6f;
		ring.fadeIn = 0.f;
		P twinkles = Layer("star", Pale(colour), 5, M::Burst, 0.45f, {44.f, 44.f});
		twinkles.distance = 100.f;
		twinkles.jitter = 0.5f;
		twinkles.spin = 180.f;
		twinkles.grow = 0.4f;
		twinkles.randomTurn = true;
		recipe.layers = {glow, core, ring, twinkles};
		if(crit)
			Critical(recipe, colour);
		return recipe;
	}

	// Takes no crit flag, so there is just the one strength of it for each colour.
	VfxRecipe Explosion(Color colour)
	{
		VfxRecipe recipe;
		P glow = Layer("glow", colour, 1, M::Still, 0.5f, {160.f, 160.f});
		glow.grow = 2.2f;
		P core = Layer("glow", white, 1, M::Still, 0.26f, {110.f, 110.f});
		core.grow = 1.8f;
		// Two rings from one layer: the second starts 0.12 seconds after the first and ends at
		// 0.57.
		P ring = Layer("ring", Pale(colour), 2, M::Still, 0.45f, {60.f, 60.f});
		ring.grow = 5.5f;
		ring.stagger = 0.12f;
		ring.fadeIn = 0.f;
		P orbs = Layer("glow", colour, 8, M::Burst, 0.5f, {50.f, 50.f});
		orbs.distance = 170.f;
		orbs.jitter = 0.35f;
		orbs.grow = 0.3f;
		// The smoke starts at 0.1 and lives 0.8 seconds, so it outlasts the rest and sets the
		// recipe's length at 0.9.
		P smoke = Layer("smoke", Faded(colour, 0.5f), 3, M::Rise, 0.8f, {120.f, 120.f});
		smoke.distance = 60.f;
		smoke.scatter = 60.f;
		smoke.grow = 1.6f;
		smoke.delay = 0.1f;
		recipe.layers = {glow, core, ring, orbs, smoke};
		return recipe;
	}

	VfxRecipe FireImpact(Color colour, bool crit)
	{
		VfxRecipe recipe;
		P glow = Layer("glow", colour, 1, M::Still, 0.45f, {150.f, 150.f});
		glow.grow = 1.7f;
		P flames = Layer("flame", colour, 7, M::Burst, 0.5f, {70.f, 90.f});
		flames.distance = 70.f;
		flames.jitter = 0.5f;
		// Negative, where the rocks and drops have positive gravity: the flames are pulled the
		// opposite way after their burst.
		flames.gravity = -500.f;
		flames.grow = 0.5f;
		P heart = Layer("flame", Pale(colour), 1, M::Rise, 0.4f, {110.f, 140.f});
		heart.distance = 40.f;
		heart.grow = 0.6f;
		// Six embers start 0.04 seconds apart, so the last one starts at 0.2 and ends at 0.9,
		// twice as long as the glow lasts.
		P embers = Layer("glow", Pale(colour), 6, M::Rise, 0.7f, {22.f, 22.f});
		embers.distance = 170.f;
		embers.scatter = 90.f;
		embers.stagger = 0.04f;
		recipe.layers = {glow, flames, heart, embers};
		if(crit)
			Critical(recipe, colour);
		return recipe;
	}

	VfxRecipe FirePillar(Color colour, bool crit)
	{
		VfxRecipe recipe;
		recipe.ground = true;
		P pillar = Layer("pillar", colour, 1, M::Still, 0.7f, {130.f, 300.f});
		pillar.offset = {0.f, -140.f};
		pillar.grow = 1.1f;
		pillar.fadeIn = 0.12f;
		// A copy, so the offset, growth and fade-in are those of the pillar and the two stay in
		// line. A change meant for both must be made above this line. The heart ends at 0.55,
		// before the pillar's 0.7.
		P heart = pillar;
		heart.colour = Pale(colour);
		heart.size = {70.f, 280.f};
		heart.life = 0.55f;
		P base = Layer("glow", colour, 1, M::Still, 0.7f, {220.f, 90.f});
		P flames = Layer("flame", colour, 6, M::Rise, 0.5f, {60.f, 80.f});
		flames.distance = 220.f;
		flames.scatter = 70.f;
		flames.stagger = 0.05f;
		flames.grow = 0.4f;
		recipe.layers = {base, pillar, heart, flames};
		if(crit)
			Critical(recipe, colour);
		return recipe;
	}

	// Takes no colour: ice is used throughout, apart from the white shards, and is also what
	// Critical gets for its ring.
	VfxRecipe Frost(bool crit)
	{
		VfxRecipe recipe;
		P glow = Layer("glow", ice, 1, M::Still, 0.45f, {140.f, 140.f});
		glow.grow = 1.6f;
		P crystal = Layer("frost", ice, 1, M::Still, 0.5f, {70.f, 70.f});
		crystal.grow = 2.6f;
		crystal.spin = 40.f;
		crystal.fadeOut = 0.5f;
		P shards = Layer("shard", white, 8, M::Burst, 0.45f, {70.f, 35.f});
		shards.distance = 130.f;
		shards.jitter = 0.3f;
		shards.aligned = true;
		P mist = Layer("smoke", Faded(ice, 0.6f), 3, M::Rise, 0.7f, {100.f, 100.f});
		mist.distance = 40.f;
		mist.scatter = 70.f;
		mist.grow = 1.5f;
		recipe.layers = {glow, crystal, shards, mist};
		if(crit)
			Critical(recipe, ice);
		return recipe;
	}

	VfxRecipe Lightning(Color colour, bool crit, float scale = 1.f)
	{
		VfxRecipe recipe;
		P bolt = Layer("bolt", colour, 1, M::Still, 0.18f, {100.f * scale, 320.f * scale});
		// The offset scales with the bolt's height, so a smaller bolt keeps its relative place: at
		// 0.7 it is 224 high and offset by -91.
		bolt.offset = {0.f, -130.f * scale};
		bolt.fadeIn = 0.f;
		bolt.fadeOut = 0.3f;
		// The second strike starts at 0.1 while the first lasts until 0.18, so they overlap for
		// 0.08 seconds and the white one ends alone at 0.28. This makes the lightning flicker
		// instead of flashing once.
		P second = bolt;
		second.colour = white;
		second.size = {70.f * scale, 300.f * scale};
		second.delay = 0.1f;
		P glow = Layer("glow", colour, 1, M::Still, 0.35f, {150.f * scale, 150.f * scale});
		glow.grow = 1.5f;
		P sparks = Layer("spark", Pale(colour), 6, M::Burst, 0.3f, {60.f * scale, 20.f * scale});
		sparks.distance = 120.f * scale;
		sparks.jitter = 0.5f;
		sparks.aligned = true;
		sparks.delay = 0.05f;
		recipe.layers = {glow, bolt, second, sparks};
		if(crit)
			Critical(recipe, colour);
		return recipe;
	}

	VfxRecipe Heal(Color colour)
	{
		VfxRecipe recipe;
		P glow = Layer("glow", Faded(colour, 0.8f), 1, M::Still, 0.8f, {170.f, 170.f});
		glow.grow = 1.3f;
		glow.fadeIn = 0.25f;
		P ring = Layer("ring", colour, 1, M::Still, 0.6f, {200.f, 70.f});
		ring.offset = {0.f, 90.f};
		ring.grow = 1.3f;
		// The pluses decide how long the heal lasts: six of them 0.08 seconds apart, so the last
		// starts at 0.4 and ends at 1.1. The sparkles are done at 1.0.
		P pluses = Layer("plus", colour, 6, M::Rise, 0.7f, {44.f, 44.f});
		pluses.distance = 150.f;
		pluses.scatter = 110.f;
		pluses.stagger = 0.08f;
		pluses.offset = {0.f, 40.f};
		pluses.fadeIn = 0.2f;
		P sparkles = Layer("star", Pale(colour), 5, M::Rise, 0.6f, {26.f, 26.f});
		sparkles.distance = 120.f;
		sparkles.scatter = 130.f;
		sparkles.stagger = 0.1f;
		sparkles.spin = 180.f;
		recipe.layers = {glow, ring, pluses, sparkles};
		return recipe;
	}

	// The white hex is a short flash of 0.3 seconds over the coloured one, which fades in slowly
	// and stays for 0.9. The sparkles have no stagger set here and circle at a distance of 100.
	VfxRecipe Shield(Color colour)
	{
		VfxRecipe recipe;
		P hex = Layer("hex", colour, 1, M::Still, 0.9f, {180.f, 200.f});
		hex.grow = 1.12f;
		hex.fadeIn = 0.2f;
		hex.fadeOut = 0.5f;
		P flash = Layer("hex", white, 1, M::Still, 0.3f, {150.f, 165.f});
		flash.grow = 1.3f;
		P glow = Layer("glow", Faded(colour, 0.7f), 1, M::Still, 0.7f, {200.f, 200.f});
		P sparkles = Layer("star", Pale(colour), 4, M::Orbit, 0.8f, {30.f, 30.f});
		sparkles.distance = 100.f;
		sparkles.spin = 200.f;
		recipe.layers = {glow, hex, flash, sparkles};
		return recipe;
	}

	// One shape with two behaviours. With burst, ten bubbles fly out from close together, all at
	// once and under gravity. Without it, seven rise from a wider area, 0.06 seconds apart, the
	// last ending at 0.96. The glow and the smoke are the same in both.
	VfxRecipe Bubbles(Color colour, bool burst)
	{
		VfxRecipe recipe;
		P glow = Layer("glow", Faded(colour, 0.7f), 1, M::Still, 0.5f, {140.f, 140.f});
		glow.grow = 1.5f;
		P bubbles = Layer("bubble", colour, burst ? 10 : 7, burst ? M::Burst : M::Rise, 0.6f, {34.f, 34.f});
		bubbles.distance = burst ? 140.f : 150.f;
		bubbles.scatter = burst ? 20.f : 110.f;
		bubbles.jitter = 0.5f;
		bubbles.stagger = burst ? 0.f : 0.06f;
		bubbles.gravity = burst ? 600.f : 0.f;
		bubbles.grow = 0.6f;
		P smoke = Layer("smoke", Faded(colour, 0.55f), 3, M::Rise, 0.8f, {110.f, 110.f});
		smoke.distance = 60.f;
		smoke.scatter = 70.f;
		smoke.grow = 1.6f;
		recipe.layers = {glow, bubbles, smoke};
		return recipe;
	}

	// Six puffs start 0.05 seconds apart and live 0.9, so the effect lasts 1.15 seconds, well
	// beyond the glow behind them.
	VfxRecipe Smoke(Color colour)
	{
		VfxRecipe recipe;
		P smoke = Layer("smoke", Faded(colour, 0.8f), 6, M::Rise, 0.9f, {110.f, 110.f});
		smoke.distance = 110.f;
		smoke.scatter = 120.f;
		smoke.stagger = 0.05f;
		smoke.grow = 1.8f;
		smoke.fadeIn = 0.2f;
		P glow = Layer("glow", Faded(colour, 0.6f), 1, M::Still, 0.5f, {160.f, 160.f});
		glow.grow = 1.4f;
		recipe.layers = {glow, smoke};
		return recipe;
	}

	VfxRecipe Wound()
	{
		VfxRecipe recipe = Hit(blood, false);
		// Layers 1 and 2 are the slash and its white core in Hit. Only their sprite changes, so
		// the claw keeps the colours, sizes and fades of the slash, and the facing flag set by
		// Hit.
		recipe.layers[1].sprite = "claw";
		recipe.layers[2].sprite = "claw";
		P drops = Layer("drop", blood, 6, M::Burst, 0.55f, {26.f, 30.f});
		drops.distance = 90.f;
		drops.jitter = 0.5f;
		drops.direction = -90.f;
		drops.arc = 160.f;
		drops.gravity = 900.f;
		recipe.layers.push_back(drops);
		return recipe;
	}

	VfxRecipe Smash(Color colour, float scale)
	{
		VfxRecipe recipe = Blunt(colour, false);
		// Only the layers from Blunt are scaled: the dust is added afterwards and keeps its own
		// size. At 1.3 the star goes from 110 to 143, and so does the debris distance.
		for(P& layer : recipe.layers)
		{
			layer.size = {layer.size.x * scale, layer.size.y * scale};
			layer.distance *= scale;
		}
		// The last layer is still the debris here, raised from five rocks to eight. Adding the
		// dust before this line would change the dust instead.
		recipe.layers.back().count = 8;
		P dust = Layer("smoke", Faded(stone, 0.7f), 4, M::Burst, 0.7f, {90.f, 90.f});
		dust.distance = 120.f;
		dust.direction = 0.f;
		dust.arc = 360.f;
		dust.offset = {0.f, 80.f};
		dust.grow = 1.8f;
		recipe.layers.push_back(dust);
		return recipe;
	}

	VfxRecipe CrossSlash(Color colour)
	{
		VfxRecipe recipe = Hit(colour, false);
		// Taken by value, since the insert below may move the layers in memory and a reference
		// into them would not survive it.
		P second = recipe.layers[1];
		second.turn = 90.f;
		second.delay = 0.08f;
		// The second slash goes in between the first and the white core, giving glow, slash,
		// slash, core, sparks. It is turned by 90 degrees and starts 0.08 seconds late, so the two
		// strokes read one after the other.
		recipe.layers.insert(recipe.layers.begin() + 2, second);
		return recipe;
	}

	// A circle drawn at the feet, with light gathering into the caster.
	VfxRecipe Cast(Color colour)
	{
		VfxRecipe recipe;
		recipe.ground = true;
		P circle = Layer("circle", colour, 1, M::Still, 0.9f, {230.f, 80.f});
		circle.grow = 1.1f;
		circle.fadeIn = 0.2f;
		P glow = Layer("glow", Faded(colour, 0.7f), 1, M::Still, 0.9f, {240.f, 100.f});
		glow.fadeIn = 0.3f;
		// Eight motes start 0.05 seconds apart, so the last arrives at 0.85, just before the
		// circle ends at 0.9.
		P motes = Layer("glow", Pale(colour), 8, M::Gather, 0.5f, {30.f, 30.f});
		motes.distance = 150.f;
		motes.offset = {0.f, -110.f};
		motes.stagger = 0.05f;
		motes.grow = 0.5f;
		// The rising stars go on longest: five of them 0.08 seconds apart, ending at 1.02.
		P rising = Layer("star", Pale(colour), 5, M::Rise, 0.7f, {26.f, 26.f});
		rising.distance = 200.f;
		rising.scatter = 150.f;
		rising.stagger = 0.08f;
		rising.spin = 180.f;
		recipe.layers = {glow, circle, motes, rising};
		return recipe;
	}

	// A gold magic impact with a beam put in front of its layers, so the glow and twinkles come
	// after it in the list. The beam's 0.5 seconds make it slightly longer than the 0.45 of the
	// impact alone.
	VfxRecipe Holy()
	{
		VfxRecipe recipe = MagicImpact(gold, false);
		P beam = Layer("pillar", Faded(gold, 0.8f), 1, M::Still, 0.5f, {90.f, 320.f});
		beam.offset = {0.f, -120.f};
		recipe.layers.insert(recipe.layers.begin(), beam);
		return recipe;
	}

	// Status loops.
	VfxRecipe Loop(VfxRecipe recipe)
	{
		// The recipe came in by value, so the flag is set on a copy and the caller's own stays as
		// it was.
		recipe.loop = true;
		return recipe;
	}

	// The table holds functions, not finished recipes, so an effect costs nothing until Find asks
	// for it. It is made once, on the first call. Names must be unique, as a map keeps only one
	// entry for a key. Several names may share a builder: Outlaw_FX and Outlaw_Impact are both a
	// purple CrossSlash.
	const std::map<std::string, std::function<VfxRecipe()>>& Builders()
	{
		static const std::map<std::string, std::function<VfxRecipe()>> builders = {
			{"Blunt_Impact_Blue", [] { return Blunt(blue, false); }},
			{"Blunt_ImpactCrit_Blue", [] { return Blunt(blue, true); }},
			{"Blunt_Impact_Purple", [] { return Blunt(purple, false); }},
			{"Blunt_ImpactCrit_Purple", [] { return Blunt(purple, true); }},
			{"Blunt_Impact_Red", [] { return Blunt(red, false); }},
			{"Blunt_ImpactCrit_Red", [] { return Blunt(red, true); }},
			{"Blunt_Impact_Yellow", [] { return Blunt(yellow, false); }},
			{"Blunt_ImpactCrit_Yellow", [] { return Blunt(yellow, true); }},
			{"Fire_Impact_Orange", [] { return FireImpact(orange, false); }},
			{"Fire_ImpactCrit_Orange", [] { return FireImpact(orange, true); }},
			{"Fire_Impact_Purple", [] { return FireImpact(purple, false); }},
			{"Fire_ImpactCrit_Purple", [] { return FireImpact(purple, true); }},
			{"Fire_Pillar_Orange", [] { return FirePillar(orange, false); }},
			{"Fire_PillarCrit_Orange", [] { return FirePillar(orange, true); }},
			{"Fire_Pillar_Purple", [] { return FirePillar(purple, false); }},
			{"Fire_PillarCrit_Purple", [] { return FirePillar(purple, true); }},
			{"Frost_Burst", [] { return Frost(false); }},
			{"FrostCrit_Burst", [] { return Frost(true); }},
			{"Hit_Blue", [] { return Hit(blue, false); }},
			{"HitCrit_Blue", [] { return Hit(blue, true); }},
			{"Hit_Green", [] { return Hit(green, false); }},
			{"HitCrit_Green", [] { return Hit(green, true); }},
			{"Hit_Purple", [] { return Hit(purple, false); }},
			{"HitCrit_Purple", [] { return Hit(purple, true); }},
			{"Hit_Red", [] { return Hit(red, false); }},
			{"HitCrit_Red", [] { return Hit(red, true); }},
			{"Hit_Yellow", [] { return Hit(yellow, false); }},
			{"HitCrit_Yellow", [] { return Hit(yellow, true); }},
			{"Heal_FX", [] { return Heal(green); }},
			{"Lightning_1", [] { return Lightning(blue, false); }},
			{"LightningCrit_1", [] { return Lightning(blue, true); }},
			{"Lightning_2", [] { return Lightning(purple, false); }},
			{"LightningCrit_2", [] { return Lightning(purple, true); }},
			{"Magic_Explosion_Blue", [] { return Explosion(blue); }},
			{"Magic_Explosion_Green", [] { return Explosion(green); }},
			{"Magic_Explosion_Orange", [] { return Explosion(orange); }},
			{"Magic_Explosion_Purple", [] { return Explosion(purple); }},
			{"Magic_Explosion_Red", [] { return Explosion(red); }},
			{"Magic_Explosion_Yellow", [] { return Explosion(yellow); }},
			{"Magic_Impact_Blue", [] { return MagicImpact(blue, false); }},
			{"Magic_ImpactCrit_Blue", [] { return MagicImpact(blue, true); }},
			{"Magic_Impact_Green", [] { return MagicImpact(green, false); }},
			{"Magic_ImpactCrit_Green", [] { return MagicImpact(green, true); }},
			{"Magic_Impact_Orange", [] { return MagicImpact(orange, false); }},
			{"Magic_ImpactCrit_Orange", [] { return MagicImpact(orange, true); }},
			{"Magic_Impact_Purple", [] { return MagicImpact(purple, false); }},
			{"Magic_ImpactCrit_Purple", [] { return MagicImpact(purple, true); }},
			{"Magic_Impact_Red", [] { return MagicImpact(red, false); }},
			{"Magic_ImpactCrit_Red", [] { return MagicImpact(red, true); }},
			{"Magic_Impact_Yellow", [] { return MagicImpact(yellow, false); }},
			{"Magic_ImpactCrit_Yellow", [] { return MagicImpact(yellow, true); }},
			{"Shield_1", [] { return Shield(blue); }},
			{"Shield_2", [] { return Shield(gold); }},
			{"Shield_3", [] { return Shield(purple); }},
			{"Slime_Explosion", [] { return Bubbles(green, true); }},
			{"Slime_Smoke", [] { return Smoke(green); }},
			{"Small_Hit_Yellow", [] { return SmallHit(yellow, false); }},
			{"Small_HitCrit_Yellow", [] { return SmallHit(yellow, true); }},
			{"Outlaw_FX", [] { return CrossSlash(purple); }},
			{"HammerSmash", [] { return Smash(yellow, 1.3f); }},
			{"Knight_1", [] { return Hit(white, false, 1.25f); }},
			{"Magic_Circle_Orange", [] { return Cast(orange); }},
			{"BountyHunter_Cast", [] { return Cast(yellow); }},
			{"BountyHunter_Impact", [] { return CrossSlash(yellow); }},
			{"Elemental_Cast", [] { return Cast(orange); }},
			{"Elemental_Impact", [] { return FireImpact(orange, false); }},
			{"Hunter_Cast", [] { return Cast(green); }},
			{"Hunter_Impact", [] { return Hit(green, false); }},
			{"Immortal_Cast", [] { return Cast(purple); }},
			{"Immortal_Impact", [] { return MagicImpact(purple, false); }},
			{"Mage_Cast", [] { return Cast(blue); }},
			{"Mage_Impact", [] { return Explosion(blue); }},
			{"Outlaw_Cast", [] { return Cast(purple); }},
			{"Outlaw_Impact", [] { return CrossSlash(purple); }},
			{"Paladin_Cast", [] { return Cast(gold); }},
			{"Paladin_Impact", [] { return Blunt(gold, false); }},
			{"Priestess_Cast", [] { return Cast(gold); }},
			{"Priestess_Impact", [] { return Holy(); }},
			{"Prince_Cast", [] { return Cast(red); }},
			{"Prince_Impact", [] { return Hit(red, false); }},
			{"Valkyrie_Cast", [] { return Cast(blue); }},
			{"Valkyrie_Impact", [] { return Lightning(blue, false); }},
			{"PlagueDemon_Impact", [] { return Smoke(plague); }},
			{"PoisonDemon_Impact", [] { return Bubbles(poison, true); }},
			{"Goblin_Cast", [] { return Cast(green); }},
			{"Wight_Cast", [] { return Cast(shadow); }},
			{"Wight_Impact", [] { return Smoke(shadow); }},
			{"Poison_Impact", [] { return Bubbles(poison, false); }},
			{"Infect_Impact", [] { return Bubbles(plague, true); }},
			{"Wound_Impact", [] { return Wound(); }},
			{"Blue_Heal_Impact", [] { return Heal(blue); }},
			{"Lightning_Impact", [] { return Lightning(ice, false, 0.7f); }},
			{"Golem_Impact", [] { return Smash(stone, 1.1f); }},
			// The looping visuals of the statuses.
			{"Status_Blinded", [] {
				VfxRecipe recipe;
				// Two swirls live 1.2 seconds and start 0.6 apart, so the second begins when the
				// first is halfway through. The smoke below uses the same timing and offset and so
				// stays with them.
				P swirl = Layer("swirl", shadow, 2, M::Still, 1.2f, {90.f, 90.f});
				swirl.offset = {0.f, -95.f};
				swirl.spin = 360.f;
				swirl.stagger = 0.6f;
				swirl.fadeIn = 0.3f;
				swirl.fadeOut = 0.3f;
				P smoke = Layer("smoke", Faded(shadow, 0.6f), 2, M::Orbit, 1.2f, {60.f, 60.f});
				smoke.offset = {0.f, -95.f};
				smoke.distance = 60.f;
				smoke.stagger = 0.6f;
				recipe.layers = {swirl, smoke};
				return Loop(recipe);
			}},
			{"Status_Wounded", [] {
				VfxRecipe recipe;
				// Stagger times count equals the life, 4 * 0.2 = 0.8, which spreads the drops
				// evenly over one life. Changing one of the three numbers calls for changing
				// another to keep them even.
				P drops = Layer("drop", blood, 4, M::Fall, 0.8f, {20.f, 24.f});
				drops.distance = 70.f;
				drops.offset = {0.f, 60.f};
				drops.scatter = 90.f;
				drops.stagger = 0.2f;
				drops.fadeIn = 0.1f;
				recipe.layers = {drops};
				return Loop(recipe);
			}},
			{"Status_Targeted", [] {
				VfxRecipe recipe;
				// A single sprite, so no stagger is needed; equal fades of 0.2 at both ends soften
				// the start and the end of its life.
				P reticle = Layer("reticle", red, 1, M::Still, 1.2f, {120.f, 120.f});
				reticle.spin = 90.f;
				reticle.grow = 0.85f;
				reticle.fadeIn = 0.2f;
				reticle.fadeOut = 0.2f;
				recipe.layers = {reticle};
				return Loop(recipe);
			}},
			{"Status_Poisoned", [] {
				VfxRecipe recipe;
				// Evenly spread as with the drops: 5 * 0.2 gives the life of 1 second.
				P bubbles = Layer("bubble", poison, 5, M::Rise, 1.f, {24.f, 24.f});
				bubbles.distance = 120.f;
				bubbles.scatter = 110.f;
				bubbles.stagger = 0.2f;
				bubbles.offset = {0.f, 40.f};
				bubbles.grow = 0.6f;
				recipe.layers = {bubbles};
				return Loop(recipe);
			}},
			{"Status_Burning", [] {
				VfxRecipe recipe;
				// Flames and embers each fill their own life, 5 * 0.14 = 0.7 and 3 * 0.3 = 0.9. As
				// the two lives differ, the layers do not run in step.
				P flames = Layer("flame", orange, 5, M::Rise, 0.7f, {48.f, 62.f});
				flames.distance = 110.f;
				flames.scatter = 100.f;
				flames.stagger = 0.14f;
				flames.offset = {0.f, 50.f};
				flames.grow = 0.4f;
				P embers = Layer("glow", yellow, 3, M::Rise, 0.9f, {16.f, 16.f});
				embers.distance = 160.f;
				embers.scatter = 100.f;
				embers.stagger = 0.3f;
				recipe.layers = {flames, embers};
				return Loop(recipe);
			}},
			{"Status_BurningSpace", [] {
				VfxRecipe recipe;
				// This loop belongs to the ground, unlike the other status loops, which leave the
				// flag alone. Its glow is wide and flat, 240 by 70, and its flames circle instead
				// of rising.
				recipe.ground = true;
				P glow = Layer("glow", Faded(orange, 0.6f), 1, M::Still, 1.2f, {240.f, 70.f});
				glow.fadeIn = 0.3f;
				glow.fadeOut = 0.3f;
				P flames = Layer("flame", orange, 6, M::Orbit, 0.8f, {44.f, 56.f});
				flames.distance = 100.f;
				flames.offset = {0.f, -20.f};
				flames.stagger = 0.13f;
				recipe.layers = {glow, flames};
				return Loop(recipe);
			}},
		};
		return builders;
	}
}

// The time until the last particle of the longest layer ends. The last of n particles starts n - 1
// staggers after the delay: six pluses 0.08 apart with a life of 0.7 give 0.4 + 0.7 = 1.1. A
// recipe without layers has length 0, and for a looping one this is the length of a single pass.
float VfxRecipe::Length() const
{
	float length = 0.f;
	for(const VfxParticles& layer : layers)
		length = std::max(length, layer.delay + layer.stagger * static_cast<float>(std::max(layer.count - 1, 0))
			+ layer.life);
	return length;
}

// Counts each particle as one sprite, with a negative count taken as 0. A plain Hit gives 1 + 1 +
// 1 + 6 = 9, and its critical variant 17.
int VfxRecipe::Sprites() const
{
	int sprites = 0;
	for(const VfxParticles& layer : layers)
		sprites += std::max(layer.count, 0);
	return sprites;
}

// Returns null for an empty name, for None and for a name without a builder, so callers must
// check. Otherwise the pointer stays valid while the program runs: a std::map does not move its
// entries when others are added, and nothing removes them.
const VfxRecipe* VfxLibrary::Find(const std::string& name)
{
	static std::map<std::string, VfxRecipe> made;
	if(name.empty() || name == "None")
		return nullptr;
	auto found = made.find(name);
	if(found != made.end())
		return &found->second;
	const auto& builders = Builders();
	auto builder = builders.find(name);
	if(builder == builders.end())
		return nullptr;
	VfxRecipe recipe = builder->second();
	// The builders do not know under which name they were asked for, so it is set here. Two names
	// that share a builder thus get separate recipes, each with its own name.
	recipe.name = name;
	return &made.emplace(name, std::move(recipe)).first->second;
}

// Lists None first, then the one-off effects; the looping Status names are left out, though Find
// can make them. The list is kept by hand beside the table in Builders, so a new one-off effect
// has to be added to both.
const std::vector<std::string>& VfxLibrary::Names()
{
	static const std::vector<std::string> names = {"None", "Blunt_Impact_Blue", "Blunt_ImpactCrit_Blue",
		"Blunt_Impact_Purple", "Blunt_ImpactCrit_Purple", "Blunt_Impact_Red", "Blunt_ImpactCrit_Red",
		"Blunt_Impact_Yellow", "Blunt_ImpactCrit_Yellow", "Fire_Impact_Orange", "Fire_ImpactCrit_Orange",
		"Fire_Impact_Purple", "Fire_ImpactCrit_Purple", "Fire_Pillar_Orange", "Fire_PillarCrit_Orange",
		"Fire_Pillar_Purple", "Fire_PillarCrit_Purple", "Frost_Burst", "FrostCrit_Burst", "Hit_Blue",
		"HitCrit_Blue", "Hit_Green", "HitCrit_Green", "Hit_Purple", "HitCrit_Purple", "Hit_Red", "HitCrit_Red",
		"Hit_Yellow", "HitCrit_Yellow", "Heal_FX", "Lightning_1", "LightningCrit_1", "Lightning_2",
		"LightningCrit_2", "Magic_Explosion_Blue", "Magic_Explosion_Green", "Magic_Explosion_Orange",
		"Magic_Explosion_Purple", "Magic_Explosion_Red", "Magic_Explosion_Yellow", "Magic_Impact_Blue",
		"Magic_ImpactCrit_Blue", "Magic_Impact_Green", "Magic_ImpactCrit_Green", "Magic_Impact_Orange",
		"Magic_ImpactCrit_Orange", "Magic_Impact_Purple", "Magic_ImpactCrit_Purple", "Magic_Impact_Red",
		"Magic_ImpactCrit_Red", "Magic_Impact_Yellow", "Magic_ImpactCrit_Yellow", "Shield_1", "Shield_2",
		"Shield_3", "Slime_Explosion", "Slime_Smoke", "Small_Hit_Yellow", "Small_HitCrit_Yellow", "Outlaw_FX",
		"HammerSmash", "Knight_1", "Magic_Circle_Orange", "BountyHunter_Cast", "BountyHunter_Impact",
		"Elemental_Cast", "Elemental_Impact", "Hunter_Cast", "Hunter_Impact", "Immortal_Cast", "Immortal_Impact",
		"Mage_Cast", "Mage_Impact", "Outlaw_Cast", "Outlaw_Impact", "Paladin_Cast", "Paladin_Impact",
		"Priestess_Cast", "Priestess_Impact", "Prince_Cast", "Prince_Impact", "Valkyrie_Cast", "Valkyrie_Impact",
		"PlagueDemon_Impact", "PoisonDemon_Impact", "Goblin_Cast", "Wight_Cast", "Wight_Impact", "Poison_Impact",
		"Infect_Impact", "Wound_Impact", "Blue_Heal_Impact", "Lightning_Impact", "Golem_Impact"};
	return names;
}
