// The hero screen's widgets, built once when the screen is made, and the
// heroes' bodies, made when it starts.
#include "game/roster/UnitInfo.h"

#include "engine/core/Object.h"
#include "engine/platform/ContentPath.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/combat/view/BattleScreen.h"
#include "game/combat/view/ProceduralBody.h"
#include "game/combat/view/UnitObject.h"
#include "game/heroes/AbilityEntry.h"
#include "game/model/Adventurer.h"
#include "game/model/ContentLoader.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/UnitInstance.h"
#include "game/roster/HeroesTutorial.h"
#include "game/ui/CurrencyHUD.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <cctype>
#include <string>

namespace {
	// Positions are in canvas units measured down from the top, and the blocks are stacked by
	// hand: the stats end at 1020 + 150 = 1170, the upgrades run from 1190 to 1440 and the
	// abilities start at 1455. Changing one height means moving the blocks below it. panelWidth
	// leaves (1080 - 1000) / 2 = 40 at each side.
	constexpr float width = 1080.f;
	constexpr float topBarHeight = 240.f;
	constexpr float panelWidth = 1000.f;
	constexpr float bodyTop = 300.f;
	constexpr float bodyScale = 1.8f;
	constexpr float statsTop = 1020.f;
	constexpr float upgradesTop = 1190.f;
	constexpr float upgradesHeight = 250.f;
	constexpr float abilitiesTop = 1455.f;
	// The gains of a level-up, bright on the dark panels.
	constexpr engine::Color gainColor = {0.45f, 0.95f, 0.45f, 1.f};
	// Canvas units per unit of a body's offset.
	constexpr float offsetScale = 100.f;

	// Hangs over the parent's top right corner, 14 units out on both axes. It takes no taps, so
	// they reach the button beneath, and it stays hidden until UpdateUI finds a reason to show it.
	engine::Object* Badge(engine::Object* parent)
	{
		engine::RectTransform* badge = UIBuilder::Rect("Badge", parent, {56.f, 56.f}, {1.f, 0.f}, {14.f, -14.f});
		UIBuilder::Picture(badge, "art/ui/badge.svg")->raycastTarget = false;
		badge->GetObject()->SetActive(false);
		return badge->GetObject();
	}

	// A body's art folder: the hero's asset name in lower case, words joined by "_".
	std::string BodyFolder(const std::string& name)
	{
		// "FireMage" gives "fire_mage", and so does "Fire Mage", because the space is dropped and
		// the underscore comes from the capital. Neighbouring capitals are split too: "ABTest"
		// gives "a_b_test".
		std::string folder;
		for(size_t i = 0; i < name.size(); ++i) {
			const unsigned char c = static_cast<unsigned char>(name[i]);
			if(std::isupper(c) && i > 0)
				folder += '_';
			if(std::isalnum(c))
				folder += static_cast<char>(std::tolower(c));
		}
		return folder;
	}
}



void UnitInfo::Build()
{
	engine::Object* root = canvas.Get();
	UIBuilder::Plain(UIBuilder::Fill("Backdrop", root), {0.07f, 0.06f, 0.1f, 1.f});
	BuildHero(root);
	BuildUpgrades(root);
	BuildAbilities(root);
	BuildTopBar(root);

	// Filled in here because LevelUp passes this popup by address when the player's level caps the
	// hero.
	maxHeroLevelPopup.title = UIBuilder::FindText("heroscreen.cap.title");
	maxHeroLevelPopup.body = UIBuilder::FindText("heroscreen.cap.body");
	maxHeroLevelPopup.okButton = true;
	maxHeroLevelPopup.closeButton = false;

	heroesTutorial = TutorialController::AttachTo<HeroesTutorial>(*this);
}



void UnitInfo::BuildTopBar(engine::Object* parent)
{
	engine::RectTransform* bar = UIBuilder::Rect("TopBar", parent, {width, topBarHeight}, {0.5f, 0.f});
	UIBuilder::Frame(bar, UIBuilder::panel, 36.f);
	engine::Object* top = bar->GetObject();
	engine::RectTransform* back = UIBuilder::Rect("BackButton", top, {140.f, 140.f}, {0.f, 0.5f}, {30.f, 0.f});
	UIBuilder::Button(back, UIBuilder::backButton, nullptr, nullptr, false)->AddListener([this]() { Back(); });
	engine::RectTransform* title = UIBuilder::Rect("Title", top, {330.f, 140.f}, {0.f, 0.5f}, {190.f, 0.f});
	UIBuilder::OneLine(UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("screen.hero_detail"), 72.f,
		UIBuilder::goldText, engine::Alignment::Left));
	CurrencyHUD* wallet = CurrencyHUD::Build(top);
	// Of the three, softCurrency and unitXP are the ones a level-up can run short of.
	wallet->softCurrency = true;
	wallet->unitXP = true;
	wallet->hardCurrency = true;
}



void UnitInfo::BuildHero(engine::Object* parent)
{
	engine::RectTransform* name = UIBuilder::Rect("HeroName", parent, {800.f, 84.f}, {0.5f, 0.f},
		{0.f, topBarHeight + 16.f});
	// No locale text is given for the name or the title, since UpdateUI sets both from the hero's
	// Adventurer.
	nameText = UIBuilder::OneLine(UIBuilder::Label("Text", name->GetObject(), nullptr, 64.f, UIBuilder::goldText));
	engine::RectTransform* title = UIBuilder::Rect("HeroTitle", parent, {800.f, 56.f}, {0.5f, 0.f},
		{0.f, topBarHeight + 100.f});
	titleText = UIBuilder::OneLine(UIBuilder::Label("Text", title->GetObject(), nullptr, 40.f, UIBuilder::lightText));

	// The bodies stand in one box; the hero shown is the only one active.
	engine::RectTransform* spawn = UIBuilder::Rect("UnitSpawnPoint", parent, {256.f, 256.f}, {0.5f, 0.f},
		{0.f, bodyTop});
	// The scale applies to all that stands in the box: its 256 units cover 460.8 on the canvas,
	// and a body's offset grows by the same 1.8.
	spawn->localScale = {bodyScale, bodyScale};
	unitSpawnPoint = spawn->GetObject();

	// The arrows to the previous and the next hero, at the body's sides.
	engine::RectTransform* previous = UIBuilder::Rect("PrevHeroButton", parent, {130.f, 130.f}, {0.f, 0.f},
		{30.f, bodyTop + 150.f});
	UIBuilder::Button(previous, UIBuilder::backButton, nullptr, nullptr, false)->AddListener([this]() {
		PreviousUnit();
	});
	// The same arrow turned about its centre to point the other way.
	engine::RectTransform* next = UIBuilder::Rect("NextHeroButton", parent, {130.f, 130.f}, {1.f, 0.f},
		{-95.f, bodyTop + 215.f});
	// Mirroring works about the pivot, so a pivot at the button's corner would throw it sideways
	// out of place. With the centre as pivot, the position is the centre too: 1080 - 95 = 985,
	// plus half of 130, puts the right edge at 1050, the same 30 units from the side as the left
	// arrow, and 215 = 150 + 65 matches its height.
	next->pivot = {0.5f, 0.5f};
	next->localScale = {-1.f, 1.f};
	UIBuilder::Button(next, UIBuilder::backButton, nullptr, nullptr, false)->AddListener([this]() { NextUnit(); });

	// The power and the evolution stars under the body; the stars explain
	// what the evolution gives.
	engine::RectTransform* power = UIBuilder::Rect("Power", parent, {300.f, 70.f}, {0.5f, 0.f},
		{0.f, statsTop - 170.f});
	UIBuilder::Frame(power, "art/ui/currency_chip.svg", 28.f)->raycastTarget = false;
	UIBuilder::Picture(UIBuilder::Rect("Icon", power->GetObject(), {70.f, 70.f}, {0.f, 0.5f}, {10.f, 0.f}),
		"art/stats/attack.svg")->raycastTarget = false;
	// The text found here stays with the label as its pattern; SetFloat puts the power into it
	// through the label's locale.
	powerText = UIBuilder::OneLine(UIBuilder::Label("Text", UIBuilder::Rect("Value", power->GetObject(), {200.f, 70.f},
		{1.f, 0.5f}, {-16.f, 0.f})->GetObject(), UIBuilder::FindText("widget.unit_info.value"), 44.f,
		UIBuilder::lightText));
	const float starSide = 64.f;
	// Seven stars of 64 and six gaps of 12 give 448 + 72 = 520. The last star starts at 76 * 6 =
	// 456 and ends exactly at 520.
	const float rowWidth = starSide * stars + 12.f * (stars - 1);
	engine::RectTransform* row = UIBuilder::Rect("EvoInfoButton", parent, {rowWidth, starSide}, {0.5f, 0.f},
		{0.f, statsTop - starSide - 16.f});
	// An invisible image covers the whole row, gaps included, and is the button's tap target; the
	// stars ignore taps so that they don't intercept them.
	engine::Image* rowImage = UIBuilder::Plain(row, {0.f, 0.f, 0.f, 0.f});
	auto* rowButton = row->GetObject()->AddComponent<engine::Button>();
	rowButton->SetTargetGraphic(rowImage);
	rowButton->AddListener([this]() { OpenEvoInfoPopup(); });
	for(int i = 0; i < stars; ++i) {
		engine::RectTransform* star = UIBuilder::Rect("Star" + std::to_string(i + 1), row->GetObject(),
			{starSide, starSide}, {0.f, 0.5f}, {(starSide + 12.f) * static_cast<float>(i), 0.f});
		engine::Image* image = UIBuilder::Picture(star, disabledStarIcon);
		image->raycastTarget = false;
		starIcons[static_cast<size_t>(i)] = image;
	}

	// Health, attack and speed, with the last level-up's gains over them.
	engine::RectTransform* stats = UIBuilder::Rect("Stats", parent, {panelWidth, 150.f}, {0.5f, 0.f}, {0.f, statsTop});
	UIBuilder::Frame(stats, UIBuilder::panel, 36.f);
	// The gains lie in one box over all the cells, not inside them, so that a single CanvasGroup
	// and one set of tweens fade the three together.
	engine::RectTransform* gains = UIBuilder::Fill("Gains", stats->GetObject());
	gains->GetObject()->AddComponent<engine::CanvasGroup>();
	// Two tweens share the name "upgrade", so one Play starts both: the fade takes 0.2 seconds and
	// the slide 0.3.
	auto* upgrade = gains->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("upgrade", 0.f, 1.f,
		0.2f));
	// Only the fade carries the callback, so one run of "upgrade" calls FadeOut once, not once per
	// tween. With the delay of "fadeout", the gains are gone about 0.2 + 1.2 + 0.5 = 1.9 seconds
	// after they start to appear.
	upgrade->onComplete = [this]() { FadeOut(); };
	gains->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Move("upgrade", {0.f, 20.f}, {}, 0.3f));
	gains->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("fadeout", 1.f, 0.f, 0.5f)
		.WithDelay(1.2f));
	// Member pointers tie each stat's icon to its value and gain labels, so one loop builds the
	// cells alike. A further stat needs a row here and a new divisor in cellWidth.
	const struct {
		const char* name;
		const char* icon;
		engine::Handle<LocaleObject> UnitInfo::*value;
		engine::Handle<LocaleObject> UnitInfo::*gain;
	} cells[] = {
		{"Health", "art/stats/health.svg", &UnitInfo::healthText, &UnitInfo::healthGainText},
		{"Attack", "art/stats/attack.svg", &UnitInfo::attackText, &UnitInfo::attackGainText},
		{"Speed", "art/stats/speed.svg", &UnitInfo::speedText, &UnitInfo::speedGainText},
	};
	// The 30 units kept at each end leave 940, so a cell is about 313.3 wide and the cells begin
	// at 30, 343.3 and 656.7.
	const float cellWidth = (panelWidth - 60.f) / 3.f;
	for(size_t i = 0; i < std::size(cells); ++i) {
		const float left = 30.f + cellWidth * static_cast<float>(i);
		engine::RectTransform* cell = UIBuilder::Rect(cells[i].name, stats->GetObject(), {cellWidth, 150.f},
			{0.f, 0.f}, {left, 0.f});
		UIBuilder::Picture(UIBuilder::Rect("Icon", cell->GetObject(), {76.f, 76.f}, {0.f, 0.5f}, {10.f, 10.f}),
			cells[i].icon)->raycastTarget = false;
		this->*cells[i].value = UIBuilder::OneLine(UIBuilder::Label("Text", UIBuilder::Rect("Value", cell->GetObject(),
			{cellWidth - 110.f, 76.f}, {0.f, 0.5f}, {96.f, 10.f})->GetObject(),
			UIBuilder::FindText("widget.unit_info.value"), 48.f, UIBuilder::lightText, engine::Alignment::Left));
		// The gain isn't a child of the cell, so its position repeats the cell's left edge plus
		// 96, the inset of the value, to line up with its number.
		engine::RectTransform* gain = UIBuilder::Rect(std::string(cells[i].name) + "Gain", gains->GetObject(),
			{cellWidth - 110.f, 50.f}, {0.f, 0.f}, {left + 96.f, 6.f});
		this->*cells[i].gain = UIBuilder::OneLine(UIBuilder::Label("Text", gain->GetObject(),
			UIBuilder::FindText("heroscreen.gain"), 36.f, gainColor, engine::Alignment::Left));
	}
	gainsView = gains->GetObject();
	gains->GetObject()->SetActive(false);
}



void UnitInfo::BuildUpgrades(engine::Object* parent)
{
	// Two panels and a gap of 20 fill the 1000 units: each panel is 490 wide and its button 410.
	const float half = (panelWidth - 20.f) / 2.f;
	const float buttonWidth = half - 80.f;

	// The level and its price.
	engine::RectTransform* level = UIBuilder::Rect("LevelPanel", parent, {half, upgradesHeight}, {0.f, 0.f},
		{(width - panelWidth) / 2.f, upgradesTop});
	UIBuilder::Frame(level, UIBuilder::panel, 36.f);
	engine::Object* left = level->GetObject();
	engine::RectTransform* levelRect = UIBuilder::Rect("Level", left, {half - 40.f, 56.f}, {0.5f, 0.f}, {0.f, 12.f});
	levelText = UIBuilder::OneLine(UIBuilder::Label("Text", levelRect->GetObject(),
		UIBuilder::FindText("heroscreen.level"), 42.f, UIBuilder::goldText));
	engine::RectTransform* levelUp = UIBuilder::Rect("LevelUpButton", left, {buttonWidth, 100.f}, {0.5f, 0.f},
		{0.f, 72.f});
	LocaleObject* levelUpLabel = nullptr;
	engine::Button* levelUpControl = UIBuilder::Button(levelUp, UIBuilder::primaryButton,
		UIBuilder::FindText("heroscreen.level_up"), &levelUpLabel);
	UIBuilder::OneLine(levelUpLabel);
	levelUpControl->AddListener([this]() { LevelUp(); });
	levelUpButton = levelUpControl;
	levelUpBadge = Badge(levelUp->GetObject());

	// The cost and the maximum note below occupy the same spot at 182; EnableLevelUpButton never
	// shows both.
	engine::RectTransform* cost = UIBuilder::Rect("Cost", left, {half - 40.f, 60.f}, {0.5f, 0.f}, {0.f, 182.f});
	const struct {
		const char* name;
		const char* icon;
		engine::Handle<LocaleObject> UnitInfo::*text;
		float x;
	} prices[] = {
		{"Gold", "art/currencies/gold.svg", &UnitInfo::levelUpGold, 0.f},
		{"Experience", "art/currencies/hero_xp.svg", &UnitInfo::levelUpXP, (half - 40.f) / 2.f},
	};
	// The row of 450 is split into halves of 225. A chip takes 217, leaving 8 before the next
	// half; inside it the icon takes 56 and the value the last 153, again with 8 between.
	for(const auto& price : prices) {
		engine::RectTransform* chip = UIBuilder::Rect(price.name, cost->GetObject(), {(half - 40.f) / 2.f - 8.f, 56.f},
			{0.f, 0.f}, {price.x, 0.f});
		UIBuilder::Picture(UIBuilder::Rect("Icon", chip->GetObject(), {56.f, 56.f}, {0.f, 0.5f}), price.icon)
			->raycastTarget = false;
		engine::RectTransform* value = UIBuilder::Rect("Value", chip->GetObject(), {(half - 40.f) / 2.f - 72.f, 56.f},
			{1.f, 0.5f});
		this->*price.text = UIBuilder::OneLine(UIBuilder::Label("Text", value->GetObject(),
			UIBuilder::FindText("widget.currency.amount"), 38.f, UIBuilder::lightText, engine::Alignment::Left));
	}
	costObject = cost->GetObject();
	engine::RectTransform* maxLevel = UIBuilder::Rect("MaxLevel", left, {half - 40.f, 60.f}, {0.5f, 0.f},
		{0.f, 182.f});
	UIBuilder::OneLine(UIBuilder::Label("Text", maxLevel->GetObject(), UIBuilder::FindText("heroscreen.max_level"),
		40.f, UIBuilder::goldText));
	maxLevelText = maxLevel->GetObject();
	maxLevel->GetObject()->SetActive(false);

	// The shards and the evolution (or the unlock).
	engine::RectTransform* evolution = UIBuilder::Rect("EvolvePanel", parent, {half, upgradesHeight}, {1.f, 0.f},
		{-(width - panelWidth) / 2.f, upgradesTop});
	UIBuilder::Frame(evolution, UIBuilder::panel, 36.f);
	engine::Object* right = evolution->GetObject();
	engine::RectTransform* icon = UIBuilder::Rect("ShardButton", right, {64.f, 64.f}, {0.f, 0.f}, {30.f, 8.f});
	engine::Button* shardButton = UIBuilder::Button(icon, "", nullptr, nullptr, false);
	shardButton->AddListener([this]() { ShowShardTooltip(); });
	shardIcon = icon->GetObject()->GetComponent<engine::Image>();
	const float barWidth = half - 130.f;
	engine::RectTransform* barRect = UIBuilder::Rect("ShardsBar", right, {barWidth, 44.f}, {0.f, 0.f}, {104.f, 18.f});
	shardsBar = UIBuilder::ProgressBar(barRect);
	// The count and the maximum note both fill the bar's rectangle; UpdateEvolve shows one and
	// hides the other.
	engine::RectTransform* count = UIBuilder::Fill("Shards", barRect->GetObject());
	shardQuantity = UIBuilder::OneLine(UIBuilder::Label("Text", count->GetObject(),
		UIBuilder::FindText("heroscreen.shards"), 32.f, UIBuilder::lightText));
	engine::RectTransform* maxEvo = UIBuilder::Fill("MaxEvolution", barRect->GetObject());
	UIBuilder::OneLine(UIBuilder::Label("Text", maxEvo->GetObject(), UIBuilder::FindText("heroscreen.max_evolution"),
		32.f, UIBuilder::lightText));
	maxEvoText = maxEvo->GetObject();
	maxEvo->GetObject()->SetActive(false);

	engine::RectTransform* evolve = UIBuilder::Rect("EvolveButton", right, {buttonWidth, 100.f}, {0.5f, 0.f},
		{0.f, 72.f});
	// The button gets no label of its own: the two added below share it, and UpdateEvolve shows
	// one of them by whether the hero is unlocked. The same listener serves evolution and unlock.
	engine::Button* evolveControl = UIBuilder::Button(evolve, UIBuilder::secondaryButton, nullptr);
	evolveControl->AddListener([this]() { Evolve(); });
	evoButton = evolveControl;
	evolveText = UIBuilder::OneLine(UIBuilder::Label("EvolveLabel", evolve->GetObject(),
		UIBuilder::FindText("heroscreen.evolve"), 44.f, UIBuilder::lightText));
	unlockText = UIBuilder::OneLine(UIBuilder::Label("UnlockLabel", evolve->GetObject(),
		UIBuilder::FindText("heroscreen.unlock"), 44.f, UIBuilder::lightText));
	evoBadge = Badge(evolve->GetObject());
}



void UnitInfo::BuildAbilities(engine::Object* parent)
{
	// The height starts at 0 and the fitter sets it from the rows, which the layout group stacks 8
	// apart.
	engine::RectTransform* abilities = UIBuilder::Rect("Abilities", parent, {panelWidth, 0.f}, {0.5f, 0.f},
		{0.f, abilitiesTop});
	auto* column = abilities->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
	column->spacing = 8.f;
	abilities->GetObject()->AddComponent<engine::ContentSizeFitter>();
	abilityEntriesTransform = abilities->GetObject();
	// Rows are made once and handed to the pool; UpdateAbilities takes them from it for each hero
	// instead of building new ones.
	for(int i = 0; i < abilityRows; ++i)
		abilityEntries.Add(AbilityEntry::Build(abilities->GetObject(), panelWidth));
}



// Start calls this once. It appends to unitObjects, so another call would add a second body for
// each hero.
void UnitInfo::MakeBodies()
{
	GameController* game = GameController::instance.Get();
	engine::Object* spawn = unitSpawnPoint.Get();
	if(!game || !spawn)
		return;
	const std::filesystem::path content = engine::ContentFolderPath(BattleScreen::contentFolder.empty()
		? ContentLoader::DefaultFolder() : BattleScreen::contentFolder);
	for(const std::shared_ptr<UnitInstance>& hero : game->unitInstances) {
		if(!hero || !hero->unit)
			continue;
		const Adventurer& unit = *hero->unit;
		engine::RectTransform* box = engine::RectTransform::Create("Body" + std::to_string(unit.id), spawn);
		box->Stretch();
		// The offset shifts the box after Stretch has fitted it to its parent. The vertical sign
		// is turned because the canvas counts downwards: an offset of {0.5, 0.25} becomes {50,
		// -25}.
		box->anchoredPosition = {unit.unitOffset.x * offsetScale, -unit.unitOffset.y * offsetScale};
		engine::Object* object = box->GetObject();
		auto* body = object->AddComponent<ProceduralBody>();
		body->Build(content / "art" / "bodies", BodyFolder(unit.name), false, 1);
		auto* driver = object->AddComponent<UnitObject>();
		driver->SetAnimator(body);
		body->SetAnimation(driver->idle01, true);
		object->SetActive(false);
		// Stores the Adventurer's address without owning it. UpdateUI compares addresses, so this
		// must be the object the hero itself points to, not a copy.
		unitObjects.push_back({&unit, object});
	}
}
