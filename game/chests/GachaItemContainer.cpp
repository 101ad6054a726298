/*
 * Plays the reveal of one reward, from a closed container through its burst to the item entry.
 * Build makes the parts and their tweens once, and Initialize puts them back to the closed state
 * for each new reward, so a container can be used again. A tap reaches OpenContainer, which starts
 * the DisplayReward sequence; after a short wait this swaps the container for the entry and raises
 * an event. Two flags mark the stage: both false while closed, revealing during the wait, opened
 * afterwards. Tweens are addressed by id and object, so the ids used in Build and in the other
 * methods must match.
 */
#include "game/chests/GachaItemContainer.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/items/ItemEntry.h"
#include "game/model/EventManager.h"
#include "game/model/Item.h"
#include "game/model/ItemRecords.h"
#include "game/model/Rarity.h"
#include "game/services/AudioController.h"
#include "game/ui/UIBuilder.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {
	constexpr float containerSide = 230.f;
	constexpr float entrySide = 190.f;
	constexpr float pieceSide = 150.f;
	// How far the pieces fly, in canvas units.
	constexpr float burstReach = 170.f;

	void Show(const engine::Handle<engine::Object>& object, bool shown)
	{
		if(engine::Object* target = object.Get(); target && target->ActiveSelf() != shown)
			target->SetActive(shown);
	}

	void SetSprite(const engine::Handle<engine::Image>& image, const std::string& sprite)
	{
		if(engine::Image* target = image.Get())
			target->SetSprite(sprite);
	}

	// Takes the tween system's method as a pointer, so playing, rewinding and restarting share one
	// check for a missing system or object.
	void Tweens(const char* id, const engine::Handle<engine::Object>& within, void (engine::TweenSystem::*act)(
		std::string_view, engine::Object*))
	{
		engine::TweenSystem* tweens = engine::TweenSystem::Current();
		if(tweens && within)
			(tweens->*act)(id, within.Get());
	}

	// The directions the three pieces leave in before the burst is turned:
	// up-left, up-right and down.
	constexpr engine::Vec2 pieceDirections[] = {{-0.75f, -0.66f}, {0.75f, -0.66f}, {0.f, 1.f}};

	// The bursts' own stream, shared by every container: what is shown
	// never changes what is drawn.
	engine::Random& BurstRandom()
	{
		// Made on first use with a fixed seed, so the series of angles is the same in every run,
		// while each call still moves on to the next one.
		static engine::SeededRandom random(0x5eedc0de);
		return random;
	}
}



void GachaItemContainer::Initialize(const Reward& newReward, const ItemContainer* itemContainer)
{
	reward = newReward;
	fragmentRotation = BurstRandom().Range(0, 360);
	engine::Log::Info("RandomRotation = " + std::to_string(fragmentRotation));
	// Has to follow the draw of the angle, which it reads, and come before the burst plays, as it
	// writes the targets of the pieces' tweens.
	AimFragments();
	opened = false;
	revealing = false;
	// Ends a reveal still waiting for the previous reward. Left running, it would open the new one
	// untapped and raise the event for it.
	StopAllSequences();
	if(ItemEntry* entry = itemEntry.Get())
		entry->GetObject()->SetActive(false);
	Show(fragmentObject, false);
	Show(containerObject, true);
	// The entrance begins again from a fifth of the full size, even on a container that has played
	// it before.
	Tweens("start", tweenAnimation, &engine::TweenSystem::Rewind);
	Tweens("start", tweenAnimation, &engine::TweenSystem::Play);
	// Undoes the last burst: the glow goes back to transparent and the pieces return to the
	// middle, opaque again.
	Tweens("openreward", highlightedAnimation, &engine::TweenSystem::Rewind);
	Tweens("openreward", fragmentAnimation, &engine::TweenSystem::Rewind);
	Tweens("bob", bobAnimation, &engine::TweenSystem::Restart);
	if(itemContainer) {
		SetSprite(containerBase, itemContainer->icon.sprite);
		SetSprite(containerGlow, itemContainer->icon.highlightedSprite);
		SetSprite(backGlow, itemContainer->glow);
		SetSprite(topLeftFragment, itemContainer->topLeftFragment);
		SetSprite(topRightFragment, itemContainer->topRightFragment);
		SetSprite(bottomFragment, itemContainer->bottomFragment);
	}
	// Filled while still hidden, so the entry already holds the reward when the sequence shows it.
	if(ItemEntry* entry = itemEntry.Get())
		entry->Initialize(reward);
}



void GachaItemContainer::OpenContainer()
{
	// A container opens once, however often it is tapped while it bursts.
	if(opened || revealing)
		return;
	// Set before the sequence starts, so a second tap during the wait is turned away by the test
	// above.
	revealing = true;
	StartSequence(DisplayReward());
}



bool GachaItemContainer::Opened() const
{
	// Stays false during the burst and turns true only when the reward shows, not at the tap.
	return opened;
}



engine::Task<> GachaItemContainer::DisplayReward()
{
	Show(fragmentObject, true);
	Tweens("openreward", highlightedAnimation, &engine::TweenSystem::Play);
	Tweens("openreward", tweenAnimation, &engine::TweenSystem::Play);
	Tweens("openreward", fragmentAnimation, &engine::TweenSystem::Play);
	if(AudioController::instance)
		AudioController::instance->PlaySound(itemContainerSFX);
	// The pieces fly for 0.5 seconds but the wait is 0.18, so they are still flying and fading for
	// about 0.32 seconds after the entry appears.
	co_await engine::Wait(revealDelay);

	if(ItemEntry* entry = itemEntry.Get())
		entry->GetObject()->SetActive(true);
	Show(containerObject, false);
	// Both flags change before the event is raised, so a listener that asks Opened() already gets
	// true for this container.
	opened = true;
	revealing = false;
	const Rarity* rarity = reward.item ? reward.item->rarity : nullptr;
	// The comparison is strict: level 4 stays silent and level 5 plays the sound. A reward without
	// an item has no rarity here and is silent too.
	if(rarity && rarity->rarityLevel > legendaryLevel && AudioController::instance)
		AudioController::instance->PlaySound(legendarySfx);
	EventManager::OpenGachaContainer();
}



void GachaItemContainer::AimFragments()
{
	const float angle = static_cast<float>(fragmentRotation) * std::numbers::pi_v<float> / 180.f;
	const float cosine = std::cos(angle);
	const float sine = std::sin(angle);
	// Same order as pieceDirections, since one index is used for both.
	const engine::Handle<engine::Image>* pieces[] = {&topLeftFragment, &topRightFragment, &bottomFragment};
	for(size_t i = 0; i < std::size(pieces); ++i) {
		engine::Image* piece = pieces[i]->Get();
		if(!piece)
			continue;
		const engine::Vec2 direction = pieceDirections[i];
		// A plain rotation. At 90 degrees the bottom piece's {0, 1} becomes {-1, 0}, so it flies
		// 170 units to the left instead of down. The three directions are about one unit long, so
		// the pieces travel nearly equally far.
		const engine::Vec2 turned = {direction.x * cosine - direction.y * sine,
			direction.x * sine + direction.y * cosine};
		// Each piece carries a move and a fade; only the target of the move is rewritten, and the
		// fade stays as built.
		for(const auto& component : piece->GetObject()->Components())
			if(auto* tween = dynamic_cast<engine::Tween*>(component.get());
					tween && tween->settings.kind == engine::TweenKind::Move)
				tween->settings.to = engine::TweenValue::Of(engine::Vec2{turned.x * burstReach, turned.y * burstReach});
	}
}



GachaItemContainer* GachaItemContainer::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("GachaItemContainer", parent, {width, height});
	engine::Object* object = root->GetObject();
	auto* container = object->AddComponent<GachaItemContainer>();
	// The root carries both the entrance and the punch of the opening. Their ids differ, so each
	// can be played without the other.
	container->tweenAnimation = object;
	object->AddComponent<engine::Tween>(
		engine::TweenSettings::Scale("start", {0.2f, 0.2f}, {1.f, 1.f}, 0.3f).WithEase(engine::Ease::OutBack));
	object->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("openreward", {0.15f, 0.15f}, 0.3f));

	engine::RectTransform* glow = UIBuilder::Rect("BackGlow", object, {width, width}, {0.5f, 0.f}, {0.f, 0.f});
	container->backGlow = UIBuilder::Picture(glow, "");
	container->backGlow->raycastTarget = false;

	// The closed container, bobbing, tapped to open.
	engine::RectTransform* closed = UIBuilder::Rect("ContainerObject", object, {containerSide, containerSide},
		{0.5f, 0.f}, {0.f, (width - containerSide) * 0.5f});
	container->containerObject = closed->GetObject();
	container->bobAnimation = closed->GetObject();
	closed->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Move("bob", {0.f, 0.f}, {0.f, -14.f}, 0.9f)
		.WithEase(engine::Ease::InOutQuad).WithLoop(engine::TweenLoop::PingPong));
	container->containerBase = UIBuilder::Picture(UIBuilder::Fill("ContainerBase", closed->GetObject()), "");
	engine::RectTransform* lit = UIBuilder::Fill("ContainerGlow", closed->GetObject());
	container->containerGlow = UIBuilder::Picture(lit, "");
	container->containerGlow->raycastTarget = false;
	container->containerGlow->color.a = 0.f;
	// Lasts exactly as long as the wait in DisplayReward, so the glow is at its brightest when the
	// container is swapped for the reward.
	lit->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("openreward", 0.f, 1.f,
		revealDelay));
	container->highlightedAnimation = lit->GetObject();
	auto* button = closed->GetObject()->AddComponent<engine::Button>();
	// The base picture is the button's graphic; the glow over it ignores taps so that they get
	// through.
	button->SetTargetGraphic(container->containerBase.Get());
	button->AddListener([container]() { container->OpenContainer(); });

	// The three pieces it bursts into, flying out and fading.
	engine::RectTransform* burst = UIBuilder::Rect("FragmentObject", object, {containerSide, containerSide},
		{0.5f, 0.f}, {0.f, (width - containerSide) * 0.5f});
	container->fragmentObject = burst->GetObject();
	container->fragmentAnimation = burst->GetObject();
	auto piece = [burst](const char* name) {
		engine::RectTransform* rect = UIBuilder::Rect(name, burst->GetObject(), {pieceSide, pieceSide});
		engine::Image* image = UIBuilder::Picture(rect, "");
		image->raycastTarget = false;
		// The zero target is filled in by AimFragments for every reward; until then a piece would
		// fade on the spot.
		rect->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Move("openreward", {0.f, 0.f},
			{0.f, 0.f}, 0.5f).WithEase(engine::Ease::OutQuad));
		rect->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("openreward", 1.f, 0.f, 0.5f));
		return image;
	};
	container->topLeftFragment = piece("TopLeftFragment");
	container->topRightFragment = piece("TopRightFragment");
	container->bottomFragment = piece("BottomFragment");
	burst->GetObject()->SetActive(false);

	// The reward, shown once the container is open.
	ItemEntry::Parts parts;
	ItemEntry* entry = ItemEntry::Build(object, entrySide, parts);
	if(auto* rect = engine::RectTransform::Of(entry->GetObject())) {
		rect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
		// Half the width is 150, the height of the closed container's middle, so the reward
		// appears where the container was.
		rect->anchoredPosition = {0.f, width * 0.5f};
	}
	container->itemEntry = entry;
	entry->GetObject()->SetActive(false);

	// Hidden until the screen activates it for an opening.
	object->SetActive(false);
	return container;
}
