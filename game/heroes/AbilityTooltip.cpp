/*
 * Builds the tooltip's tree and fills it for one ability. The three Initialize overloads with
 * arguments differ in where the description's numbers come from: each stores the ability, writes
 * the description, then calls the argumentless Initialize, which reads the stored ability for the
 * name, icon, mark and status. Build has to come first, because it creates the labels and pictures
 * and hands them to the tooltip's handles. The fills test those handles and skip a part that is
 * gone. Since the same objects are refilled, a part that does not apply is hidden explicitly, or
 * the last ability's would stay in view.
 */
#include "game/heroes/AbilityTooltip.h"

#include "engine/core/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/combat/EnemyController.h"
#include "game/combat/UnitController.h"
#include "game/model/Ability.h"
#include "game/model/CombatEffect.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/ManaIcon.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

namespace {
	constexpr float width = 800.f;
	// The 100 units left over from the tooltip's width are the margin around its content.
	constexpr float innerWidth = 700.f;
	constexpr int iconPixels = 160;

	void SetShown(const engine::Handle<engine::Object>& part, bool shown)
	{
		if(engine::Object* object = part.Get())
			object->SetActive(shown);
	}

	// Takes the optional as TextHandler returns it: with no text the label keeps what it had
	// instead of being blanked.
	void Describe(const engine::Handle<LocaleObject>& text, const std::optional<std::string>& description)
	{
		if(LocaleObject* label = text.Get(); label && description)
			label->UpdateText(*description);
	}

	// One pooled mana badge: a frame with the mana picture inside it. The pictures are set as
	// fields here, before ManaIcon::Initialize is called with the ability's mana type during a
	// fill.
	engine::Object* BuildBadge(engine::Object* parent)
	{
		engine::RectTransform* rect = UIBuilder::Rect("ManaIcon", parent, {72.f, 72.f});
		auto* badge = rect->GetObject()->AddComponent<ManaIcon>();
		badge->manaBg = UIBuilder::Picture(rect, "art/battle/mana_frame.svg");
		// Neither picture of the badge is a raycast target, so the badge does not take taps
		// itself.
		badge->manaBg->raycastTarget = false;
		engine::Image* icon = UIBuilder::Picture(UIBuilder::Fill("Icon", rect->GetObject(), 10.f), "");
		icon->raycastTarget = false;
		badge->manaIcon = icon;
		badge->blueMana = "art/battle/mana_blue.svg";
		badge->redMana = "art/battle/mana_red.svg";
		badge->redBlueMana = "art/battle/mana_blue_highlighted.svg";
		badge->purpleMana = "art/battle/mana_red_highlighted.svg";
		// All three backgrounds are the same frame, so the mana types differ by the inner picture
		// alone.
		badge->blueBg = badge->redBg = badge->redBlueBg = "art/battle/mana_frame.svg";
		return rect->GetObject();
	}
}



// The owned-hero variant. It needs the game controller's globals to work out the numbers; without
// them, or without a unit, the description is skipped but the rest of the tooltip is still filled.
void AbilityTooltip::Initialize(const Ability* newAbility, const UnitInstance* unitInstance)
{
	ability = newAbility;
	if(!ability)
		return;
	const GameController* controller = GameController::instance.Get();
	if(ability->abilityDescription && unitInstance && controller && controller->globals)
		Describe(abilityDescText, TextHandler::UpdateAbilityDesc(LocaleObject::CurrentLanguage(), *unitInstance,
			*ability, *controller->globals));
	Initialize();
}



// The stage-hero variant works like the owned-hero one, but also hands over the running stage
// attempt. That argument is a plain pointer borrowed from the controller and is null when no
// attempt is held.
void AbilityTooltip::Initialize(const Ability* newAbility, const StageUnitTracker* stageUnitTracker)
{
	ability = newAbility;
	if(!ability)
		return;
	const GameController* controller = GameController::instance.Get();
	if(ability->abilityDescription && stageUnitTracker && controller && controller->globals)
		Describe(abilityDescText, TextHandler::UpdateAbilityDesc(LocaleObject::CurrentLanguage(), *stageUnitTracker,
			*ability, *controller->globals, controller->stageAttempt.get()));
	Initialize();
}



// The battle variant takes its numbers from the unit's controller, so unlike the other two it does
// not need the game controller.
void AbilityTooltip::Initialize(const Ability* newAbility, UnitController* unitController)
{
	ability = newAbility;
	if(!ability)
		return;
	if(ability->abilityDescription && unitController) {
		// An enemy's numbers are its battle's, multiplier included.
		const auto* enemies = dynamic_cast<const EnemyController*>(unitController->teamController);
		// A team that is not an EnemyController gives a null cast, and so a multiplier of 1, which
		// leaves a hero's numbers unscaled.
		Describe(abilityDescText, TextHandler::UpdateAbilityDesc(LocaleObject::CurrentLanguage(), *unitController,
			*ability, enemies ? enemies->EnemyStatMultiplier() : 1.f));
	}
	Initialize();
}



// Runs after the ability is stored and depends on nothing else the overloads were given. The
// description is not touched here.
void AbilityTooltip::Initialize()
{
	// Badges handed out for the previous ability go back to the pool first; otherwise a later
	// special ability would run out of them.
	manaIcons.ResetObjects();
	if(!ability)
		return;
	if(LocaleObject* name = abilityName.Get(); name && ability->abilityName)
		name->UpdateText(ability->abilityName);
	if(engine::Image* icon = abilityIcon.Get(); icon && !ability->abilityIcon.sprite.empty())
		icon->SetSprite(ability->abilityIcon.sprite, iconPixels, iconPixels);

	const AbilityType type = ability->abilityType;
	// The three marks share one place, so exactly one is shown. Passive is the fallback: a type
	// that is neither special nor critical gets the passive text.
	SetShown(passiveText, type != AbilityType::SpecialAbility && type != AbilityType::CriticalAbility);
	SetShown(manaIconsTransform, type == AbilityType::SpecialAbility);
	SetShown(critIcon, type == AbilityType::CriticalAbility);
	// The loop is capped at manaBadges: a cost of 2 shows two badges, a cost of 5 shows three, and
	// a cost of 0 shows none.
	if(type == AbilityType::SpecialAbility)
		for(int i = 0; i < std::min(ability->cost, manaBadges); ++i) {
			engine::Object* badge = manaIcons.GetObject();
			if(!badge)
				break;
			badge->SetActive(true);
			if(auto* mana = badge->GetComponent<ManaIcon>())
				mana->Initialize(ability->manaType);
		}

	const StatusEffect* status = ability->statusEffect;
	// Hiding the whole status section is enough when there is no status, so the return below can
	// leave its old texts as they are.
	SetShown(statusEffectView, status != nullptr);
	if(!status)
		return;
	const Language* language = LocaleObject::CurrentLanguage();
	// Half of iconPixels is 80, a little above the 72 units the status picture is laid out at.
	if(engine::Image* icon = statusEffectIcon.Get())
		icon->SetSprite(status->icon.sprite, iconPixels / 2, iconPixels / 2);
	if(LocaleObject* name = statusEffectNameText.Get()) {
		// The label's own locale is passed along with the status name. If no text results, an
		// empty string replaces the previous status's name instead of leaving it there.
		name->UpdateText(TextHandler::UpdateSingleString(language, name->locale, status->statusName).value_or(""));
		name->UpdateColor({status->color.r, status->color.g, status->color.b, status->color.a});
	}
	if(LocaleObject* description = statusEffectDescText.Get()) {
		// A status without a description hides the label's object, so the column has no blank line
		// for it. The text is still updated, which clears the old one.
		description->GetObject()->SetActive(status->statusDescription != nullptr);
		description->UpdateText(TextHandler::UpdateSingleString(language, description->locale,
			status->statusDescription).value_or(""));
	}
}



// Sends the stored ability alone, without the unit it was opened for.
void AbilityTooltip::SelectAbility()
{
	EventManager::SelectAbility(ability);
}



// Creates everything the fills rely on. Names and texts that depend on the ability start empty or
// as patterns; Initialize supplies them.
engine::Object* AbilityTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("AbilityTooltip", parent, {width, 300.f});
	engine::Object* object = root->GetObject();
	auto* tooltip = object->AddComponent<AbilityTooltip>();
	UIBuilder::TooltipFrame(root, tooltip, 14.f);

	const UIBuilder::IconHeader header = UIBuilder::TooltipHeader(object, innerWidth, 140.f);
	tooltip->abilityIcon = header.picture;
	// The header helper supplies a frame around the icon, which this tooltip turns off, keeping
	// just the picture.
	header.frame->SetEnabled(false);
	engine::Object* headerObject = header.header->GetObject();
	engine::RectTransform* name = UIBuilder::Rect("Name", headerObject, {header.textWidth, 84.f}, {0.f, 0.f},
		{header.textLeft, 0.f});
	tooltip->abilityName = UIBuilder::Label("Text", name->GetObject(), nullptr, 52.f, UIBuilder::goldText,
		engine::Alignment::Left);
	// Under the name: the cost, or the passive or critical mark.
	engine::RectTransform* marks = UIBuilder::Rect("Marks", headerObject, {header.textWidth, 72.f}, {0.f, 0.f},
		{header.textLeft, 88.f});
	// Badges, passive text and critical mark all lie in the Marks box and would overlap if shown
	// together; Initialize picks one.
	engine::RectTransform* badges = UIBuilder::Fill("ManaIcons", marks->GetObject());
	auto* row = badges->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
	row->spacing = 8.f;
	tooltip->manaIconsTransform = badges->GetObject();
	// The pool gets as many badges as the fill loop can ask for, both counts coming from
	// manaBadges.
	for(int i = 0; i < manaBadges; ++i)
		tooltip->manaIcons.Add(BuildBadge(badges->GetObject()));
	// The handle keeps the label's object, not the label, because the fill switches it on and off
	// and never changes its text.
	tooltip->passiveText = UIBuilder::Label("Passive", marks->GetObject(),
		UIBuilder::FindText("widget.ability_tooltip.passive"), 40.f, UIBuilder::lightText, engine::Alignment::Left)
		->GetObject();
	engine::RectTransform* crit = UIBuilder::Rect("Critical", marks->GetObject(), {header.textWidth, 72.f},
		{0.f, 0.5f});
	UIBuilder::Picture(UIBuilder::Rect("Icon", crit->GetObject(), {72.f, 72.f}, {0.f, 0.5f}),
		"art/battle/crit.svg")->raycastTarget = false;
	engine::RectTransform* critLabel = UIBuilder::Rect("Label", crit->GetObject(), {header.textWidth - 90.f, 72.f},
		{0.f, 0.5f}, {90.f, 0.f});
	UIBuilder::Label("Text", critLabel->GetObject(), UIBuilder::FindText("widget.ability_tooltip.critical"), 40.f,
		UIBuilder::lightText, engine::Alignment::Left);
	tooltip->critIcon = crit->GetObject();

	tooltip->abilityDescText = UIBuilder::Paragraph("Description", object, nullptr, innerWidth, 38.f,
		UIBuilder::lightText);

	// The status the ability applies: its icon and name, then what it does.
	engine::RectTransform* status = UIBuilder::Rect("StatusEffect", object, {innerWidth, 0.f});
	auto* statusColumn = status->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
	statusColumn->spacing = 6.f;
	statusColumn->controlChildWidth = true;
	statusColumn->controlChildHeight = true;
	statusColumn->expandChildWidth = true;
	status->GetObject()->AddComponent<engine::ContentSizeFitter>();
	tooltip->statusEffectView = status->GetObject();
	engine::RectTransform* statusHead = UIBuilder::Rect("Name", status->GetObject(), {innerWidth, 72.f});
	tooltip->statusEffectIcon = UIBuilder::Picture(UIBuilder::Rect("Icon", statusHead->GetObject(), {72.f, 72.f},
		{0.f, 0.5f}), "");
	tooltip->statusEffectIcon->raycastTarget = false;
	// Starts 90 units in, past the 72-unit icon and an 18-unit gap, and is narrower by the same 90
	// so that it ends at the inner edge.
	engine::RectTransform* statusName = UIBuilder::Rect("Text", statusHead->GetObject(), {innerWidth - 90.f, 72.f},
		{0.f, 0.5f}, {90.f, 0.f});
	tooltip->statusEffectNameText = UIBuilder::Label("Label", statusName->GetObject(),
		UIBuilder::FindText("widget.ability_tooltip.status_name"), 42.f, UIBuilder::goldText, engine::Alignment::Left);
	tooltip->statusEffectDescText = UIBuilder::Paragraph("Description", status->GetObject(),
		UIBuilder::FindText("widget.ability_tooltip.status_desc"), innerWidth, 36.f, UIBuilder::lightText);
	return object;
}
