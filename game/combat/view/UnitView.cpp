/*
 * Builds the widget tree of one unit and then keeps it in step with the unit in two ways. Calls
 * from outside start animations, effects, dashes and bar changes, while Update polls the unit for
 * lasting effects and for a new grid space. Build has to run first, since it sets the context and
 * scale the other methods read. Delays run as named Invoke timers or as sequences, and one
 * sequence handle is shared by dashes and walks so that only one of them moves the unit. Once
 * Remove has set the removed flag, Update and the calls that start effects or movement do nothing.
 */
#include "game/combat/view/UnitView.h"

#include "game/combat/CombatCalculator.h"
#include "game/combat/EnemyUnitController.h"
#include "game/combat/PersistentEffectTracker.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/BattleLayers.h"
#include "game/combat/view/BattleViewContext.h"
#include "game/combat/view/BattleWidgets.h"
#include "game/combat/view/CombatVfx.h"
#include "game/combat/view/Presented.h"
#include "game/combat/view/VfxLibrary.h"
#include "game/combat/view/ProceduralBody.h"
#include "game/combat/view/StatusEffectText.h"
#include "game/combat/view/UnitEffectIconEntry.h"
#include "game/combat/view/UnitObject.h"
#include "game/model/Ability.h"
#include "game/model/Adventurer.h"
#include "game/model/CombatEffect.h"
#include "game/model/Globals.h"
#include "game/model/Stage.h"
#include "game/services/AudioController.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace {
	// The art's box: feet at (128, 240) of 256.
	constexpr float box = 256.f;
	constexpr float feetY = 240.f / 256.f;
	// Where effects play over a body, as a share of its box from the top.
	constexpr float vfxAnchorY = 0.55f;
	// How far in front of its feet a body's front edge is, in box units.
	constexpr float attackPointDistance = 60.f;

	// Puts an underscore before each capital but a leading one, and drops what is neither letter
	// nor digit: "Fire Mage" and "FireMage" both give "fire_mage". The unsigned char matters
	// because the cctype functions are undefined for negative values.
	std::string SnakeCase(const std::string& name)
	{
		std::string out;
		for(size_t i = 0; i < name.size(); ++i)
		{
			const unsigned char c = static_cast<unsigned char>(name[i]);
			if(std::isupper(c) && i > 0)
				out += '_';
			if(std::isalnum(c))
				out += static_cast<char>(std::tolower(c));
		}
		return out;
	}

	// A body's parts are in the folder named like the unit's icon; a unit
	// without one has the folder of its name. Two units of one look (the
	// same enemy with another order of abilities) share the icon and the body.
	std::string BodyFolder(const Adventurer* adventurer)
	{
		if(!adventurer)
			return "";
		const std::filesystem::path icon(adventurer->icon.sprite);
		// An icon "icons/wolf.svg" gives the folder "wolf".
		return icon.has_stem() ? icon.stem().string() : SnakeCase(adventurer->name);
	}
}

// Creates the children in a fixed order: body, press area, bars and pips, pools. The last calls
// fill in values and need the bars and pips to exist. The unit may be null, which builds an
// unmirrored body of normal size; the context may not, as its content folder is read here.
void UnitView::Build(UnitController* newUnit, const BattleViewContext* newContext, engine::Vec2 newHome)
{
	unit = newUnit;
	context = newContext;
	home = newHome;
	engine::Object* object = GetObject();
	const Adventurer* adventurer = unit ? unit->GetAdventurer() : nullptr;
	const bool enemy = unit && unit->playerSide != PlayerSide::Player;
	// The cast gives null for a null adventurer or one that is no EnemyUnit, and both keep scale
	// 1. A large enemy's box is 256 * 1.35 = 345.6 units wide.
	const auto* enemyDefinition = dynamic_cast<const EnemyUnit*>(adventurer);
	boxScale = enemyDefinition && enemyDefinition->largeEnemy ? 1.35f : 1.f;

	engine::RectTransform* root = engine::RectTransform::Of(object);
	root->anchorMin = root->anchorMax = {0.f, 0.f};
	// With the pivot at the feet, the anchored position is the point the unit stands on, so home
	// and every dash target are feet positions.
	root->pivot = {0.5f, feetY};
	root->sizeDelta = {box * boxScale, box * boxScale};
	SetPosition(home);

	// The body, in its own box so that it can be mirrored alone.
	engine::RectTransform* bodyBox = engine::RectTransform::Create("Body", object);
	bodyBox->Stretch();
	// A negative x scale mirrors the enemy's body alone; the bars and texts are children of the
	// root and stay readable. The box itself keeps 256 units, so the parts are laid out in art
	// units and enlarged by the scale.
	bodyBox->localScale = {enemy ? -boxScale : boxScale, boxScale};
	bodyBox->anchorMin = bodyBox->anchorMax = {0.5f, 0.5f};
	bodyBox->sizeDelta = {box, box};
	body = bodyBox->GetObject()->AddComponent<ProceduralBody>();
	body->Build(context->contentFolder / "art" / "bodies", BodyFolder(adventurer), enemy, BattleLayers::bodies);
	unitObject = bodyBox->GetObject()->AddComponent<UnitObject>();
	unitObject->SetAnimator(body);
	// The idle starts now rather than in Start, so the body has a pose as soon as it is built.
	body->SetAnimation(unitObject->idle01, true);

	// The press area over the figure.
	engine::RectTransform* hit = engine::RectTransform::Create("Press", object);
	hit->anchorMin = hit->anchorMax = {0.5f, feetY};
	hit->pivot = {0.5f, 1.f};
	hit->sizeDelta = {150.f * boxScale, 190.f * boxScale};
	engine::Image* hitImage = hit->GetObject()->AddComponent<engine::Image>();
	// Fully transparent, but raycastTarget is not switched off as it is for the pips and bars,
	// since this image is the area that takes the press.
	hitImage->color = {1.f, 1.f, 1.f, 0.f};
	auto* press = hit->GetObject()->AddComponent<engine::PointerHandler>();
	press->holdTime = 0.5f;
	// Both handlers test removed, so a press that ends after the unit has left the field reports
	// nothing.
	press->onClick.Subscribe([this](const engine::PointerEventData&) {
		if(context && context->onUnitTapped && !removed)
			context->onUnitTapped(unit);
	}).Release();
	press->onLongPress.Subscribe([this](const engine::PointerEventData&) {
		if(context && context->onUnitHeld && !removed)
			context->onUnitHeld(unit);
	}).Release();

	// Above the head: the pips, the bar and the critical mark.
	engine::RectTransform* top = engine::RectTransform::Create("TopUI", object);
	top->anchorMin = top->anchorMax = {0.5f, 0.f};
	top->pivot = {0.5f, 1.f};
	top->anchoredPosition = {0.f, 20.f * boxScale};
	top->sizeDelta = {barWidth, 70.f};
	// Above every body, so a row's bars and labels are never under the row above.
	top->GetObject()->AddComponent<engine::Canvas>(BattleLayers::unitInterface);

	healthContainer = MakeBar("HealthBar", "art/battle/bar_frame.svg", top);
	healthContainer->anchorMin = healthContainer->anchorMax = {0.5f, 1.f};
	healthContainer->pivot = {0.5f, 1.f};
	healthContainer->sizeDelta = {barWidth, 24.f};
	damageBar = MakeBar("DamageFill", "art/battle/damage_fill.svg", healthContainer);
	healthBar = MakeBar("HealthFill", enemy ? "art/battle/enemy_health_fill.svg" : "art/battle/health_fill.svg",
		healthContainer);
	shieldBar = MakeBar("ShieldFill", "art/battle/shield_fill.svg", healthContainer);
	for(engine::RectTransform* fill : {damageBar, healthBar, shieldBar})
	{
		// The left pivot holds the left edge still, so later code changes a fill through
		// sizeDelta.x alone; the height follows the frame by the anchors.
		fill->anchorMin = {0.f, 0.f};
		fill->anchorMax = {0.f, 1.f};
		fill->pivot = {0.f, 0.5f};
		fill->sizeDelta = {barWidth, 0.f};
	}
	// The shield part follows the health part.
	shieldBar->anchorMin = {0.f, 0.f};
	shieldBar->sizeDelta = {0.f, 0.f};

	for(int i = 0; i < 3; ++i)
	{
		engine::RectTransform* pip = engine::RectTransform::Create("Mana" + std::to_string(i), top->GetObject());
		pip->anchorMin = pip->anchorMax = {0.5f, 0.f};
		pip->sizeDelta = {40.f, 40.f};
		// The three pips stand at x = -44, 0 and 44, centred under the bar.
		pip->anchoredPosition = {(static_cast<float>(i) - 1.f) * 44.f, 18.f};
		engine::Image* frame = pip->GetObject()->AddComponent<engine::Image>();
		frame->SetSprite(context->contentFolder / "art/battle/mana_frame_disabled.svg", 64, 64);
		frame->raycastTarget = false;
		// The glow behind the crystal, lit while the ability is readied.
		engine::RectTransform* glow = engine::RectTransform::Create("Glow", pip->GetObject());
		glow->anchorMin = glow->anchorMax = {0.5f, 0.5f};
		glow->sizeDelta = {64.f, 64.f};
		engine::Image* shine = glow->GetObject()->AddComponent<engine::Image>();
		shine->raycastTarget = false;
		glow->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Scale("pulse", {0.85f, 0.85f},
			{1.15f, 1.15f}, 0.6f).WithLoop(engine::TweenLoop::PingPong).WithEase(engine::Ease::InOutQuad));
		glow->GetObject()->SetActive(false);
		// Glows and crystals are added in the same turn of the loop, so one index finds both parts
		// of a pip. InitializeManaUI and UpdateManaUI rely on that.
		manaGlows.push_back(shine);
		engine::RectTransform* crystal = engine::RectTransform::Create("Crystal", pip->GetObject());
		crystal->Stretch();
		engine::Image* icon = crystal->GetObject()->AddComponent<engine::Image>();
		icon->raycastTarget = false;
		manaIcons.push_back(icon);
		// The pop sits on the pip and the pulse on the glow: one tween to an object, so
		// GetComponent finds the right one without a name.
		pip->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("ready", {0.45f, 0.45f},
			0.3f));
		pip->GetObject()->SetActive(false);
	}

	engine::RectTransform* label = engine::RectTransform::Create("StatusLabel", top->GetObject());
	label->anchorMin = label->anchorMax = {0.5f, 0.f};
	label->sizeDelta = {240.f, 44.f};
	label->anchoredPosition = {0.f, -18.f};
	statusLabel = label->GetObject()->AddComponent<StatusEffectText>();
	statusLabel->Build(unit, context);

	engine::RectTransform* crit = engine::RectTransform::Create("Crit", top->GetObject());
	crit->anchorMin = crit->anchorMax = {0.f, 1.f};
	crit->sizeDelta = {64.f, 64.f};
	crit->anchoredPosition = {-30.f, -12.f};
	auto* critImage = crit->GetObject()->AddComponent<engine::Image>();
	critImage->SetSprite(context->contentFolder / "art/battle/crit.svg", 128, 128);
	critImage->raycastTarget = false;
	crit->GetObject()->AddComponent<engine::Tween>(
		engine::TweenSettings::PunchScale("pop", {0.6f, 0.6f}, 0.35f));
	critIcon = crit->GetObject();
	critIcon->SetActive(false);

	// The special indicator, at the bar's other end, for a unit whose design has one.
	engine::RectTransform* indicator = engine::RectTransform::Create("EffectIcon", top->GetObject());
	indicator->anchorMin = indicator->anchorMax = {1.f, 1.f};
	indicator->sizeDelta = {UnitEffectIconEntry::size, UnitEffectIconEntry::size};
	indicator->anchoredPosition = {44.f, -12.f};
	effectIcon = indicator->GetObject()->AddComponent<UnitEffectIconEntry>();
	effectIcon->Build(unit, context);

	// Effect objects over the body, then the texts above everything.
	for(int i = 0; i < vfxPoolSize; ++i)
		vfxPool.Add(MakeVfx("Vfx" + std::to_string(i), CombatVfx::spriteCount));
	// One looping visual per status type, made when the unit first carries it.
	statusVisuals.resize(static_cast<size_t>(StatusEffectType::BurningSpace) + 1, nullptr);
	engine::RectTransform* texts = engine::RectTransform::Create("Texts", object);
	texts->anchorMin = texts->anchorMax = {0.5f, 0.f};
	texts->sizeDelta = {10.f, 10.f};
	texts->GetObject()->AddComponent<engine::Canvas>(BattleLayers::texts);
	for(int i = 0; i < poolSize; ++i)
		combatTextPool.Add(MakeText(texts->GetObject(), "CombatText", i));
	for(int i = 0; i < poolSize; ++i)
		damageTextPool.Add(MakeText(texts->GetObject(), "DamageText", i));

	// Mana and health are filled in last. The damage fill then takes the health fill's width, so a
	// unit that starts wounded shows no trailing part.
	InitializeManaUI();
	UpdateHealthText();
	if(damageBar && healthBar)
		damageBar->sizeDelta.x = healthBar->sizeDelta.x;
}

UnitController* UnitView::Unit() const
{
	return unit;
}

UnitObject* UnitView::Body() const
{
	return unitObject;
}

UnitEffectIconEntry* UnitView::EffectIcon() const
{
	return effectIcon;
}

StatusEffectText* UnitView::StatusLabel() const
{
	return statusLabel;
}

engine::Vec2 UnitView::Home() const
{
	return home;
}

engine::Vec2 UnitView::AttackPoint() const
{
	// The front edge of the body, toward the other side.
	const bool enemy = unit && unit->playerSide != PlayerSide::Player;
	// Measured from home and not from the present position, so an attacker aims at the unit's
	// place even while the unit is dashing. A large enemy is met 60 * 1.35 = 81 units to the left
	// of its home.
	return {home.x + (enemy ? -attackPointDistance : attackPointDistance) * boxScale, home.y};
}

engine::Vec2 UnitView::ProjectilePoint() const
{
	// The body's point in its box (feet at the pivot), mirrored for enemies;
	// a unit without a body throws from the middle of its figure.
	const engine::Vec2 at = Position();
	if(!body)
		return BodyCentre();
	// The body's point is in the 256 box with y growing downwards. A point (168, 140) at scale 1
	// lies 168 - 128 = 40 units in front of the feet and 240 - 140 = 100 above them; for an enemy
	// the 40 goes to the left.
	const engine::Vec2 point = body->ProjectilePoint();
	const bool enemy = unit && unit->playerSide != PlayerSide::Player;
	const float dx = (point.x - box * 0.5f) * boxScale;
	return {at.x + (enemy ? -dx : dx), at.y + (point.y - box * feetY) * boxScale};
}

engine::Vec2 UnitView::BodyCentre() const
{
	const engine::Vec2 at = Position();
	// At scale 1 this is 256 * (0.9375 - 0.55) = 99.2 units above the feet, the same height as the
	// anchor of effects that are not on the ground.
	return {at.x, at.y - box * (feetY - vfxAnchorY) * boxScale};
}

void UnitView::UpdateHealthText()
{
	if(!unit || !healthBar || !shieldBar)
		return;
	const float total = CombatCalculator::GetTotalHealth(unit);
	const float shield = unit->ShieldValue();
	// Health and shield share one bar. With total 100, shield 50 and health 60 the whole is 150,
	// so health takes 170 * 60 / 150 = 68 units and the shield, starting there, about 56.7.
	const float width = HealthWidthOf(unit->currentHealth, total, shield, barWidth);
	healthBar->sizeDelta.x = width;
	shieldBar->anchoredPosition.x = width;
	// The cap keeps the shield inside the frame when health exceeds the total: health 140 of 100
	// with shield 20 already fills all 170 units and leaves the shield no room.
	shieldBar->sizeDelta.x = std::min(ShieldWidthOf(total, shield, barWidth), barWidth - width);
}

float UnitView::HealthWidthOf(float health, float total, float shield, float width)
{
	const float whole = total + shield;
	const float share = whole > 0.f ? width * health / whole : 0.f;
	// Any health above zero keeps a sliver of 0.3 units, so a living unit's bar is never quite
	// empty; zero or negative health gives 0. The width passed in must be at least 0.3, as clamp
	// needs its low bound not above its high one.
	return std::clamp(share, health > 0.f ? 0.3f : 0.f, width);
}

float UnitView::ShieldWidthOf(float total, float shield, float width)
{
	const float whole = total + shield;
	return whole > 0.f ? width * shield / whole : 0.f;
}

void UnitView::UpdateDamageBar(float effectDelay, float damage)
{
	if(damage <= 0.f || !damageBar || removed)
		return;
	// Two timers in a row: the first waits for the hit to show, the second for the burst to end.
	// Only the second is cancelled, so every hit still gets its turn to push it back. Hits showing
	// at 0, 0.2 and 0.4 s start the catch-up at 0.75 s.
	Invoke("UpdateDamageBar", effectDelay, [this]() {
		CancelInvoke("TestDamageBar");
		Invoke("TestDamageBar", 0.35f, [this]() {
			if(!damageBar || !healthBar)
				return;
			damageBarSequence.Stop();
			if(!IsActiveAndEnabled())
				return;
			// Both widths are read now and not when the hit was reported, so the slide begins
			// where a stopped one left the bar and ends at the latest health.
			damageBarSequence = StartSequence(PlayDamageBar(damageBar->sizeDelta.x, healthBar->sizeDelta.x, 0.1f));
		});
	});
}

// Slides the bar evenly from one width to the other. The target is fixed at the start, so a later
// change of health needs a new run. The first step is taken before the first wait, and the cap on
// t makes the last one land exactly on the target.
engine::Task<> UnitView::PlayDamageBar(float from, float to, float time)
{
	float t = 0.f;
	while(t < 1.f)
	{
		const float delta = GetEngine().GetTime().DeltaTime();
		t = time > 0.f ? t + delta / time : 1.f;
		damageBar->sizeDelta.x = from + (to - from) * std::min(t, 1.f);
		if(t < 1.f)
			co_await engine::NextFrame();
	}
}

void UnitView::EnableHealthBar(bool enabled)
{
	if(healthContainer)
		healthContainer->GetObject()->SetActive(enabled);
}

float UnitView::HealthWidth() const
{
	return healthBar ? healthBar->sizeDelta.x : 0.f;
}

float UnitView::ShieldWidth() const
{
	return shieldBar ? shieldBar->sizeDelta.x : 0.f;
}

float UnitView::DamageWidth() const
{
	return damageBar ? damageBar->sizeDelta.x : 0.f;
}

void UnitView::TriggerAnimation(AnimationTrigger trigger, float delay)
{
	if(trigger == AnimationTrigger::None || !unitObject || removed || !IsActiveAndEnabled())
		return;
	// The lambda captures nothing and takes all it needs as parameters, because those are copied
	// into the coroutine while captures would die with the temporary lambda at the first wait.
	StartSequence([](UnitView* self, AnimationTrigger what, float wait) -> engine::Task<> {
		co_await engine::Wait(wait);
		// Tested again because the unit may have been removed during the wait.
		if(!self->unitObject || self->removed)
			co_return;
		self->unitObject->PlayAnimation(what);
		if(self->context && self->context->presented)
		{
			// Reported when the animation is due, also when UnitObject ignores the trigger because
			// the unit is dead.
			Presented animation{Presented::Kind::Animation, {}, self->unit, nullptr, nullptr};
			animation.trigger = what;
			self->context->presented(animation);
		}
	}(this, trigger, delay));
}

void UnitView::PlayCombatVfx(const std::string& vfx, bool mirrored)
{
	if(removed)
		return;
	// With every pooled object busy the effect is dropped, not queued.
	engine::Object* object = vfxPool.GetObject();
	if(!object)
		return;
	// "None" and an empty name hold their object for its time and show nothing.
	const VfxRecipe* recipe = VfxLibrary::Find(vfx);
	// The set accepts a name only once, so an unknown visual is logged the first time and stays
	// quiet after that. The tests before the insert keep the two silent names out of the set.
	if(!recipe && !vfx.empty() && vfx != "None" && warnedVfx.insert(vfx).second)
		engine::Log::Warning("No effect visual named " + vfx);
	object->SetActive(true);
	if(auto* player = object->GetComponent<CombatVfx>())
	{
		// Set on every play, since the pooled object may still have the ground anchor of its
		// previous effect.
		if(auto* rect = engine::RectTransform::Of(object))
			rect->anchorMin = rect->anchorMax = {0.5f, recipe && recipe->ground ? feetY : vfxAnchorY};
		player->PlayAnimation(recipe, context ? context->random : nullptr, mirrored);
	}
	if(recipe && context && context->presented)
		context->presented({Presented::Kind::Visual, vfx, unit, nullptr, nullptr});
	// The timer holds a handle and not the pointer, so an object destroyed in the meantime comes
	// back as null. The timers are not cancelled by later effects, so each object returns to the
	// pool after its own 1.6 s.
	engine::Handle<engine::Object> handle(object);
	Invoke("Vfx", vfxTime, [handle]() {
		if(engine::Object* pooled = handle.Get())
			pooled->SetActive(false);
	});
}

int UnitView::FreeVfx() const
{
	int free = 0;
	for(const auto& handle : vfxPool.objects)
		if(handle && !handle->ActiveSelf())
			++free;
	return free;
}

engine::Object* UnitView::MakeVfx(const std::string& name, int sprites)
{
	engine::RectTransform* rect = engine::RectTransform::Create(name, GetObject());
	rect->anchorMin = rect->anchorMax = {0.5f, vfxAnchorY};
	rect->GetObject()->AddComponent<engine::Canvas>(BattleLayers::effects);
	auto* player = rect->GetObject()->AddComponent<CombatVfx>();
	player->Build(context->contentFolder, boxScale, sprites);
	// Inactive is what FreeVfx counts as free, so a new object starts that way.
	rect->GetObject()->SetActive(false);
	return rect->GetObject();
}

void UnitView::MoveAndBack(engine::Vec2 destination, const CombatEffect& effect)
{
	// One dash at a time: a new one leaves from wherever the old one stood.
	dash.Stop();
	if(removed || !IsActiveAndEnabled())
		return;
	dash = StartSequence(Dash(destination, effect.moveDelay, effect.moveTime, effect.animationTime));
}

engine::Task<> UnitView::Dash(engine::Vec2 destination, float moveDelay, float moveTime, float stayTime)
{
	// A delay of 0.1, a move of 0.2 and a stay of 0.5 take 0.1 + 0.2 + 0.5 + 0.2 = 1 s in all. The
	// report goes out when the unit sets off, not when the dash is ordered.
	co_await engine::Wait(moveDelay);
	if(context && context->presented)
		context->presented({Presented::Kind::Dash, {}, unit, nullptr, nullptr});
	co_await MoveTo(destination, moveTime);
	co_await engine::Wait(stayTime);
	co_await MoveTo(home, moveTime);
}

engine::Task<> UnitView::MoveTo(engine::Vec2 destination, float time)
{
	// The start is read when the leg begins, so the way back leaves from the spot where the unit
	// really stands. With a time of 0.25 and frames of 0.1 s, t runs 0.4, 0.8, 1.2, and the cap
	// turns the last into an exact arrival.
	const engine::Vec2 start = Position();
	float t = 0.f;
	// A leg of no length, or a paused first frame, snaps instead of dividing by 0.
	while(t < 1.f)
	{
		t = time > 0.f ? t + GetEngine().GetTime().DeltaTime() / time : 1.f;
		const float k = std::min(t, 1.f);
		SetPosition({start.x + (destination.x - start.x) * k, start.y + (destination.y - start.y) * k});
		if(t < 1.f)
			co_await engine::NextFrame();
	}
}

void UnitView::WalkHome(float time)
{
	// Takes over the dash handle, so walking home ends a dash and a later dash ends the walk.
	dash.Stop();
	if(removed || !IsActiveAndEnabled())
		return;
	dash = StartSequence(MoveTo(home, time));
}

void UnitView::MoveHome(engine::Vec2 newHome, float time)
{
	// Home changes before the walk starts; otherwise Update would find the same difference in the
	// next frame and start the walk again.
	home = newHome;
	if(unitObject && !nextStepForced)
		unitObject->PlayAnimation(AnimationTrigger::Move01);
	// The mark counts for one step only, even when there is no body to animate.
	nextStepForced = false;
	WalkHome(time);
}

void UnitView::NextStepForced(bool forced)
{
	nextStepForced = forced;
}

void UnitView::Fade(float time)
{
	engine::Object* object = GetObject();
	// The unit leaves by sliding, with no change of opacity here: x goes to -400 for the player's
	// side and to 400 for everyone else.
	auto* tween = object->AddComponent<engine::Tween>(engine::TweenSettings::Move("escape", {0.f, 0.f},
		{unit && unit->playerSide == PlayerSide::Player ? -400.f : 400.f, 0.f}, time));
	tween->Restart();
}

const std::string& UnitView::StatusVisualName(StatusEffectType type) const
{
	// Static because the method returns a reference, which has to stay valid after the return.
	static const std::string none;
	if(context && context->statusVisual)
		if(const std::string* named = context->statusVisual(type))
			return *named;
	return none;
}

bool UnitView::StatusVisualShown(StatusEffectType type) const
{
	if(!unit || type == StatusEffectType::None)
		return false;
	// One tracker of the type is enough, so the visual stays until the last of several is gone.
	// Empty trackers and trackers without an effect are passed over.
	for(const auto& tracker : unit->persistentEffectTrackers)
		if(tracker && tracker->persistentEffect && tracker->persistentEffect->statusEffectType == type)
			return true;
	return false;
}

void UnitView::ShowCrit()
{
	if(!critIcon || removed)
		return;
	// The mark stays up until HideCrit is called; no timer takes it down.
	critIcon->SetActive(true);
	BattleWidgets::Restart(critIcon, "pop");
	if(AudioController::instance)
		AudioController::instance->PlayCrit();
}

void UnitView::HideCrit()
{
	if(critIcon)
		critIcon->SetActive(false);
}

void UnitView::InitializeManaUI()
{
	// All pips are hidden first, so a second call after a change of ability leaves none from the
	// old cost. A unit without a special ability ends here with no pips.
	for(engine::Image* icon : manaIcons)
		icon->GetObject()->Parent()->SetActive(false);
	manaColour.clear();
	if(!unit || !unit->SpecialAbility())
		return;
	// A cost above the number of pips shows them all: a cost of 5 lights 3.
	const int cost = std::min(unit->AbilityCost(), static_cast<int>(manaIcons.size()));
	const ManaType manaType = unit->SpecialAbility()->manaType;
	manaColour = manaType == ManaType::Red ? "red" : manaType == ManaType::Blue ? "blue" : "";
	for(int i = 0; i < cost; ++i)
	{
		const size_t pip = static_cast<size_t>(i);
		manaIcons[pip]->GetObject()->Parent()->SetActive(true);
		const std::filesystem::path glow = context->contentFolder / (manaColour.empty()
			? std::string("art/dice/gold_mana.svg") : "art/battle/mana_" + manaColour + "_highlighted.svg");
		if(manaGlows[pip]->Sprite() != glow)
			manaGlows[pip]->SetSprite(glow, 64, 64);
	}
	UpdateManaUI();
}

bool UnitView::ManaReady() const
{
	if(!unit)
		return false;
	// The context's answer goes first when it gives one; the unit's own flag is only the fallback.
	return context && context->abilityReady ? context->abilityReady(unit) : unit->abilityReady;
}

void UnitView::UpdateManaUI()
{
	if(!unit)
		return;
	const bool ready = ManaReady();
	const bool enemy = unit->playerSide != PlayerSide::Player;
	// A hero's crystals show while it can pay, an enemy's only when readied;
	// readied crystals are lit in their lit frames, with the glow behind.
	const bool payable = !enemy && context && context->canPay && context->canPay(unit);
	auto sprite = [this](const char* part, bool lit) {
		const std::string colour = manaColour.empty() ? std::string() : manaColour;
		if(std::string(part) == "frame")
			return context->contentFolder / (lit ? "art/battle/mana_frame_highlighted.svg"
				: "art/battle/mana_frame_disabled.svg");
		if(colour.empty())
			return context->contentFolder / "art/dice/gold_mana.svg";
		return context->contentFolder / ("art/battle/mana_" + colour + (lit ? ".svg" : "_disabled.svg"));
	};
	for(size_t i = 0; i < manaIcons.size(); ++i)
	{
		engine::Image* icon = manaIcons[i];
		// Switches the crystal image alone, so the empty frame stays visible. For red mana a
		// readied pip shows mana_red.svg and one that can only be paid for shows
		// mana_red_disabled.svg.
		icon->SetEnabled(ready || payable);
		const std::filesystem::path crystal = sprite("crystal", ready);
		if(icon->Sprite() != crystal)
			icon->SetSprite(crystal, 64, 64);
		if(auto* frame = icon->GetObject()->Parent()->GetComponent<engine::Image>())
		{
			const std::filesystem::path lit = sprite("frame", ready);
			if(frame->Sprite() != lit)
				frame->SetSprite(lit, 64, 64);
		}
		engine::Object* glow = manaGlows[i]->GetObject();
		// Acts only on a change, so repeated updates do not throw the pulse back to its start.
		// Hidden pips are set as well, which is why ManaGlowShown also checks the parent.
		if(glow->ActiveSelf() != ready)
		{
			glow->SetActive(ready);
			if(ready)
				if(auto* pulse = glow->GetComponent<engine::Tween>())
					pulse->Restart();
		}
	}
}

// Pips beyond the ability's cost are inactive and are skipped. The sprites and glows follow in
// UpdateManaUI, which asks ManaReady and not this argument.
void UnitView::ReadyAbility(bool ready)
{
	// The pips pop when the ability is readied and settle back when it is not.
	for(engine::Image* icon : manaIcons)
		if(engine::Object* pip = icon->GetObject()->Parent(); pip && pip->ActiveSelf())
			if(auto* tween = pip->GetComponent<engine::Tween>())
				ready ? tween->Restart() : tween->PlayBackwards();
	UpdateManaUI();
}

bool UnitView::ManaGlowShown() const
{
	for(size_t i = 0; i < manaGlows.size(); ++i)
		if(manaIcons[i]->GetObject()->Parent()->ActiveSelf() && manaGlows[i]->GetObject()->ActiveSelf())
			return true;
	return false;
}

void UnitView::Remove()
{
	// Set before the object is switched off, and not cleared again in this class. Timers and
	// presses that come later find it and stop.
	removed = true;
	combatStrings.clear();
	damageStrings.clear();
	GetObject()->SetActive(false);
}

void UnitView::Update()
{
	if(!unit || removed)
		return;
	// A status visual stays while the unit carries a lasting effect of its
	// type, and goes with the last one or with the unit.
	for(size_t type = 1; type < statusVisuals.size(); ++type)
	{
		// Death ends the visuals even if the unit's trackers are still in its list.
		const bool shown = unit->alive && StatusVisualShown(static_cast<StatusEffectType>(type));
		engine::Object* visual = statusVisuals[type];
		if(!visual && !shown)
			continue;
		if(!visual)
		{
			const std::string& name = StatusVisualName(static_cast<StatusEffectType>(type));
			const VfxRecipe* recipe = VfxLibrary::Find(name);
			// A type without a visual gets no object, and the lookup is made again in each frame
			// while the status lasts.
			if(!recipe)
				continue;
			visual = statusVisuals[type] = MakeVfx("Status" + std::to_string(type), statusSprites);
			if(auto* rect = engine::RectTransform::Of(visual))
				rect->anchorMin = rect->anchorMax = {0.5f, recipe->ground ? feetY : vfxAnchorY};
		}
		// Past this point only changes are handled, so a visual starts and is reported once for
		// each time the status appears.
		if(visual->ActiveSelf() == shown)
			continue;
		visual->SetActive(shown);
		if(!shown)
			continue;
		const std::string& name = StatusVisualName(static_cast<StatusEffectType>(type));
		if(auto* player = visual->GetComponent<CombatVfx>())
			player->PlayAnimation(VfxLibrary::Find(name), context ? context->random : nullptr, false);
		if(context && context->presented)
			context->presented({Presented::Kind::Visual, name, unit, nullptr, nullptr});
	}
	if(!context || !context->homeOf)
		return;
	// The space the unit is heading for comes before the one it is on, so the view sets off at the
	// start of a step.
	const GridSpace* space = unit->nextGridSpace ? unit->nextGridSpace : unit->gridSpace;
	if(!space)
		return;
	const engine::Vec2 wanted = context->homeOf(space);
	// Comparing floats exactly works because home is a copy of an earlier answer; homeOf has to
	// give the same point for the same space, or the walk would restart every frame.
	if(wanted.x != home.x || wanted.y != home.y)
		MoveHome(wanted, 0.25f);
}

void UnitView::OnDisable()
{
	// Only the running marks are lowered; texts still waiting in the queues are kept, and Remove
	// is what clears them.
	triggeringCombatStrings = false;
	triggeringDamageStrings = false;
}

engine::RectTransform* UnitView::MakeBar(const char* name, const char* sprite, engine::RectTransform* parent)
{
	engine::RectTransform* rect = engine::RectTransform::Create(name, parent->GetObject());
	auto* image = rect->GetObject()->AddComponent<engine::Image>();
	image->SetSprite(context->contentFolder / sprite);
	// Slicing keeps the 12 unit borders at their size while the middle stretches, so the ends of a
	// bar are not distorted as its width changes.
	image->type = engine::Image::Type::Sliced;
	image->borders = {12.f, 12.f, 12.f, 12.f};
	image->raycastTarget = false;
	return rect;
}

void UnitView::SetPosition(engine::Vec2 point)
{
	if(engine::RectTransform* rect = engine::RectTransform::Of(GetObject()))
		rect->anchoredPosition = point;
}

engine::Vec2 UnitView::Position() const
{
	engine::RectTransform* rect = engine::RectTransform::Of(GetObject());
	// Without a rectangle the unit counts as standing at home.
	return rect ? rect->anchoredPosition : home;
}
