/*
 * Builds one hero card and fills it from a UnitInstance. Build makes all the parts and leaves the
 * card transparent, Initialize writes the hero's data into them, and FadeIn makes the card
 * visible, so a card that is never faded in stays unseen. Initialize first picks the unlocked or
 * the locked look, then sets the stars and the shard bar for both. It switches parts on as well as
 * off, so a card can be filled again after its hero changes.
 */
#include "game/roster/RosterUnitEntry.h"

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/model/Adventurer.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/UnitInstance.h"
#include "game/roster/HeroProgress.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/ManaIcon.h"
#include "game/ui/UIBuilder.h"

#include <string>

namespace {
	constexpr engine::Color greyed = {0.45f, 0.45f, 0.45f, 1.f};
	constexpr engine::Color normal = {1.f, 1.f, 1.f, 1.f};

	void Show(const engine::Handle<engine::Object>& object, bool shown)
	{
		// Compares the object's own flag, not whether its parents are shown, so the state is right
		// even when set under a hidden parent. A handle whose object is gone is skipped.
		if(engine::Object* target = object.Get(); target && target->ActiveSelf() != shown)
			target->SetActive(shown);
	}
}



void RosterUnitEntry::Initialize(UnitInstance* newUnitInstance)
{
	// Stored before the checks, so a tap on a card that could not be filled still reports whatever
	// was given, even null; Roster::OpenCharacter ignores null.
	unitInstance = newUnitInstance;
	const GameController* game = GameController::instance.Get();
	if(!unitInstance || !unitInstance->unit || !game)
		return;
	const Adventurer& unit = *unitInstance->unit;
	const Language* language = LocaleObject::CurrentLanguage();
	if(LocaleObject* name = nameText.Get())
		name->UpdateText(unit.characterName);
	if(LocaleObject* title = titleText.Get())
		title->UpdateText(unit.title);
	if(ManaIcon* mana = manaIcon.Get())
		mana->Initialize(unit.manaType);
	const UnitShard* shards = unit.shardType;
	if(engine::Image* image = shardIcon.Get(); image && shards)
		image->SetSprite(shards->icon.sprite, 56, 56);
	// A unit without a shard type counts as owning 0, and its shard icon is left as it was.
	const int owned = shards ? game->GetItemQuantity(shards) : 0;
	const int needed = unitInstance->ShardsNeeded();
	Show(badgeImage, unitInstance->CanBeUpgraded());

	// The count for an unlocked hero; the locked branch below replaces it with the stars the unit
	// starts with.
	int litStars = unitInstance->evoLevel;
	engine::Image* portrait = icon.Get();
	if(unitInstance->unlocked) {
		if(portrait) {
			portrait->SetSprite(unit.icon.sprite);
			// Set back to white because the locked look may have dimmed this portrait earlier.
			portrait->color = normal;
		}
		if(LocaleObject* level = levelText.Get()) {
			// The label sits directly under the level's chip, so switching its parent switches
			// frame and text together. An object put between them in Build would leave the frame
			// out of this.
			level->GetObject()->Parent()->SetActive(true);
			level->UpdateText(TextHandler::UpdateStringSingleInt(language, level->locale, unitInstance->level)
				.value_or(std::string()));
		}
		if(LocaleObject* power = powerText.Get())
			power->UpdateText(TextHandler::UpdateStringSingleFloat(language, power->locale, unitInstance->Power())
				.value_or(std::string()));
		Show(lockedText, false);
		Show(unlockText, false);
	}
	else {
		// A locked hero shows the unit's base power, not the power worked out for the instance.
		if(LocaleObject* power = powerText.Get())
			power->UpdateText(TextHandler::UpdateStringSingleFloat(language, power->locale, unit.basePower)
				.value_or(std::string()));
		// A portrait without a greyed picture of its own is drawn dimmed.
		if(portrait) {
			const std::string& disabled = unit.icon.disabledSprite;
			portrait->SetSprite(disabled.empty() ? unit.icon.sprite : disabled);
			portrait->color = disabled.empty() ? greyed : normal;
		}
		// The level's chip goes with it.
		if(LocaleObject* level = levelText.Get())
			level->GetObject()->Parent()->SetActive(false);
		const bool unlockable = unitInstance->CanBeUnlocked();
		// Exactly one of the two marks is shown. Build puts both in the same place, so they would
		// overlap if both were on.
		Show(unlockText, unlockable);
		Show(lockedText, !unlockable);
		litStars = unit.startingEvoLevel;
	}
	// With litStars at 3, the stars at index 0, 1 and 2 are lit and the rest are drawn disabled. A
	// count above the number of stars simply lights them all.
	for(int i = 0; i < stars; ++i)
		if(engine::Image* star = starIcons[static_cast<size_t>(i)].Get())
			star->SetSprite(i < litStars ? starSprite : starDisabledSprite);

	engine::Slider* bar = progressBar.Get();
	LocaleObject* count = shardsText.Get();
	// At the last evolution there is no next cost to count towards, so the max mark takes the
	// count's place and the bar is full whatever number of shards is owned.
	if(unitInstance->evoLevel >= Globals::EvolutionLevels) {
		if(count)
			count->GetObject()->SetActive(false);
		Show(maxText, true);
		if(bar)
			bar->SetValue(1.f);
	}
	else {
		if(count) {
			// Switched on again in case an earlier fill hid it for a fully evolved hero.
			count->GetObject()->SetActive(true);
			count->UpdateText(TextHandler::UpdateStringDoubleInt(language, count->locale, owned, needed)
				.value_or(std::string()));
		}
		Show(maxText, false);
		if(bar)
			bar->SetValue(HeroProgress::ShardProgress(owned, needed));
	}
}



void RosterUnitEntry::FadeIn()
{
	// The id has to match the tween added in Build. Without a tween system the card keeps its
	// alpha of 0.
	if(auto* tweens = engine::TweenSystem::Current())
		tweens->Restart("fadein", GetObject());
}



void RosterUnitEntry::SelectUnit()
{
	EventManager::SelectUnit(unitInstance);
}



RosterUnitEntry* RosterUnitEntry::Build(engine::Object* parent, float width, float height)
{
	engine::RectTransform* rect = UIBuilder::Rect("RosterUnitEntry", parent, {width, height});
	engine::Object* object = rect->GetObject();
	auto* entry = object->AddComponent<RosterUnitEntry>();
	engine::Image* card = UIBuilder::Frame(rect, UIBuilder::listRow, 28.f);
	auto* button = object->AddComponent<engine::Button>();
	// The frame is the button's graphic; the pictures laid over it turn raycastTarget off so that
	// they do not take the press meant for the card.
	button->SetTargetGraphic(card);
	button->AddListener([entry]() { entry->SelectUnit(); });
	// Transparent until its turn to appear comes.
	auto* group = object->AddComponent<engine::CanvasGroup>();
	group->alpha = 0.f;
	object->AddComponent<engine::Tween>(engine::TweenSettings::Fade("fadein", 0.f, 1.f, 0.25f));

	// The portrait, at the top in the middle, with the mana badge on its
	// corner and the level at its foot.
	const float portrait = 150.f;
	// Leaves 16 at each side: a card 470 wide has 438 for its texts.
	const float inner = width - 32.f;
	engine::RectTransform* picture = UIBuilder::Rect("Portrait", object, {portrait, portrait}, {0.5f, 0.f},
		{0.f, 16.f});
	entry->icon = UIBuilder::Picture(UIBuilder::Fill("Icon", picture->GetObject(), 10.f), "");
	entry->icon->raycastTarget = false;
	UIBuilder::Picture(UIBuilder::Fill("Frame", picture->GetObject()), "art/frames/common.svg", false)
		->raycastTarget = false;
	entry->manaIcon = ManaIcon::Build(picture->GetObject(), 48.f, {1.f, 0.f}, {10.f, -10.f});
	engine::RectTransform* level = UIBuilder::Rect("Level", picture->GetObject(), {120.f, 40.f}, {0.5f, 1.f},
		{0.f, 12.f});
	UIBuilder::Frame(level, "art/ui/currency_chip.svg", 16.f)->raycastTarget = false;
	// This text is the pattern that Initialize fills with the level. The name and title labels
	// below get none, since Initialize gives them the unit's own texts.
	entry->levelText = UIBuilder::OneLine(UIBuilder::Label("Text", level->GetObject(),
		UIBuilder::FindText("campaign.hero_level"), 28.f, UIBuilder::lightText));

	// Name and title under it, across the card.
	float y = 16.f + portrait + 14.f;
	// From here y is the top of the next row, counted down from the card's top edge: the name at
	// 180, the title at 232, the power and the marks at 278.
	entry->nameText = UIBuilder::OneLine(UIBuilder::Label("Text", UIBuilder::Rect("Name", object, {inner, 52.f},
		{0.5f, 0.f}, {0.f, y})->GetObject(), nullptr, 40.f, UIBuilder::darkText));
	y += 52.f;
	entry->titleText = UIBuilder::OneLine(UIBuilder::Label("Text", UIBuilder::Rect("Title", object, {inner, 40.f},
		{0.5f, 0.f}, {0.f, y})->GetObject(), nullptr, 28.f, UIBuilder::darkText));
	y += 46.f;

	// The power at the left and a locked hero's mark at the right.
	const float halfWidth = inner / 2.f;
	// On a card 470 wide each half is 219, so the power ends at 16 + 219 = 235, just where the
	// mark, set 16 in from the right edge, begins.
	engine::RectTransform* power = UIBuilder::Rect("Power", object, {halfWidth, 44.f}, {0.f, 0.f}, {16.f, y});
	UIBuilder::Picture(UIBuilder::Rect("Icon", power->GetObject(), {44.f, 44.f}, {0.f, 0.5f}), "art/stats/attack.svg")
		->raycastTarget = false;
	entry->powerText = UIBuilder::OneLine(UIBuilder::Label("Text", UIBuilder::Rect("Value", power->GetObject(),
		{halfWidth - 56.f, 44.f}, {1.f, 0.5f})->GetObject(), UIBuilder::FindText("widget.unit_info.value"), 36.f,
		UIBuilder::darkText, engine::Alignment::Left));
	// Each row names the handle it belongs to by a pointer to member, so one loop can build both
	// marks and store each in its own field.
	const struct {
		const char* name;
		const char* text;
		engine::Handle<engine::Object> RosterUnitEntry::*mark;
		engine::Color color;
	} marks[] = {
		{"Locked", "roster.locked", &RosterUnitEntry::lockedText, UIBuilder::darkText},
		{"Unlock", "roster.unlock", &RosterUnitEntry::unlockText, {0.1f, 0.5f, 0.15f, 1.f}},
	};
	for(const auto& mark : marks) {
		engine::RectTransform* markRect = UIBuilder::Rect(mark.name, object, {halfWidth, 44.f}, {1.f, 0.f},
			{-16.f, y});
		UIBuilder::OneLine(UIBuilder::Label("Text", markRect->GetObject(), UIBuilder::FindText(mark.text), 32.f,
			mark.color, engine::Alignment::Right));
		entry->*mark.mark = markRect->GetObject();
		// Both start hidden; a card that Initialize could not fill shows neither.
		markRect->GetObject()->SetActive(false);
	}
	// The stars start at 330 and end at 364. The shard row hangs from the bottom edge instead, and
	// on a card 440 high its icon begins at 440 - 14 - 56 = 370, which leaves 6 between them. A
	// lower card or a taller row above would make them meet.
	y += 52.f;

	// The stars.
	const float starSide = 34.f;
	// One gap fewer than there are stars, hence the 4 taken off: five stars, for example, would
	// need 38 * 5 - 4 = 186. Star i then starts at 38 * i.
	engine::RectTransform* row = UIBuilder::Rect("Stars", object, {(starSide + 4.f) * stars - 4.f, starSide},
		{0.5f, 0.f}, {0.f, y});
	for(int i = 0; i < stars; ++i) {
		engine::Image* star = UIBuilder::Picture(UIBuilder::Rect("Star" + std::to_string(i + 1), row->GetObject(),
			{starSide, starSide}, {0.f, 0.5f}, {(starSide + 4.f) * static_cast<float>(i), 0.f}),
			entry->starDisabledSprite);
		star->raycastTarget = false;
		entry->starIcons[static_cast<size_t>(i)] = star;
	}

	// The shards: icon, bar and count, or the max mark.
	engine::RectTransform* shardIconRect = UIBuilder::Rect("ShardIcon", object, {56.f, 56.f}, {0.f, 1.f},
		{16.f, -14.f});
	entry->shardIcon = UIBuilder::Picture(shardIconRect, "");
	entry->shardIcon->raycastTarget = false;
	// The icon ends at 72 and the bar starts at 84. On a card 470 wide the bar is 360 long and
	// ends at 444, 26 short of the edge.
	engine::RectTransform* bar = UIBuilder::Rect("ShardsBar", object, {width - 110.f, 40.f}, {0.f, 1.f},
		{84.f, -22.f});
	entry->progressBar = UIBuilder::ProgressBar(bar);
	// The count and the max mark both fill the bar's whole area, so only one of them may be shown
	// at a time; the mark starts hidden.
	engine::RectTransform* count = UIBuilder::Fill("Shards", bar->GetObject());
	entry->shardsText = UIBuilder::OneLine(UIBuilder::Label("Text", count->GetObject(),
		UIBuilder::FindText("heroscreen.shards"), 28.f, UIBuilder::lightText));
	engine::RectTransform* max = UIBuilder::Fill("Max", bar->GetObject());
	UIBuilder::OneLine(UIBuilder::Label("Text", max->GetObject(), UIBuilder::FindText("roster.max"), 28.f,
		UIBuilder::lightText));
	entry->maxText = max->GetObject();
	max->GetObject()->SetActive(false);

	// Inside the card's corner: the list's mask would cut a badge hanging over the edge.
	engine::RectTransform* badge = UIBuilder::Rect("Badge", object, {56.f, 56.f}, {1.f, 0.f}, {-34.f, 34.f});
	UIBuilder::Picture(badge, "art/ui/badge.svg")->raycastTarget = false;
	entry->badgeImage = badge->GetObject();
	// Hidden until Initialize finds that the hero can be upgraded.
	badge->GetObject()->SetActive(false);
	return entry;
}
