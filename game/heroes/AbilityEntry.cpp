/*
 * Draws one ability as a tappable row and reports taps on it. Each Initialize overload records who
 * owns the ability, a unit controller, a stage tracker or neither, and passes the matching unit
 * instance to Show, which does all the drawing. SelectAbility later uses the recorded owner to
 * choose which event to raise. Rows can be given a new ability at any time, so Show also has to
 * undo what the previous one left visible.
 */
#include "game/heroes/AbilityEntry.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/UnitController.h"
#include "game/model/Ability.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/ManaIcon.h"
#include "game/ui/UIBuilder.h"

#include <string>

namespace {
	constexpr float rowHeight = 110.f;
	constexpr int iconPixels = 128;
	constexpr float badgeSide = 46.f;
	// Three badges and the two gaps of 8 between them: 3 * 46 + 16 = 154.
	constexpr float badgeRowWidth = 3.f * badgeSide + 16.f;
	constexpr engine::Color greyed = {0.45f, 0.45f, 0.45f, 1.f};
	constexpr engine::Color normal = {1.f, 1.f, 1.f, 1.f};

	void SetShown(const engine::Handle<engine::Object>& object, bool shown)
	{
		// Acts only on a real change of state, and an empty handle is ignored.
		if(engine::Object* target = object.Get(); target && target->ActiveSelf() != shown)
			target->SetActive(shown);
	}

	int CriticalUnlockLevel()
	{
		const GameController* game = GameController::instance.Get();
		// Without a game or its globals the level is 0, so no unit of level 0 or higher counts as
		// locked.
		return game && game->globals ? game->globals->criticalAbilityUnlockLevel : 0;
	}
}



void AbilityEntry::Initialize(const Ability* newAbility, const UnitInstance* unitInstance)
{
	// Both owners are cleared, or a reused row would still report taps for its earlier unit.
	unitController = nullptr;
	stageUnitTracker = nullptr;
	Show(newAbility, unitInstance);
}



void AbilityEntry::Initialize(const Ability* newAbility, UnitController* newUnitController)
{
	unitController = newUnitController;
	stageUnitTracker = nullptr;
	// The instance is only read while Show runs and is not stored; a missing controller gives
	// null, which Show accepts.
	Show(newAbility, unitController ? unitController->unitInstance.get() : nullptr);
}



void AbilityEntry::Initialize(const Ability* newAbility, StageUnitTracker* newStageUnitTracker)
{
	unitController = nullptr;
	stageUnitTracker = newStageUnitTracker;
	Show(newAbility, stageUnitTracker ? stageUnitTracker->unitInstance.get() : nullptr);
}



void AbilityEntry::SelectAbility()
{
	if(!ability)
		return;
	// At most one owner is set, because each Initialize overload clears the other.
	if(unitController)
		EventManager::SelectUnitAbility(unitController, ability);
	else if(stageUnitTracker)
		EventManager::SelectStageUnitAbility(stageUnitTracker, ability);
	else
		EventManager::SelectAbility(ability);
}



// The result is indexed by badge slot, not by count: cost 1 lights the middle slot, cost 2 the
// separate pair 3 and 4, and cost 3 slots 0 to 2. Other costs light none.
std::array<bool, AbilityEntry::manaSlots> AbilityEntry::ManaSlotsFor(int cost)
{
	switch(cost) {
		case 1:
			return {false, true, false, false, false};
		case 2:
			return {false, false, false, true, true};
		case 3:
			return {true, true, true, false, false};
		default:
			return {};
	}
}



void AbilityEntry::Show(const Ability* newAbility, const UnitInstance* unitInstance)
{
	ability = newAbility;
	// With no ability the row keeps its old picture and text, but SelectAbility now ignores taps.
	if(!ability)
		return;
	engine::Image* icon = abilityIcon.Get();
	if(icon && !ability->abilityIcon.sprite.empty()) {
		icon->SetSprite(ability->abilityIcon.sprite, iconPixels, iconPixels);
		// Removes the dimming a locked ability may have left on the icon.
		icon->color = normal;
	}
	if(LocaleObject* name = abilityName.Get())
		name->UpdateText(ability->abilityName);

	if(ability->abilityType == AbilityType::SpecialAbility) {
		SetShown(lockedView, false);
		SetShown(manaIconsTransform, true);
		// Every other cost shows no badge, rather than whatever the row's
		// previous ability left lit.
		const std::array<bool, manaSlots> lit = ManaSlotsFor(ability->cost);
		for(size_t i = 0; i < manaIcons.size(); ++i) {
			ManaIcon* badge = manaIcons[i].Get();
			if(!badge)
				continue;
			badge->GetObject()->SetActive(lit[i]);
			if(lit[i])
				badge->Initialize(ability->manaType);
		}
		return;
	}
	SetShown(manaIconsTransform, false);
	const int unlockLevel = CriticalUnlockLevel();
	// Only critical abilities lock, and only for a known unit. The comparison is strict: with an
	// unlock level of 20, a unit at 19 is locked and one at 20 is not.
	if(ability->abilityType == AbilityType::CriticalAbility && unitInstance && unitInstance->level < unlockLevel) {
		// A greyed picture of its own, or the icon drawn dimmed.
		if(icon) {
			const std::string& disabled = ability->abilityIcon.disabledSprite;
			if(!disabled.empty())
				icon->SetSprite(disabled, iconPixels, iconPixels);
			// A picture made for the locked state is drawn in full colour; only the ordinary icon
			// is dimmed.
			icon->color = disabled.empty() ? greyed : normal;
		}
		SetShown(lockedView, true);
		if(LocaleObject* text = unlocksAtText.Get())
			text->UpdateText(TextHandler::UpdateStringSingleInt(LocaleObject::CurrentLanguage(), text->locale,
				unlockLevel).value_or(std::string()));
		return;
	}
	// Reached by unlocked critical abilities and by the types not handled above; hides a lock left
	// from an earlier ability.
	SetShown(lockedView, false);
}



engine::Object* AbilityEntry::Build(engine::Object* parent, float width)
{
	engine::RectTransform* root = UIBuilder::Rect("AbilityEntry", parent, {width, rowHeight});
	auto* entry = root->GetObject()->AddComponent<AbilityEntry>();
	engine::Image* back = UIBuilder::Frame(root, UIBuilder::listRow, 24.f);
	const float iconSide = rowHeight - 16.f;
	engine::RectTransform* icon = UIBuilder::Rect("Icon", root->GetObject(), {iconSide, iconSide}, {0.f, 0.5f},
		{12.f, 0.f});
	entry->abilityIcon = UIBuilder::Picture(icon, "");
	entry->abilityIcon->raycastTarget = false;

	// The lock over the icon, with the level that opens it along its foot.
	engine::RectTransform* locked = UIBuilder::Fill("Locked", icon->GetObject());
	UIBuilder::Picture(UIBuilder::Rect("Lock", locked->GetObject(), {iconSide * 0.5f, iconSide * 0.5f}, {0.5f, 0.f},
		{0.f, 6.f}), "art/ui/lock.svg")->raycastTarget = false;
	engine::RectTransform* level = UIBuilder::Rect("UnlocksAt", locked->GetObject(), {iconSide + 24.f, 40.f},
		{0.5f, 1.f}, {0.f, 4.f});
	UIBuilder::Frame(level, "art/ui/currency_chip.svg", 16.f)->raycastTarget = false;
	entry->unlocksAtText = UIBuilder::Label("Text", level->GetObject(),
		UIBuilder::FindText("widget.ability.unlocks_at"), 26.f, UIBuilder::lightText);
	entry->lockedView = locked->GetObject();
	// The lock and the badges start hidden, and Show turns on what the ability needs.
	locked->GetObject()->SetActive(false);

	const float textLeft = rowHeight + 20.f;
	// The name gets what the icon and badges leave over: for a width of 800, 800 - 130 - 154 - 30
	// = 486.
	engine::RectTransform* name = UIBuilder::Rect("Name", root->GetObject(),
		{width - textLeft - badgeRowWidth - 30.f, rowHeight}, {0.f, 0.5f}, {textLeft, 0.f});
	entry->abilityName = UIBuilder::Label("Text", name->GetObject(), nullptr, 42.f, UIBuilder::darkText,
		engine::Alignment::Left);

	// The mana badges at the right: slots 0 to 2 in a row, 1 alone in the
	// middle, 3 and 4 as a centred pair.
	engine::RectTransform* badges = UIBuilder::Rect("ManaIcons", root->GetObject(), {badgeRowWidth, badgeSide},
		{1.f, 0.5f}, {-16.f, 0.f});
	const float step = badgeSide + 8.f;
	// With a step of 54 the row sits at -54, 0 and 54 and the pair at -27 and 27. The order must
	// match the slot numbers in ManaSlotsFor.
	const float slotX[manaSlots] = {-step, 0.f, step, -step / 2.f, step / 2.f};
	for(int i = 0; i < manaSlots; ++i) {
		ManaIcon* badge = ManaIcon::Build(badges->GetObject(), badgeSide, {0.5f, 0.5f}, {slotX[i], 0.f});
		badge->GetObject()->SetActive(false);
		entry->manaIcons[static_cast<size_t>(i)] = badge;
	}
	entry->manaIconsTransform = badges->GetObject();
	badges->GetObject()->SetActive(false);

	auto* button = root->GetObject()->AddComponent<engine::Button>();
	button->SetTargetGraphic(back);
	// The listener reads the ability and owner at the moment of the tap, so it need not be added
	// again when the row is reused.
	button->AddListener([entry]() { entry->SelectAbility(); });
	return root->GetObject();
}
