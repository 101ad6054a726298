// The Campaign's widgets, built once when the screen is made: the top bar,
// the three views with their pooled entries, the group popup and the fade.
#include "game/campaign/Campaign.h"
#include "game/campaign/CampaignTutorial.h"

#include "engine/core/Object.h"
#include "engine/render/RenderBackend.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/campaign/BackgroundController.h"
#include "game/campaign/EnemyEntry.h"
#include "game/campaign/MapMarkers.h"
#include "game/campaign/DropRewardEntry.h"
#include "game/campaign/PopupDropRewards.h"
#include "game/campaign/PopupEnemyProgress.h"
#include "game/campaign/PopupHenchmanDefeated.h"
#include "game/campaign/PopupRefreshDefenses.h"
#include "game/campaign/PopupTeamDefeated.h"
#include "game/campaign/StageEntry.h"
#include "game/campaign/UnitEntry.h"
#include "game/items/ItemEntry.h"
#include "game/model/CombatDie.h"
#include "game/model/GameController.h"
#include "game/model/GameEnvironment.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/services/SoundBank.h"
#include "game/ui/CombatDiceEntry.h"
#include "game/ui/CurrencyHUD.h"
#include "game/ui/PopupRateApp.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <string>

namespace {
	// Sizes are in units of a layout 1080 wide; the team view also counts on a height of 1920. A
	// panel of 1000 centred in it leaves 40 at each side.
	constexpr float width = 1080.f;
	// The views place their upper widgets from this height, since the bar is drawn over them. A
	// taller bar pushes them all down, while the buttons fixed to the bottom edge stay where they
	// are.
	constexpr float topBarHeight = 310.f;
	constexpr float panelWidth = 1000.f;
	constexpr float enemySide = 130.f;
	constexpr float rewardSide = 120.f;
	constexpr float rowCardWidth = 200.f;
	constexpr float listCardWidth = 210.f;
	constexpr const char* chipArt = "art/ui/currency_chip.svg";

	// Names on buttons stay on one line and shrink to fit.
	LocaleObject* OneLine(LocaleObject* label)
	{
		return UIBuilder::OneLine(label, 18.f);
	}

	LocaleObject* Heading(const std::string& name, engine::Object* parent, const char* textId, engine::Vec2 at,
		float textWidth = panelWidth - 80.f)
	{
		// The default width of 920 suits a heading placed at x 40 in a panel 1000 wide: it ends at
		// 960, so both margins are 40. A heading in a narrower column must pass its own width, as
		// the team rows do.
		engine::RectTransform* rect = UIBuilder::Rect(name, parent, {textWidth, 56.f}, {0.f, 0.f}, at);
		return OneLine(UIBuilder::Label("Text", rect->GetObject(), UIBuilder::FindText(textId), 40.f,
			UIBuilder::goldText, engine::Alignment::Left));
	}

	// A horizontal strip of entries that scrolls when it holds more than it shows.
	engine::ScrollRect* Strip(const std::string& name, engine::Object* parent, engine::Vec2 at, float height,
		engine::Object*& content)
	{
		// The viewport is the fixed window and the row inside it holds the entries. Callers must
		// parent entries to the row handed back in content, because a child of the viewport would
		// be neither laid out nor scrolled.
		engine::RectTransform* viewport = UIBuilder::Rect(name, parent, {panelWidth - 80.f, height}, {0.f, 0.f}, at);
		auto* scroll = viewport->GetObject()->AddComponent<engine::ScrollRect>();
		scroll->horizontal = true;
		scroll->vertical = false;
		scroll->movement = engine::ScrollRect::Movement::Clamped;
		// The row starts with no width and the fitter below widens it to what its entries need;
		// only the height is fixed. With enemies of 130 and a spacing of 18, six take 870 and fit
		// in the window of 920, while seven take 1018 and make the strip scroll.
		engine::RectTransform* row = UIBuilder::Rect("Content", viewport->GetObject(), {0.f, height}, {0.f, 0.5f});
		auto* layout = row->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
		layout->spacing = 18.f;
		layout->childAlignment = engine::Alignment::Left;
		row->GetObject()->AddComponent<engine::ContentSizeFitter>(engine::ContentSizeFitter::Fit::PreferredSize,
			engine::ContentSizeFitter::Fit::Unconstrained);
		scroll->SetContent(row);
		scroll->SetViewport(viewport);
		content = row->GetObject();
		return scroll;
	}

	// An icon with a figure beside it, on a dark chip.
	LocaleObject* Chip(const std::string& name, engine::Object* parent, const std::string& icon, const char* textId,
		engine::Vec2 size, engine::Vec2 at, engine::Object** made = nullptr)
	{
		// The icon stands 10 larger than the chip is high and hangs 12 over its left edge. For a
		// chip of 250 by 76 the icon spans -12 to 74 and the figure 82 to 236, so they stay 8
		// apart and the figure ends 14 short of the right edge.
		engine::RectTransform* rect = UIBuilder::Rect(name, parent, size, {0.f, 0.f}, at);
		// Neither the frame nor the icon takes taps, so a chip is plain decoration until a caller
		// turns its frame's raycastTarget back on, as the loot chip does.
		UIBuilder::Frame(rect, chipArt, size.y * 0.4f)->raycastTarget = false;
		UIBuilder::Picture(UIBuilder::Rect("Icon", rect->GetObject(), {size.y + 10.f, size.y + 10.f}, {0.f, 0.5f},
			{-12.f, 0.f}), icon)->raycastTarget = false;
		engine::RectTransform* value = UIBuilder::Rect("Value", rect->GetObject(), {size.x - size.y - 20.f, size.y},
			{1.f, 0.5f}, {-14.f, 0.f});
		// The return value is the label, so the chip's own object goes out through this optional
		// pointer. A caller needs it to show or hide the whole chip or to make it a button.
		if(made)
			*made = rect->GetObject();
		return OneLine(UIBuilder::Label("Text", value->GetObject(), UIBuilder::FindText(textId), size.y * 0.5f,
			UIBuilder::lightText, engine::Alignment::Left));
	}

	// The placeholders behind a team row, where the chosen heroes go.
	void Slots(engine::Object* parent, int count)
	{
		// Each slot starts one card width plus 24 after the last, so the second stands at 224. The
		// row's layout group must keep the same spacing of 24, or the cards would no longer cover
		// their slots.
		for(int i = 0; i < count; ++i) {
			engine::RectTransform* slot = UIBuilder::Rect("Slot" + std::to_string(i + 1), parent,
				{rowCardWidth, UnitEntry::HeightFor(rowCardWidth)}, {0.f, 0.f},
				{static_cast<float>(i) * (rowCardWidth + 24.f), 0.f});
			UIBuilder::Frame(slot, UIBuilder::panel, 24.f)->color = {1.f, 1.f, 1.f, 0.45f};
		}
	}

	// Sets up a notice with an OK button and no close button. A popup that can be declined has to
	// turn closeButton on after this call, since the call would overwrite an earlier setting.
	void SetUpNotice(GenericPopup& popup, const char* titleId, const char* bodyId)
	{
		popup.title = UIBuilder::FindText(titleId);
		popup.body = UIBuilder::FindText(bodyId);
		popup.okButton = true;
		popup.closeButton = false;
	}
}



void Campaign::Build()
{
	// Children are drawn in the order they are made, so the order of the calls below is the
	// stacking order: backdrop, map, the views, the top bar over them and the fade last.
	engine::Object* root = canvas.Get();
	UIBuilder::Plain(UIBuilder::Fill("Backdrop", root), {0.07f, 0.06f, 0.1f, 1.f});

	// The stage-run map lies under everything, shown with its view.
	engine::RectTransform* map = UIBuilder::Fill("StageBackground", root);
	// The map is a sibling of the run view and not its child, so the two are switched separately:
	// code that shows stageProgressView has to activate stageBackgroundObject too.
	stageBackground = BackgroundController::Build(map);
	stageBackgroundObject = map->GetObject();
	map->GetObject()->AddComponent<engine::CanvasGroup>();
	map->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("map", 0.f, 1.f, 0.4f));
	map->GetObject()->SetActive(false);

	// Of the views built here only this one is left active; the other three switch themselves off
	// as they are built, so the screen comes up on the browser until other code picks a view.
	BuildStageInfo(root);
	BuildTeamSelect(root);
	BuildStageProgress(root);
	BuildStageCompleted(root);
	BuildTopBar(root);
	// InstantiateTemplates looks this handle up to pass on the popups, so the tutorial receives
	// them only if it is attached before that method runs.
	campaignTutorial = TutorialController::AttachTo<CampaignTutorial>(*this);

	// The fade in from a battle and out to one.
	engine::RectTransform* fade = UIBuilder::Fill("Fade", root);
	engine::Image* black = UIBuilder::Plain(fade, {0.f, 0.f, 0.f, 1.f});
	// The fade covers the whole screen even while it is clear, so if it took raycasts it would
	// swallow every tap meant for the widgets below.
	black->raycastTarget = false;
	// Starts transparent, so the screen is visible even when no fade is played. The two tweens sit
	// on the same object and are told apart by name.
	black->color.a = 0.f;
	fade->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("fadein", 1.f, 0.f, 0.5f));
	fade->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("fadeout", 0.f, 1.f, 0.3f));

	SetUpNotice(popupNoMoreRevives, "campaign.no_revives.title", "campaign.no_revives.body");
	// Leaving a run is asked for, and can be taken back.
	SetUpNotice(popupQuitStage, "campaign.quit.title", "campaign.quit.body");
	popupQuitStage.okButtonText = UIBuilder::FindText("campaign.defeated.leave");
	// Has to follow SetUpNotice, which switches the close button off; with it on, the player can
	// keep the run going instead of confirming.
	popupQuitStage.closeButton = true;

	// The loot containers' sounds rise with each container, the last one
	// its own.
	const GameController* game = GameController::instance.Get();
	// Missing sounds are skipped, so the list holds between none and three entries, in rising
	// order. Whoever plays them must go by the list's size and cope with an empty one, which is
	// also what a missing game controller or sound bank leaves.
	if(const SoundBank* sounds = game ? game->Environment().sounds : nullptr)
		for(const Sound* sound : {sounds->effects.coinSfx, sounds->effects.selectSfx, sounds->effects.rewardSfx})
			if(sound)
				itemContainerSfx.push_back(sound);
}



void Campaign::InstantiateTemplates()
{
	// The base goes first because the order of creation decides what lies on top, and the popups
	// below are meant to open over the shared ones' dim panel.
	BaseState::InstantiateTemplates();
	// The group popup, made hidden after the shared popups, so that the dim
	// panel lies under it.
	popupEnemyProgressInstance = PopupEnemyProgress::Build(popupsTransform.Get());
	popupEnemyProgressInstance->SetActive(false);
	// The dice strip becomes a child of the group popup, so it disappears with the popup, and it
	// shows only when both the popup and the strip itself are active.
	BuildCombatDice(popupEnemyProgressInstance.Get());
	// The run's ends and the defense refresh, then the rating request.
	engine::Object* layer = popupsTransform.Get();
	popupTeamDefeatedInstance = PopupTeamDefeated::Build(layer);
	popupHenchmanDefeatedInstance = PopupHenchmanDefeated::Build(layer);
	popupDropRewardsInstance = PopupDropRewards::Build(layer);
	popupRefreshDefensesInstance = PopupRefreshDefenses::Build(layer);
	popupRateAppInstance = PopupRateApp::Build(layer);
	// Goes through pointers, so the member handles themselves are used and none is copied. A popup
	// added above must join this list, or it stays as its builder left it and may cover the screen
	// from the start.
	for(const engine::Handle<engine::Object>* popup : {&popupTeamDefeatedInstance, &popupHenchmanDefeatedInstance,
			&popupDropRewardsInstance, &popupRefreshDefensesInstance, &popupRateAppInstance})
		(*popup)->SetActive(false);
	// The tutorial is handed the two popups it points into.
	if(CampaignTutorial* tutorial = campaignTutorial.Get()) {
		// The tutorial gets the popup components and not their objects, so this step has to come
		// after both popups are built.
		tutorial->popupEnemyProgress = popupEnemyProgressInstance->GetComponent<PopupEnemyProgress>();
		tutorial->popupHenchmanDefeated = popupHenchmanDefeatedInstance->GetComponent<PopupHenchmanDefeated>();
	}
}



void Campaign::BuildTopBar(engine::Object* parent)
{
	engine::RectTransform* bar = UIBuilder::Rect("TopBar", parent, {width, topBarHeight}, {0.5f, 0.f});
	UIBuilder::Frame(bar, UIBuilder::panel, 36.f);
	engine::Object* top = bar->GetObject();
	engine::RectTransform* back = UIBuilder::Rect("BackButton", top, {140.f, 140.f}, {0.f, 0.5f}, {30.f, 0.f});
	// One button serves every view, and Back decides where it leads from the view that is showing.
	// Like the other listeners of this file it captures this, so the widgets must not outlive the
	// screen.
	UIBuilder::Button(back, UIBuilder::backButton, nullptr, nullptr, false)->AddListener([this]() { Back(); });
	homeButton = back->GetObject();
	// The back button ends at 170, so a title starting at 190 leaves a gap of 20.
	engine::RectTransform* title = UIBuilder::Rect("Title", top, {560.f, 140.f}, {0.f, 0.5f}, {190.f, 0.f});
	titleText = OneLine(UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("screen.campaign"), 72.f,
		UIBuilder::goldText, engine::Alignment::Left));
	CurrencyHUD* wallet = CurrencyHUD::Build(top);
	wallet->energy = true;
	wallet->softCurrency = true;
	wallet->hardCurrency = true;
	currencyHUD = wallet;
}



void Campaign::BuildStageInfo(engine::Object* parent)
{
	engine::RectTransform* viewRect = UIBuilder::Fill("StageInfoView", parent);
	engine::Object* view = viewRect->GetObject();
	stageInfoView = view;

	// The stage's map art in a window that gives a little under the finger.
	const float artTop = topBarHeight + 150.f;
	// The window starts at 460, which is the bar's 310 plus 150. That leaves room for the name
	// banner, which spans 330 to 440, and a gap of 20 below it.
	engine::RectTransform* window = UIBuilder::Rect("StageScroll", view, {panelWidth, 700.f}, {0.5f, 0.f},
		{0.f, artTop});
	UIBuilder::Plain(window, {0.f, 0.f, 0.f, 1.f});
	auto* scroll = window->GetObject()->AddComponent<engine::ScrollRect>();
	scroll->horizontal = true;
	scroll->vertical = true;
	// The scroll itself sets no bounds here; the limit of dragLimit each way is kept by the
	// screen's Update. Without that check the art could be dragged right out of its window.
	scroll->movement = engine::ScrollRect::Movement::Unrestricted;
	// The art is wider than the window by one dragLimit on each side: 1000 plus 2 times 100 gives
	// 1200. Dragged 100 either way from the centre, its edge just reaches the window's edge and no
	// black shows. The height follows the 1080 by 1920 shape, about 2133, well beyond the window's
	// 700.
	const float artWidth = panelWidth + 2.f * dragLimit;
	engine::RectTransform* art = UIBuilder::Rect("StageEntry", window->GetObject(), {artWidth, artWidth * 1920.f / 1080.f});
	scroll->SetContent(art);
	scroll->SetViewport(window);
	// The connections are not stored, so nothing here can drop them later. That fits a listener on
	// a widget belonging to this same screen; subscriptions to longer-lived senders belong in a
	// ConnectionList such as campaignSubscriptions.
	scroll->onBeginDrag.Subscribe([this](const engine::PointerEventData&) { OnDragStart(); }).Release();
	scroll->onEndDrag.Subscribe([this](const engine::PointerEventData&) { OnDragEnd(); }).Release();
	stageScroll = scroll;
	// The marks have the window's exact rectangle but are its sibling, made after it. They
	// therefore lie over the art and stay still while the art is dragged beneath them.
	engine::RectTransform* marks = UIBuilder::Rect("Marks", view, {panelWidth, 700.f}, {0.5f, 0.f}, {0.f, artTop});
	stageEntry = StageEntry::Build(art, marks);
	// A step to another stage slides its art in from the side it comes from.
	art->GetObject()->AddComponent<engine::CanvasGroup>();
	// The fade and both slides last 0.25 seconds, so a fade played together with a slide ends with
	// it. The slides end at a zero offset, 160 to the right of which the next stage begins and 160
	// to the left the previous one.
	art->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("fadestage", 0.f, 1.f, 0.25f));
	art->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Move("nextstage", {160.f, 0.f}, {}, 0.25f)
		.WithEase(engine::Ease::OutQuad));
	art->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Move("prevstage", {-160.f, 0.f}, {}, 0.25f)
		.WithEase(engine::Ease::OutQuad));

	// The campaign's face: the stage's name, the arrows through the stages
	// over the art's sides and the way to the day's defense stage.
	engine::RectTransform* campaignFace = UIBuilder::Fill("CampaignView", view);
	// Whatever belongs to the campaign's stages alone must be a child of this object, because
	// switching it off is what clears the name, the arrows and the defense button at once. Widgets
	// shared with the defense face hang on the view instead.
	campaignView = campaignFace->GetObject();
	engine::RectTransform* banner = UIBuilder::Rect("StageName", campaignView.Get(), {640.f, 110.f}, {0.5f, 0.f},
		{0.f, topBarHeight + 20.f});
	UIBuilder::Frame(banner, UIBuilder::panel, 30.f);
	stageNameText = OneLine(UIBuilder::Label("Text", banner->GetObject(), UIBuilder::FindText("campaign.stage_name"),
		64.f, UIBuilder::goldText));
	// An offset of 285 plus half the button's 130 gives 350, the middle of the window's 700.
	engine::RectTransform* previous = UIBuilder::Rect("PrevStageButton", campaignView.Get(), {130.f, 130.f}, {0.f, 0.f},
		{10.f, artTop + 285.f});
	UIBuilder::Button(previous, UIBuilder::backButton, nullptr, nullptr, false)->AddListener([this]() {
		PreviousStage();
	});
	prevStageButton = previous->GetObject();
	// The same arrow turned about its centre to point the other way.
	engine::RectTransform* next = UIBuilder::Rect("NextStageButton", campaignView.Get(), {130.f, 130.f}, {1.f, 0.f},
		{-75.f, artTop + 350.f});
	// Mirroring works about the pivot, so the pivot moves to the centre first; about the right
	// edge, the flip would throw the button outside the screen. The position is therefore the
	// centre's: 75 from the right less half of 130 leaves a margin of 10, and 350 down matches the
	// other arrow.
	next->pivot = {0.5f, 0.5f};
	next->localScale = {-1.f, 1.f};
	UIBuilder::Button(next, UIBuilder::backButton, nullptr, nullptr, false)->AddListener([this]() { NextStage(); });
	nextStageButton = next->GetObject();
	// Must come after campaignView is set, since the defense button is parented to it. Called
	// before the panel and the enter button are made, it also leaves the defense face beneath
	// those shared widgets.
	BuildDefense(view);

	// The condition, the enemies and the rewards.
	const float infoTop = artTop + 720.f;
	// The rows inside stand at fixed offsets: condition 18 to 118, enemies' heading from 132 and
	// strip 192 to 322, rewards' heading from 346 and strip 406 to 526, out of 560. A larger
	// enemySide or rewardSide needs the offsets below it and the panel's height changed as well.
	engine::RectTransform* info = UIBuilder::Rect("StageInfo", view, {panelWidth, 560.f}, {0.5f, 0.f},
		{0.f, infoTop});
	UIBuilder::Frame(info, UIBuilder::panel, 36.f);
	engine::Object* panel = info->GetObject();
	engine::RectTransform* conditionIcon = UIBuilder::Rect("ConditionIcon", panel, {84.f, 84.f}, {0.f, 0.f},
		{40.f, 26.f});
	infoConditionIcon = UIBuilder::Picture(conditionIcon, "");
	infoConditionIcon->raycastTarget = false;
	engine::RectTransform* conditionRect = UIBuilder::Rect("Condition", panel, {panelWidth - 180.f, 100.f}, {0.f, 0.f},
		{140.f, 18.f});
	// This label and the one for no condition share one rectangle, so only one may show at a time
	// or their texts overlap. This one gets no text here, as its words depend on the stage.
	conditionsInfoText = UIBuilder::Label("ConditionText", conditionRect->GetObject(), nullptr, 38.f,
		UIBuilder::lightText, engine::Alignment::Left);
	noConditionsInfoText = UIBuilder::Label("NoConditionText", conditionRect->GetObject(),
		UIBuilder::FindText("campaign.no_condition"), 38.f, UIBuilder::lightText, engine::Alignment::Left);

	Heading("EnemiesHeading", panel, "campaign.enemies", {40.f, 132.f});
	engine::Object* enemies = nullptr;
	henchmenScroll = Strip("Henchmen", panel, {40.f, 192.f}, enemySide, enemies);
	// The entries are made once and reused for each stage the player looks at. Strip has to run
	// first, because it is what sets the row they are parented to.
	for(int i = 0; i < enemySlots; ++i)
		stageEnemyEntries.Add(EnemyEntry::Build(enemies, enemySide)->GetObject());
	Heading("RewardsHeading", panel, "campaign.stage_rewards", {40.f, 346.f});
	engine::Object* rewards = nullptr;
	// The returned scroll is dropped, since only the enemies' strip is kept in a member for other
	// code to reach.
	Strip("StageRewards", panel, {40.f, 406.f}, rewardSide, rewards);
	ItemEntry::Parts parts;
	for(int i = 0; i < rewardSlots; ++i)
		stageRewardInfoEntries.Add(ItemEntry::Build(rewards, rewardSide, parts)->GetObject());

	// Only the current stage can be entered; from any other the button leads back to it.
	engine::RectTransform* enter = UIBuilder::Rect("EnterStageButton", view, {600.f, 150.f}, {0.5f, 1.f},
		{0.f, -40.f});
	LocaleObject* enterLabel = nullptr;
	// The button lies on the shared view, so the same tap leads to the team selection from a
	// campaign stage and from the defense stage; selectedStage or the like must already be settled
	// by then.
	UIBuilder::Button(enter, UIBuilder::primaryButton, UIBuilder::FindText("campaign.enter"), &enterLabel)
		->AddListener([this]() { InitializeTeamSelect(); });
	OneLine(enterLabel);
	enterStageButton = enter->GetObject();
	// Has exactly the enter button's rectangle, and the defense face's refresh button has it too.
	// Code that updates the browser must leave at most one of the three active, or the topmost
	// takes the taps.
	engine::RectTransform* current = UIBuilder::Rect("CurrentStageButton", view, {600.f, 150.f}, {0.5f, 1.f},
		{0.f, -40.f});
	LocaleObject* currentLabel = nullptr;
	UIBuilder::Button(current, UIBuilder::secondaryButton, UIBuilder::FindText("campaign.to_current"), &currentLabel)
		->AddListener([this]() { CurrentStage(); });
	OneLine(currentLabel);
	currentStageButton = current->GetObject();
}



void Campaign::BuildTeamSelect(engine::Object* parent)
{
	engine::RectTransform* viewRect = UIBuilder::Fill("TeamSelectView", parent);
	engine::Object* view = viewRect->GetObject();
	teamSelectView = view;
	view->SetActive(false);

	engine::RectTransform* count = UIBuilder::Rect("HeroesSelected", view, {700.f, 90.f}, {0.5f, 0.f},
		{0.f, topBarHeight + 20.f});
	UIBuilder::Frame(count, chipArt, 36.f);
	heroesSelectedText = OneLine(UIBuilder::Label("Text", count->GetObject(),
		UIBuilder::FindText("campaign.heroes_selected"), 48.f, UIBuilder::lightText));

	// The formation as the battle stands it: the back row behind, the front
	// row facing the enemies on the right.
	const float formationTop = topBarHeight + 130.f;
	const float cardHeight = UnitEntry::HeightFor(rowCardWidth);
	// The height is made of 96 above the cards for the heading, the card itself and 34 below it.
	// Taking the card's height from UnitEntry keeps the panel right when the card's shape changes.
	engine::RectTransform* formation = UIBuilder::Rect("Formation", view, {panelWidth, cardHeight + 130.f},
		{0.5f, 0.f}, {0.f, formationTop});
	UIBuilder::Frame(formation, UIBuilder::panel, 36.f);
	// Two cards of 200 and a space of 24 give 424. The 2 stands for rowCards, so a change to that
	// constant has to be made here too.
	const float rowWidth = 2.f * rowCardWidth + 24.f;
	// The width left over is split into three equal gaps: 1000 less 848 is 152, so about 50.7
	// each. The back row starts at 50.7 and the front row at 525.3, ending 50.7 before the right
	// edge.
	const float gap = (panelWidth - 2.f * rowWidth) / 3.f;
	struct Row {
		const char* name;
		const char* textId;
		ObjectPooler* pool;
		float x;
	};
	// Both rows are built by the same steps and differ only in this table; the pointer sends each
	// row's cards to its own pool.
	for(const Row& row : {Row{"BackRow", "campaign.back_row", &backTeamEntries, gap},
			Row{"FrontRow", "campaign.front_row", &frontTeamEntries, 2.f * gap + rowWidth}}) {
		Heading(std::string(row.name) + "Heading", formation->GetObject(), row.textId, {row.x, 24.f}, rowWidth);
		engine::RectTransform* cards = UIBuilder::Rect(row.name, formation->GetObject(), {rowWidth, cardHeight},
			{0.f, 0.f}, {row.x, 96.f});
		// The placeholders go in before the cards, so a shown card covers its slot and an unused
		// slot stays visible.
		Slots(cards->GetObject(), rowCards);
		// The cards get a layer of their own because the layout group arranges all the children of
		// its object; on the outer one it would push the slots and cards into a single line.
		engine::RectTransform* shown = UIBuilder::Fill("Cards", cards->GetObject());
		auto* layout = shown->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
		layout->spacing = 24.f;
		for(int i = 0; i < rowCards; ++i) {
			engine::Object* card = UnitEntry::Build(shown->GetObject(), rowCardWidth)->GetObject();
			card->SetName(std::string(row.name) + "Card" + std::to_string(i + 1));
			row.pool->Add(card);
		}
	}

	// Every unlocked hero, four to a line.
	const float listTop = formationTop + cardHeight + 150.f;
	// The 230 kept free at the bottom holds the start button, 150 high and 40 off the edge, and a
	// gap of 40 above it. The list takes what the formation leaves, so taller row cards make it
	// shorter.
	const float listHeight = 1920.f - 230.f - listTop;
	engine::RectTransform* list = UIBuilder::Rect("HeroList", view, {panelWidth, listHeight}, {0.5f, 0.f},
		{0.f, listTop});
	UIBuilder::Frame(list, UIBuilder::panel, 36.f);
	engine::RectTransform* viewport = UIBuilder::Fill("UnitScroll", list->GetObject(), 20.f);
	auto [scroll, content] = UIBuilder::VerticalList(viewport, panelWidth - 40.f);
	auto* grid = content->GetObject()->AddComponent<engine::GridLayoutGroup>();
	// Four cards of 210, three spaces of 22 and the padding of 20 at both sides come to 946,
	// inside the list's 960. A fifth column would need 1178.
	grid->cellSize = {listCardWidth, UnitEntry::HeightFor(listCardWidth)};
	grid->spacing = {22.f, 22.f};
	grid->columns = 4;
	grid->padding = {20.f, 20.f, 20.f, 20.f};
	content->GetObject()->AddComponent<engine::ContentSizeFitter>();
	unitScroll = scroll;
	// One card per hero the player has; heroes only ever join the list.
	const GameController* game = GameController::instance.Get();
	// Without a game controller the list is simply built empty. The count is read once, here, so
	// this loop makes no card for a hero gained later.
	const size_t heroes = game ? game->unitInstances.size() : 0;
	for(size_t i = 0; i < heroes; ++i) {
		engine::Object* card = UnitEntry::Build(content->GetObject(), listCardWidth)->GetObject();
		card->SetName("HeroCard" + std::to_string(i + 1));
		unitEntries.Add(card);
	}

	engine::RectTransform* start = UIBuilder::Rect("StartStageButton", view, {600.f, 150.f}, {0.5f, 1.f},
		{0.f, -40.f});
	LocaleObject* startLabel = nullptr;
	engine::Button* button = UIBuilder::Button(start, UIBuilder::primaryButton, UIBuilder::FindText("campaign.start"),
		&startLabel);
	button->AddListener([this]() { BeginStageAttempt(); });
	OneLine(startLabel);
	startStageButton = button;
}



void Campaign::BuildStageProgress(engine::Object* parent)
{
	engine::RectTransform* viewRect = UIBuilder::Fill("StageProgressView", parent);
	engine::Object* view = viewRect->GetObject();
	stageProgressView = view;
	view->SetActive(false);

	// The markers stand on the map, from its centre.
	engine::RectTransform* groups = UIBuilder::Fill("EnemyGroups", view);
	// Markers are placed relative to this full-screen layer, so its children share one coordinate
	// space with the map beneath.
	enemyGroupsTransform = groups->GetObject();
	engine::RectTransform* armory = engine::RectTransform::Of(ArmoryMapEntry::Build(groups->GetObject())->GetObject());
	// The pivot is the bottom centre, because y grows downward. A marker put at a map point
	// therefore stands on it with its foot and rises above it, whatever its height.
	armory->pivot = {0.5f, 1.f};
	armoryEntry = armory->GetObject();
	// Hidden by default, as the armory belongs on the map only after a revive. It is made before
	// the group markers, so they are drawn over it where they meet.
	armory->GetObject()->SetActive(false);
	for(int i = 0; i < markerCount; ++i) {
		engine::RectTransform* marker = engine::RectTransform::Of(EnemyMapEntry::Build(groups->GetObject())->GetObject());
		marker->pivot = {0.5f, 1.f};
		marker->GetObject()->SetName("EnemyGroup" + std::to_string(i + 1));
		enemyGroupEntries.Add(marker->GetObject());
	}

	// What the run stands at, under the top bar.
	engine::RectTransform* info = UIBuilder::Rect("RunInfo", view, {panelWidth, 230.f}, {0.5f, 0.f},
		{0.f, topBarHeight + 10.f});
	UIBuilder::Frame(info, UIBuilder::panel, 36.f)->color = {1.f, 1.f, 1.f, 0.92f};
	engine::Object* panel = info->GetObject();
	engine::RectTransform* name = UIBuilder::Rect("Name", panel, {420.f, 90.f}, {0.f, 0.f}, {40.f, 20.f});
	stageProgressNameText = OneLine(UIBuilder::Label("StageName", name->GetObject(),
		UIBuilder::FindText("campaign.stage_name"), 56.f, UIBuilder::goldText, engine::Alignment::Left));
	// Lies in the same rectangle as the stage's name and starts hidden, which makes the campaign
	// name the default. A defense run has to swap the two, never show both.
	defenseProgressText = OneLine(UIBuilder::Label("DefenseName", name->GetObject(),
		UIBuilder::FindText("campaign.defense_title"), 56.f, UIBuilder::goldText, engine::Alignment::Left));
	defenseProgressText->GetObject()->SetActive(false);
	teamPowerText = Chip("TeamPower", panel, "art/stats/attack.svg", "home.amount", {250.f, 76.f},
		{480.f, 27.f});
	engine::Object* loot = nullptr;
	lootQuantityText = Chip("Loot", panel, "art/loot/satchel_highlighted.svg", "home.amount", {190.f, 76.f},
		{770.f, 27.f}, &loot);
	lootView = loot;
	// The loot so far, a tap away: the chip's frame takes the tap.
	loot->GetComponent<engine::Image>()->raycastTarget = true;
	loot->AddComponent<engine::Button>()->AddListener([this]() { OpenDropRewardsPopup(); });
	// Leaving the run, asked for first.
	engine::RectTransform* leave = UIBuilder::Rect("QuitStageButton", view, {300.f, 100.f}, {1.f, 0.f},
		{-40.f, topBarHeight + 256.f});
	LocaleObject* leaveLabel = nullptr;
	UIBuilder::Button(leave, UIBuilder::secondaryButton, UIBuilder::FindText("campaign.defeated.leave"), &leaveLabel)
		->AddListener([this]() { OpenQuitStagePopup(); });
	OneLine(leaveLabel);
	engine::RectTransform* condition = UIBuilder::Rect("Condition", panel, {panelWidth - 80.f, 100.f}, {0.f, 0.f},
		{40.f, 118.f});
	conditionText = UIBuilder::Label("ConditionText", condition->GetObject(),
		UIBuilder::FindText("home.amount"), 36.f, UIBuilder::lightText, engine::Alignment::Left);
	// Shares its rectangle with the condition text, so the code that fills the panel must show one
	// and hide the other, as in the browser.
	noConditionsProgressText = UIBuilder::Label("NoConditionText", condition->GetObject(),
		UIBuilder::FindText("campaign.no_condition"), 36.f, UIBuilder::lightText, engine::Alignment::Left);
}



void Campaign::BuildStageCompleted(engine::Object* parent)
{
	engine::RectTransform* viewRect = UIBuilder::Fill("StageCompletedView", parent);
	engine::Object* view = viewRect->GetObject();
	stageCompletedView = view;
	// The group and the fade sit on the view itself, so the panel and the continue button appear
	// together as one piece.
	view->AddComponent<engine::CanvasGroup>();
	view->AddComponent<engine::Tween>(engine::TweenSettings::Fade("stagecomplete", 0.f, 1.f, 0.4f));
	view->SetActive(false);

	engine::RectTransform* panelRect = UIBuilder::Rect("CompletedPanel", view, {panelWidth, 1060.f}, {0.5f, 0.f},
		{0.f, topBarHeight + 160.f});
	UIBuilder::Frame(panelRect, UIBuilder::panel, 36.f);
	engine::Object* panel = panelRect->GetObject();
	engine::RectTransform* title = UIBuilder::Rect("CompletedTitle", panel, {panelWidth - 80.f, 120.f}, {0.5f, 0.f},
		{0.f, 40.f});
	OneLine(UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("campaign.completed.title"), 80.f,
		UIBuilder::goldText));
	Heading("CompletedRewardsHeading", panel, "campaign.stage_rewards", {40.f, 200.f});
	engine::Object* rewards = nullptr;
	Strip("CompletedRewards", panel, {40.f, 270.f}, 150.f, rewards);
	ItemEntry::Parts parts;
	// A pool apart from the browser's, with entries of 150 instead of 120, so filling one view
	// leaves the other's entries untouched.
	for(int i = 0; i < rewardSlots; ++i)
		stageRewardCompleteEntries.Add(ItemEntry::Build(rewards, 150.f, parts)->GetObject());
	Heading("CompletedLootHeading", panel, "campaign.completed.loot", {40.f, 480.f});
	engine::Object* loot = nullptr;
	dropRewardsScroll = Strip("DropRewardsScroll", panel, {40.f, 560.f}, 200.f, loot);
	// No loot entry is made here, since how many containers a run brings is not known when the
	// screen is built. The row is kept so that entries can be parented to it later, and the scroll
	// so that it can follow them.
	dropRewardEntriesTransform = loot;
	engine::RectTransform* body = UIBuilder::Rect("CompletedBody", panel, {panelWidth - 80.f, 200.f}, {0.5f, 0.f},
		{0.f, 800.f});
	// A full sentence needs several lines, so this label wraps within its 920 instead of shrinking
	// to one line like the titles and buttons.
	UIBuilder::Label("Text", body->GetObject(), UIBuilder::FindText("campaign.completed.body"), 40.f,
		UIBuilder::lightText)->text->wrap = true;

	engine::RectTransform* button = UIBuilder::Rect("StageCompleteButton", view, {600.f, 150.f}, {0.5f, 1.f},
		{0.f, -40.f});
	LocaleObject* label = nullptr;
	stageCompleteButton = UIBuilder::Button(button, UIBuilder::primaryButton, UIBuilder::FindText("battle.continue"),
		&label);
	stageCompleteButton->AddListener([this]() { CompleteStage(); });
	OneLine(label);
}



void Campaign::BuildDefense(engine::Object* view)
{
	// The defense face shares the art, the condition, the enemies, the
	// rewards and the enter button with the campaign's; it adds the day's
	// runs, the countdown to the next defense stage, the paid refresh and the
	// way back to the campaign.
	engine::Object* face = campaignView.Get();
	// As a child of the campaign face it vanishes when the defense face takes over. It spans 866
	// to 1066, and the banner, 640 wide and centred, ends at 860, so a wider banner would run into
	// it.
	engine::RectTransform* defense = UIBuilder::Rect("DefenseButton", face, {200.f, 110.f}, {1.f, 0.f},
		{-14.f, topBarHeight + 20.f});
	LocaleObject* defenseLabel = nullptr;
	defenseButton = UIBuilder::Button(defense, UIBuilder::secondaryButton,
		UIBuilder::FindText("campaign.defense.button"), &defenseLabel);
	defenseButton->AddListener([this]() { DefenseStage(); });
	OneLine(defenseLabel);
	// The badge sticks out 12 over the button's top right corner and the lock 18 over its top
	// left. Neither takes raycasts, so a tap on a corner they cover still reaches the button, and
	// as its children they move and hide with it.
	engine::RectTransform* badge = UIBuilder::Rect("DefenseBadge", defense->GetObject(), {44.f, 44.f}, {1.f, 0.f},
		{12.f, -12.f});
	UIBuilder::Picture(badge, "art/ui/badge.svg")->raycastTarget = false;
	defenseBadge = badge->GetObject();
	engine::RectTransform* lock = UIBuilder::Rect("DefenseLocked", defense->GetObject(), {60.f, 60.f}, {0.f, 0.f},
		{-18.f, -18.f});
	UIBuilder::Picture(lock, "art/ui/lock.svg")->raycastTarget = false;
	defenseLocked = lock->GetObject();

	engine::RectTransform* faceRect = UIBuilder::Fill("DefenseView", view);
	defenseView = faceRect->GetObject();
	// The browser starts on the campaign's stages; the two faces have banners in the same place,
	// so one must be off whenever the other is on.
	defenseView->SetActive(false);
	engine::RectTransform* banner = UIBuilder::Rect("DefenseName", defenseView.Get(), {640.f, 110.f}, {0.5f, 0.f},
		{0.f, topBarHeight + 20.f});
	UIBuilder::Frame(banner, UIBuilder::panel, 30.f);
	OneLine(UIBuilder::Label("Text", banner->GetObject(), UIBuilder::FindText("campaign.defense_title"), 64.f,
		UIBuilder::goldText));
	// Over the art's top: the runs left today and the countdown.
	const float artTop = topBarHeight + 150.f;
	// This chip spans 480 to 560 and the countdown's 570 to 640, both over the art that starts at
	// 460. With raycasts off on their frames, a drag begun there still moves the art.
	engine::RectTransform* attempts = UIBuilder::Rect("DefenseAttempts", defenseView.Get(), {620.f, 80.f}, {0.5f, 0.f},
		{0.f, artTop + 20.f});
	UIBuilder::Frame(attempts, chipArt, 30.f)->raycastTarget = false;
	defenseAttemptsText = OneLine(UIBuilder::Label("Text", attempts->GetObject(),
		UIBuilder::FindText("campaign.defense.attempts"), 40.f, UIBuilder::lightText));
	engine::RectTransform* timer = UIBuilder::Rect("DefenseTimer", defenseView.Get(), {620.f, 70.f}, {0.5f, 0.f},
		{0.f, artTop + 110.f});
	UIBuilder::Frame(timer, chipArt, 26.f)->raycastTarget = false;
	defenseStageTimer = OneLine(UIBuilder::Label("Text", timer->GetObject(),
		UIBuilder::FindText("campaign.defense.timer"), 36.f, UIBuilder::goldText));
	engine::RectTransform* back = UIBuilder::Rect("CampaignStagesButton", defenseView.Get(), {200.f, 110.f},
		{0.f, 0.f}, {14.f, topBarHeight + 20.f});
	LocaleObject* backLabel = nullptr;
	// Runs the same handler as the button leading back to the current stage, so a change to
	// CurrentStage affects both ways and it has to restore the campaign face as well.
	UIBuilder::Button(back, UIBuilder::secondaryButton, UIBuilder::FindText("screen.campaign"), &backLabel)
		->AddListener([this]() { CurrentStage(); });
	OneLine(backLabel);
	// In the enter button's place once today's runs are used up.
	engine::RectTransform* refresh = UIBuilder::Rect("RefreshDefensesButton", defenseView.Get(), {600.f, 150.f},
		{0.5f, 1.f}, {0.f, -40.f});
	LocaleObject* refreshLabel = nullptr;
	// The tap only opens the popup; the paid refresh itself is a separate method, so nothing is
	// spent by this button alone.
	UIBuilder::Button(refresh, UIBuilder::secondaryButton, UIBuilder::FindText("campaign.defense.refresh"),
		&refreshLabel)->AddListener([this]() { ShowRefreshDefensesPopup(); });
	OneLine(refreshLabel);
	refreshDefensesButton = refresh->GetObject();
}



void Campaign::BuildCombatDice(engine::Object* popup)
{
	// Under the group popup's window, sliding up into place.
	const GameController* game = GameController::instance.Get();
	// A missing controller or missing globals count as no sets, which gives an empty strip instead
	// of a failure.
	const size_t sets = game && game->globals ? game->globals->combatDice.size() : 0;
	constexpr float side = 128.f;
	// The strip does not scroll, so its width limits the sets it can hold: seven of 128 with
	// spaces of 12 take 968 of the 1060, while eight would take 1108 and spill over the frame.
	engine::RectTransform* strip = UIBuilder::Rect("CombatDiceView", popup, {1060.f, side + 40.f}, {0.5f, 1.f},
		{0.f, -110.f});
	UIBuilder::Frame(strip, UIBuilder::panel, 30.f);
	auto* row = strip->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
	row->spacing = 12.f;
	row->childAlignment = engine::Alignment::Center;
	// The strip slides up from 220 below its place and slows as it arrives; the second tween is
	// the same path backwards, gathering speed.
	strip->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Move("showdice", {0.f, 220.f}, {}, 0.3f)
		.WithEase(engine::Ease::OutQuad));
	// The duration is the header's diceHideDelay, so code that switches the strip off after the
	// slide should wait by that constant and not by a number of its own.
	strip->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Move("hidedice", {}, {0.f, 220.f},
		diceHideDelay).WithEase(engine::Ease::InQuad));
	combatDiceView = strip->GetObject();
	for(size_t i = 0; i < sets; ++i) {
		CombatDiceEntry* entry = CombatDiceEntry::Build(strip->GetObject(), side);
		entry->GetObject()->SetName("CombatDiceEntry" + std::to_string(i + 1));
		// Each entry starts hidden, so showing the strip is not enough: the entries for the dice
		// sets on offer have to be activated one by one.
		entry->GetObject()->SetActive(false);
		combatDiceEntries.Add(entry->GetObject());
	}
	// Off until asked for, so opening the group popup does not bring the dice with it.
	strip->GetObject()->SetActive(false);
}
