/*
 * Shows one dice set and tells a tap from a hold. OnPress starts a timer that Update advances;
 * whichever comes first, the hold time or the release, clears entryPressed and so decides what the
 * press does. Initialize draws the state from the controller's owned and equipped sets, and the
 * equip event runs it again with the stored set. Build makes the widgets, with the lock and the
 * check mark hidden until Initialize is called.
 */
#include "game/ui/CombatDiceEntry.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/model/CombatDie.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Levels.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

namespace {
	constexpr engine::Color greyed = {0.5f, 0.5f, 0.5f, 1.f};
	constexpr engine::Color normal = {1.f, 1.f, 1.f, 1.f};

	// Accepts a null object, and leaves SetActive alone when the state already fits, since
	// Initialize runs again on each equip event.
	void Show(engine::Object* object, bool shown)
	{
		if(object && object->ActiveSelf() != shown)
			object->SetActive(shown);
	}
}



// Looks for the same pointer in the controller's list, so a copy of a set would not count. No set
// or no controller means not owned.
bool CombatDiceEntry::Owned(const CombatDie* combatDie)
{
	const GameController* game = GameController::instance.Get();
	return combatDie && game && std::find(game->combatDice.begin(), game->combatDice.end(), combatDie)
		!= game->combatDice.end();
}



bool CombatDiceEntry::Equipped(const CombatDie* combatDie)
{
	const GameController* game = GameController::instance.Get();
	return combatDie && game && game->CurrentCombatDie() == combatDie;
}



void CombatDiceEntry::OnEnable()
{
	subscriptions += EventManager::OnCombatDiceEquipped.Subscribe(this, &CombatDiceEntry::UpdateUI);
}



void CombatDiceEntry::OnDisable()
{
	subscriptions.DisconnectAll();
	// A press cut short by hiding the entry is forgotten; otherwise the timer would go on counting
	// when the entry is shown again.
	entryPressed = false;
	pressedDuration = 0.f;
}



void CombatDiceEntry::Update()
{
	if(!entryPressed)
		return;
	pressedDuration += GetEngine().GetTime().DeltaTime();
	// With frames of 0.2 seconds the sum goes 0.2, 0.4, 0.6, so the third frame opens the tooltip.
	// The flag is cleared before that, which makes the later release do nothing.
	if(pressedDuration >= holdTime) {
		pressedDuration = 0.f;
		entryPressed = false;
		SelectCombatDie();
	}
}



void CombatDiceEntry::Initialize(const CombatDie* newCombatDie)
{
	if(!newCombatDie)
		return;
	combatDie = newCombatDie;
	engine::Image* picture = icon.Get();
	if(picture)
		picture->SetSprite(combatDie->icon.sprite);
	// An owned set never shows the lock, whatever VIP level it names, so this branch hides both
	// lock parts and returns before the lock is considered.
	if(Owned(combatDie)) {
		Show(lockedBg.Get(), false);
		if(LocaleObject* text = lockedText.Get())
			Show(text->GetObject(), false);
		const bool equipped = Equipped(combatDie);
		Show(checkIcon.Get(), equipped);
		if(picture)
			picture->color = equipped ? greyed : normal;
		return;
	}
	// The entry may have shown the equipped set before, so the check mark and the grey tint are
	// both undone here.
	Show(checkIcon.Get(), false);
	if(picture)
		picture->color = normal;
	// A set no VIP level grants shows no lock: it comes some other way. The
	// entry is reused, so a lock of an earlier set is taken down.
	const bool granted = combatDie->vipLevel != nullptr;
	Show(lockedBg.Get(), granted);
	if(LocaleObject* text = lockedText.Get()) {
		Show(text->GetObject(), granted);
		if(granted)
			text->UpdateText(TextHandler::UpdateSingleString(LocaleObject::CurrentLanguage(), text->locale,
				combatDie->vipLevel->vipName).value_or(std::string()));
	}
}



// Draws the stored set again; before the first Initialize that is null, and nothing changes.
void CombatDiceEntry::UpdateUI()
{
	Initialize(combatDie);
}



void CombatDiceEntry::OnPress()
{
	entryPressed = true;
}



void CombatDiceEntry::OnRelease()
{
	// A press that already opened the tooltip does nothing more.
	if(entryPressed) {
		entryPressed = false;
		if(Owned(combatDie))
			EquipCombatDie();
		else
			SelectCombatDie();
	}
	pressedDuration = 0.f;
}



// Checks ownership itself, so it can be called without OnRelease having done so.
void CombatDiceEntry::EquipCombatDie()
{
	GameController* game = GameController::instance.Get();
	if(game && Owned(combatDie))
		game->SetCurrentCombatDie(combatDie);
}



void CombatDiceEntry::SelectCombatDie()
{
	if(combatDie)
		EventManager::SelectCombatDice(combatDie);
}



// Sizes follow the side, so one builder serves entries of any scale: a side of 200 gives a lock
// picture of 80 and a check mark of 76.
CombatDiceEntry* CombatDiceEntry::Build(engine::Object* parent, float side)
{
	engine::RectTransform* root = UIBuilder::Rect("CombatDiceEntry", parent, {side, side});
	engine::Object* object = root->GetObject();
	auto* entry = object->AddComponent<CombatDiceEntry>();
	UIBuilder::Frame(root, UIBuilder::panel, side * 0.2f);
	entry->icon = UIBuilder::Picture(UIBuilder::Fill("Icon", object, side * 0.1f), "");
	// The pictures laid over the frame take no raycasts, so that they do not catch the press meant
	// for the entry.
	entry->icon->raycastTarget = false;
	engine::RectTransform* lock = UIBuilder::Fill("LockedBg", object);
	UIBuilder::Plain(lock, {0.05f, 0.03f, 0.08f, 0.6f})->raycastTarget = false;
	UIBuilder::Picture(UIBuilder::Rect("Lock", lock->GetObject(), {side * 0.4f, side * 0.4f}, {0.5f, 0.f},
		{0.f, side * 0.1f}), "art/ui/lock.svg")->raycastTarget = false;
	entry->lockedBg = lock->GetObject();
	lock->GetObject()->SetActive(false);
	engine::RectTransform* lockText = UIBuilder::Rect("LockedText", object, {side * 0.92f, side * 0.34f}, {0.5f, 1.f},
		{0.f, -side * 0.06f});
	entry->lockedText = UIBuilder::Label("Text", lockText->GetObject(), UIBuilder::FindText("dice.vip_lock"),
		side * 0.2f, UIBuilder::goldText);
	entry->lockedText->text->wrap = false;
	entry->lockedText->text->autoSize = true;
	entry->lockedText->text->maxSize = side * 0.2f;
	// The smallest size is fixed while the largest is a fifth of the side, so a side under 70
	// would put the largest below the smallest.
	entry->lockedText->text->minSize = 14.f;
	entry->lockedText->GetObject()->SetActive(false);
	engine::RectTransform* check = UIBuilder::Rect("CheckIcon", object, {side * 0.38f, side * 0.38f}, {1.f, 0.f},
		{-side * 0.04f, side * 0.04f});
	UIBuilder::Picture(check, UIBuilder::check)->raycastTarget = false;
	entry->checkIcon = check->GetObject();
	check->GetObject()->SetActive(false);

	// The handlers capture the bare entry pointer; the pointer handler sits on the same object as
	// the entry it calls.
	auto* press = object->AddComponent<engine::PointerHandler>();
	press->onPress.Subscribe([entry](const engine::PointerEventData&) { entry->OnPress(); }).Release();
	press->onRelease.Subscribe([entry](const engine::PointerEventData&) { entry->OnRelease(); }).Release();
	return entry;
}
