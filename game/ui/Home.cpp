/*
 * Runs the hub screen: a draggable map under a top bar, side buttons, offers and a navigation bar,
 * each leading to a popup, the store or another scene. Build lays out the widgets and stores
 * handles to them, Start creates the popups, and Initialize fills everything and starts two timed
 * loops. While the screen is enabled, wallet, quest and daily events lead back to UpdateUI, which
 * reads all its values afresh from the game controller. Settings popups and tooltips have canvases
 * and open and close events of their own, apart from the screen's other popups.
 */
#include "game/ui/Home.h"

#include "engine/app/Application.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/model/Content.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Levels.h"
#include "game/model/SceneParameters.h"
#include "game/model/Stage.h"
#include "game/model/UnitInstance.h"
#include "game/services/AdsController.h"
#include "game/text/TextHandler.h"
#include "game/ui/AdWatchedTooltip.h"
#include "game/ui/CloseSettingsTooltipButton.h"
#include "game/ui/CurrencyHUD.h"
#include "game/ui/GenericPopup.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/PopupSettings.h"
#include "game/ui/PopupWatchAd.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/TestAdPopup.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UITemplates.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
	// The map is larger than the screen by the drag limit each way.
	engine::Vec2 MapSize()
	{
		// Build and PrepareArt both take the size from here, so the picture is loaded at the size
		// it is drawn. As an example, a limit of 100 would turn a 1080 wide canvas into a 1280
		// wide map.
		return {engine::RenderBackend::canvasSize.x + 2.f * Home::dragLimit,
			engine::RenderBackend::canvasSize.y + 2.f * Home::dragLimit};
	}

	// The settings layer sits between the screen's popups (10) and tooltips
	// (20): its tooltips over its popup.
	constexpr int settingsPopupOrder = 14;
	// Must stay above settingsPopupOrder and below the 20 of the screen's tooltips.
	constexpr int settingsTooltipsOrder = 16;

	constexpr const char* badgeArt = "art/ui/badge.svg";
	constexpr const char* lockArt = "art/ui/lock.svg";
	constexpr const char* chipArt = "art/ui/currency_chip.svg";

	void Show(const engine::Handle<engine::Object>& object, bool shown)
	{
		// An object already in the wanted state is left alone, so UpdateUI can run on every event
		// without switching things on again. An empty handle is ignored.
		if(engine::Object* target = object.Get(); target && target->ActiveSelf() != shown)
			target->SetActive(shown);
	}

	engine::Object* AddBadge(engine::Object* button)
	{
		engine::RectTransform* badge = UIBuilder::Rect("Badge", button, {56.f, 56.f}, {1.f, 0.f}, {6.f, -6.f});
		UIBuilder::Picture(badge, badgeArt)->raycastTarget = false;
		// Badges start hidden; UpdateUI decides when each one shows.
		badge->GetObject()->SetActive(false);
		return badge->GetObject();
	}

	// Names on the buttons' bands stay on one line and shrink to fit it.
	LocaleObject* OneLine(LocaleObject* label)
	{
		UIBuilder::OneLine(label, 18.f);
		engine::RectTransform::Of(label->GetObject())->Stretch(8.f);
		return label;
	}

	// A square button of the hub: its icon, and its name on a band below.
	engine::Button* IconButton(const std::string& name, engine::Object* parent, engine::Vec2 size,
		engine::Vec2 anchor, engine::Vec2 offset, const std::string& icon, const char* textId,
		const char* sprite = UIBuilder::secondaryButton, float bandMargin = 40.f)
	{
		engine::RectTransform* rect = UIBuilder::Rect(name, parent, size, anchor, offset);
		engine::Button* button = UIBuilder::Button(rect, sprite, nullptr);
		// The icon takes 66% of the shorter side and sits 6% of the height below the top edge: a
		// 150 square button gets a 99 icon, 9 down.
		const float iconSize = std::min(size.x, size.y) * 0.66f;
		engine::RectTransform* iconRect = UIBuilder::Rect("Icon", rect->GetObject(), {iconSize, iconSize},
			{0.5f, 0.f}, {0.f, size.y * 0.06f});
		UIBuilder::Picture(iconRect, icon)->raycastTarget = false;
		// Without a text id there is no band, and the caller may add its own, as the gem card
		// does. The band is bandMargin wider than the button, so 150 with the default 40 gives
		// 190.
		if(textId) {
			engine::RectTransform* band = UIBuilder::Rect("Name", rect->GetObject(), {size.x + bandMargin, 58.f},
				{0.5f, 1.f}, {0.f, 18.f});
			UIBuilder::Frame(band, UIBuilder::panel, 24.f)->raycastTarget = false;
			OneLine(UIBuilder::Label("Text", band->GetObject(), UIBuilder::FindText(textId), 34.f, UIBuilder::lightText));
		}
		return button;
	}
}



Home::Home()
{
	Make({SharedObject::ItemTooltip, SharedObject::CurrencyTooltip, SharedObject::CombatDiceTooltip,
		SharedObject::PopupNotEnoughCurrency, SharedObject::PopupPurchaseEnergy});
	Make(SharedGroup::globalPopups);
	Make(SharedGroup::store);
	// Only the builders are stored here; Start makes the actual objects from them.
	popupWatchAds = &PopupWatchAd::Build;
	popupSettings = &PopupSettings::Build;
	adWatchedTooltip = &AdWatchedTooltip::Build;
}



void Home::OnEnable()
{
	// The base class subscribes to its own events first. The ones added here are gathered in
	// homeSubscriptions so that OnDisable can drop them together.
	BaseState::OnEnable();
	homeSubscriptions += EventManager::OnStoreSelected.Subscribe([this](StoreTab tab) { OpenStorePopup(tab); });
	homeSubscriptions += EventManager::OnQuantityUpdate.Subscribe(this, &Home::UpdateUI);
	homeSubscriptions += EventManager::OnNotEnoughCurrency.Subscribe(
		[this](const Currency* currency) { NotEnoughCurrency(currency); });
	homeSubscriptions += EventManager::OnCurrencySelected.Subscribe(
		[this](const Currency* currency) { ShowCurrencyTooltip(currency); });
	homeSubscriptions += EventManager::OnQuestUpdated.Subscribe(this, &Home::UpdateUI);
	homeSubscriptions += EventManager::OnDailyRefreshed.Subscribe(this, &Home::UpdateUI);
	// A new language is not applied to the labels in place: the game goes back through the splash
	// scene.
	homeSubscriptions += EventManager::OnLanguageUpdated.Subscribe(this, &Home::LoadSplashScreen);
	homeSubscriptions += EventManager::OnSettingsTooltipCreated.Subscribe(
		[this](const ObjectTemplate& tooltipTemplate, engine::Object*& made) {
			// The event hands its result back through the reference, so whoever raised it receives
			// the tooltip made on this screen's settings layer.
			made = CreateSettingsTooltip(tooltipTemplate);
		});
	homeSubscriptions += EventManager::OnSettingsTooltipOpened.Subscribe(this, &Home::SettingsTooltipOpened);
	homeSubscriptions += EventManager::OnSettingsTooltipClosed.Subscribe(this, &Home::SettingsTooltipClosed);
	homeSubscriptions += EventManager::OnSettingsPopupOpened.Subscribe(this, &Home::SettingsPopupOpened);
	homeSubscriptions += EventManager::OnSettingsPopupClosed.Subscribe(this, &Home::SettingsPopupClosed);
	homeSubscriptions += EventManager::OnAdWatched.Subscribe(this, &Home::ShowAdWatchedTooltip);
}



void Home::OnDisable()
{
	BaseState::OnDisable();
	// Without this a disabled screen would still open popups and change scenes on events, and
	// enabling it again would subscribe everything twice.
	homeSubscriptions.DisconnectAll();
}



void Home::Start()
{
	BaseState::Start();
	// The popups other layers build, unless the screen was given its own.
	if(!popupPlayerInfo)
		popupPlayerInfo = templates->playerInfoPopup;
	if(!popupStarterPack)
		popupStarterPack = templates->starterPackPopup;
	engine::Object* popups = popupsTransform.Get();
	if(templates) {
		if(!dailyTasksPopup)
			dailyTasksPopup = templates->dailyTasksPopup;
		if(!dailyRewardsPopup)
			dailyRewardsPopup = templates->dailyRewardsPopup;
	}
	dailyTasksPopupInstance = Instantiate(dailyTasksPopup, popups);
	popupWatchAdsInstance = Instantiate(popupWatchAds, popups);
	popupPlayerInfoInstance = Instantiate(popupPlayerInfo, popups);
	popupStarterPackInstance = Instantiate(popupStarterPack, popups);
	dailyRewardsPopupInstance = Instantiate(dailyRewardsPopup, popups);
	// The settings popup goes under its own canvas rather than with the other popups, so that it
	// is layered by settingsPopupOrder.
	popupSettingsInstance = Instantiate(popupSettings, settingsPopupTransform.Get());
	adWatchedTooltipInstance = Instantiate(adWatchedTooltip, tooltipsTransform.Get());
	// Comes last because Initialize may open the starter pack at once, and that needs its instance
	// to exist.
	Initialize();
}



void Home::Update()
{
	// The position is only corrected between OnDragStart and OnDragEnd.
	if(!beingDragged)
		return;
	engine::ScrollRect* scroll = homeScroll.Get();
	engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
	if(!content)
		return;
	// A reference, so the clamping below moves the map directly. The map reaches dragLimit past
	// the screen on each side, so within these bounds its edges never come into view.
	engine::Vec2& position = content->anchoredPosition;
	position.x = std::clamp(position.x, -dragLimit, dragLimit);
	position.y = std::clamp(position.y, -dragLimit, dragLimit);
}



void Home::Initialize()
{
	UpdateUI();
	StartSequence(ForgeLoop());
	StartSequence(StarterPackCountdown());
	GameController* controller = GameController::instance.Get();
	if(!controller)
		return;
	// Opened before the popup check further down, so that the check counts it as open and a queued
	// level-up does not come up over it.
	if(ShowStarterPackOnEntry(*controller))
		OpenStarterPackPopup();
	controller->CheckPlayerLevel();
	// A level-up found here is queued; with no popup open nothing would
	// close to show it, so the queue is looked at once now.
	const engine::Handle<engine::Object>& popupPanel = Instance(SharedObject::PopupPanel);
	// Two signs of an open popup are looked at: the shared panel and the starter pack itself.
	const bool popupOpen = (popupPanel && popupPanel->ActiveSelf())
		|| (popupStarterPackInstance && popupStarterPackInstance->ActiveSelf());
	if(!popupOpen)
		CheckPopupQueue();
}



// Redraws whatever depends on the player's state. It runs on entry and after wallet, quest and
// daily events, so each step sets both the on and the off case instead of relying on what was
// shown before.
void Home::UpdateUI()
{
	GameController* controller = GameController::instance.Get();
	if(!controller || !controller->globals)
		return;
	const Globals& globals = *controller->globals;
	const Language* language = controller->language;

	if(LocaleObject* level = playerLevelText.Get(); level && controller->playerLevel)
		level->UpdateText(std::to_string(controller->playerLevel->level));
	if(LocaleObject* vip = vipLevelText.Get(); vip && controller->vipLevel)
		vip->UpdateText(TextHandler::GetLocaleString(language, controller->vipLevel->vipName).value_or(std::string()));

	// Without a player level the forge counts as locked. The unlock level itself is enough: with
	// an unlock level of 5, level 5 opens it and level 4 does not.
	const bool forgeOpen = controller->playerLevel && controller->playerLevel->level >= globals.forgeUnlockLevel;
	if(engine::Button* forge = forgeButton.Get())
		forge->SetInteractable(forgeOpen);
	Show(forgeLocked, !forgeOpen);
	// The lock text needs its number only while the lock is visible, so an open forge skips the
	// formatting.
	if(LocaleObject* lockText = forgeLockedText.Get(); lockText && !forgeOpen)
		if(auto text = TextHandler::UpdateStringSingleInt(language, lockText->locale, globals.forgeUnlockLevel))
			lockText->UpdateText(*text);

	Show(inventoryBadge, controller->CheckItemShards() || controller->CheckCollectionItems());
	Show(dailyTasksBadge, controller->DailyTasksReady());
	Show(chestsBadge, controller->FreePullAvailable());
	Show(heroesBadge, CanUpgradeHeroes(*controller));
	Show(dailyRewardsBadge, !controller->dailyRewardCollected);

	// No next level means the player is at the top, or that no level is loaded. Both show the
	// maximum text and a full bar in place of the progress numbers.
	const PlayerLevel* next = controller->playerLevel ? controller->playerLevel->nextLevel : nullptr;
	Show(maxLevelText, !next);
	if(playerLevelProgressText)
		Show(engine::Handle<engine::Object>(playerLevelProgressText->GetObject()), next != nullptr);
	if(next) {
		const Cost& requirement = next->unlockRequirement;
		std::shared_ptr<ItemQuantity> owned = controller->GetCurrencyFromWallet(requirement.currency);
		// A currency the wallet has no record of counts as none held.
		const int have = owned ? owned->quantity : 0;
		if(engine::Slider* bar = progressBar.Get())
			bar->SetValue(ProgressValue(have, requirement.quantity));
		if(LocaleObject* progress = playerLevelProgressText.Get())
			if(auto text = TextHandler::UpdateStringDoubleInt(language, progress->locale, have, requirement.quantity))
				progress->UpdateText(*text);
	} else if(engine::Slider* bar = progressBar.Get())
		bar->SetValue(1.f);
}



void Home::OpenDailyTasksPopup()
{
	// Filled on show; opening it raises the popup's own open event.
	if(!ShowInstance<InitializedWith<>>(dailyTasksPopupInstance))
		Activate(dailyTasksPopupInstance);
}



void Home::OpenWatchAdsPopup()
{
	// Stops before the instance is used and before the open event is raised, so no event is sent
	// for a popup that did not come up.
	if(!Activate(popupWatchAdsInstance))
		return;
	if(auto* popup = popupWatchAdsInstance->GetComponent<PopupWatchAd>())
		popup->Initialize();
	EventManager::OpenPopup();
}



void Home::OpenPlayerInfoPopup()
{
	GameController* controller = GameController::instance.Get();
	// The popup is filled with the current level as it is shown; if that fails, the open event is
	// not raised.
	if(!controller || !ShowInstance<InitializedWith<const PlayerLevel*>>(popupPlayerInfoInstance, controller->playerLevel))
		return;
	EventManager::OpenPopup();
}



void Home::OpenSettingsPopup()
{
	if(!Activate(popupSettingsInstance))
		return;
	// OpenPopup is not raised here, unlike for the ad popup: settings have their own opened and
	// closed events, which SettingsPopupOpened and SettingsPopupClosed answer with a separate
	// panel.
	if(auto* popup = popupSettingsInstance->GetComponent<PopupSettings>())
		popup->Initialize();
}



void Home::OpenDailyRewardsPopup()
{
	// If ShowInstance reports failure, the popup is still switched on, just without being filled
	// here.
	if(!ShowInstance<InitializedWith<>>(dailyRewardsPopupInstance))
		Activate(dailyRewardsPopupInstance);
}



void Home::OpenStarterPackPopup()
{
	// There is no fallback to plain activation here: the popup is either filled and announced or
	// not opened by this call.
	if(!ShowInstance<InitializedWith<>>(popupStarterPackInstance))
		return;
	EventManager::OpenPopup();
}



void Home::OpenVip()
{
	OpenStorePopup(StoreTab::VIP);
}



void Home::OpenGemCard()
{
	OpenStorePopup(StoreTab::HardCurrency);
}



void Home::ShowAdWatchedTooltip()
{
	if(!Activate(adWatchedTooltipInstance))
		return;
	// The tooltip is filled once it is active, and the event is raised last, when it is ready.
	if(auto* tooltip = adWatchedTooltipInstance->GetComponent<AdWatchedTooltip>())
		tooltip->Inititialize();
	EventManager::OpenTooltip();
}



void Home::LoadCampaign()
{
	if(GameController* controller = GameController::instance.Get())
		controller->LoadScene(SceneIndex::Campaign);
}



void Home::LoadArmory()
{
	if(GameController* controller = GameController::instance.Get())
		controller->LoadScene(SceneIndex::Forge);
}



void Home::LoadShop(const Shop* shop)
{
	// Must precede the load, since the shop reaches the market scene through this static field and
	// not as an argument.
	SceneParameters::selectedShop = shop;
	if(GameController* controller = GameController::instance.Get())
		controller->LoadScene(SceneIndex::Market);
}



void Home::LoadGacha()
{
	if(GameController* controller = GameController::instance.Get())
		controller->LoadScene(SceneIndex::Chests);
}



void Home::LoadRoster()
{
	if(GameController* controller = GameController::instance.Get())
		controller->LoadScene(SceneIndex::Roster);
}



void Home::LoadInventory()
{
	if(GameController* controller = GameController::instance.Get())
		controller->LoadScene(SceneIndex::Inventory);
}



void Home::LoadSplashScreen()
{
	if(GameController* controller = GameController::instance.Get())
		controller->LoadScene(SceneIndex::Splash);
}



void Home::OnDragStart()
{
	// Lets Update start holding the map within its limits.
	beingDragged = true;
}



void Home::OnDragEnd()
{
	beingDragged = false;
}



engine::Object* Home::CreateSettingsTooltip(const ObjectTemplate& tooltipTemplate)
{
	// The tooltip goes on the settings tooltip canvas, which is ordered above the settings popup,
	// so it is not hidden by the popup that asked for it.
	return Instantiate(tooltipTemplate, settingsTooltipsTransform.Get());
}



void Home::SettingsPopupOpened()
{
	engine::Log::Info("PopupOpened()!");
	Activate(settingsPopupPanel);
}



void Home::SettingsPopupClosed()
{
	engine::Log::Info("PopupClosed");
	Show(settingsPopupPanel, false);
	// A popup may have been queued while the settings were open, so the queue is looked at once
	// they close.
	CheckPopupQueue();
}



void Home::SettingsTooltipOpened()
{
	// Brings up the dark layer that closes the settings tooltip when tapped; SettingsTooltipClosed
	// takes it away again.
	Activate(closeSettingsTooltipButton);
}



void Home::SettingsTooltipClosed()
{
	Show(closeSettingsTooltipButton, false);
}



float Home::ProgressValue(int owned, int required)
{
	// A level that asks for nothing counts as reached.
	if(required <= 0)
		return 1.f;
	// The early return above rules out a division by zero and a clamp with its bounds reversed.
	// The rest stays between 0 and 1: 30 of 120 gives 0.25, 150 of 120 is cut to 120 and gives 1,
	// and a negative amount gives 0.
	const int held = std::clamp(owned, 0, required);
	return std::clamp(static_cast<float>(held) / static_cast<float>(required), 0.f, 1.f);
}



bool Home::CanUpgradeHeroes(const GameController& controller)
{
	// One hero ready to upgrade is enough and ends the search. Empty entries are skipped, and a
	// player without heroes gets false.
	return std::any_of(controller.unitInstances.begin(), controller.unitInstances.end(),
		[](const std::shared_ptr<UnitInstance>& unit) { return unit && unit->CanBeUpgraded(); });
}



bool Home::ShowStarterPackOnEntry(const GameController& controller)
{
	// The offer opens by itself only if it has not been shown yet, the current stage has an id of
	// 3 or more, and no tutorial is running. A player on stage id 2, or with no current stage,
	// does not get it.
	return !controller.StarterPackShowed() && controller.currentStage && controller.currentStage->id >= 3
		&& !controller.currentTutorial;
}



void Home::Build()
{
	engine::Object* root = canvas.Get();

	// The map: larger than the screen by the drag limit each way, centred.
	engine::RectTransform* viewport = UIBuilder::Fill("HomeScroll", root);
	UIBuilder::Plain(viewport, {0.05f, 0.04f, 0.09f, 1.f});
	auto* scroll = viewport->GetObject()->AddComponent<engine::ScrollRect>();
	scroll->horizontal = true;
	scroll->vertical = true;
	scroll->movement = engine::ScrollRect::Movement::Clamped;
	engine::RectTransform* map = UIBuilder::Rect("Map", viewport->GetObject(), MapSize());
	// Anchors and pivot are all in the centre, so a position of zero is the centred map and the
	// limits in Update are the same in every direction.
	map->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
	map->pivot = {0.5f, 0.5f};
	UIBuilder::Picture(map, UIBuilder::homeBackground, false)->raycastTarget = false;
	scroll->SetContent(map);
	// These connections are released instead of joining homeSubscriptions, so OnDisable does not
	// cut them and dragging still works once the screen is enabled again.
	scroll->onBeginDrag.Subscribe([this](const engine::PointerEventData&) { OnDragStart(); }).Release();
	scroll->onEndDrag.Subscribe([this](const engine::PointerEventData&) { OnDragEnd(); }).Release();
	homeScroll = scroll;

	BuildTopBar(root);
	BuildSideButtons(root);
	BuildOffers(root);
	BuildNavigation(root);
	BuildSettingsLayer();
	// The hook runs after the bars, the buttons and the settings layer are built, so a tutorial
	// can refer to any of them.
	if(templates && templates->homeTutorial)
		templates->homeTutorial(*this);

	auto* ads = engine::Object::Create("AdsController", GetObject())->AddComponent<AdsController>();
	// Sandbox ads show a labelled stand-in while a show waits for its outcome.
	if(auto* sandbox = dynamic_cast<engine::SandboxAds*>(AdsController::Service()))
		ads->testAdPopup = TestAdPopup::Build(ads->GetObject(), *sandbox);
}



void Home::BuildTopBar(engine::Object* parent)
{
	engine::RectTransform* bar = UIBuilder::Rect("TopBar", parent, {1080.f, 250.f}, {0.5f, 0.f});
	UIBuilder::Frame(bar, UIBuilder::panel, 36.f);
	engine::Object* top = bar->GetObject();

	// The player's level: the medallion opens the player's details.
	engine::RectTransform* medal = UIBuilder::Rect("PlayerInfoButton", top, {180.f, 180.f}, {0.f, 0.5f},
		{30.f, 0.f});
	UIBuilder::Button(medal, UIBuilder::primaryButton, nullptr)->AddListener([this]() { OpenPlayerInfoPopup(); });
	// Made without a locale entry, because UpdateUI writes the bare level number into it.
	LocaleObject* level = UIBuilder::Label("PlayerLevel", medal->GetObject(), nullptr, 88.f, UIBuilder::darkText);
	engine::RectTransform::Of(level->GetObject())->anchoredPosition = {0.f, -6.f};
	playerLevelText = level;

	engine::RectTransform* vip = UIBuilder::Rect("VipButton", top, {200.f, 80.f}, {0.f, 0.f}, {236.f, 40.f});
	LocaleObject* vipLabel = nullptr;
	UIBuilder::Button(vip, UIBuilder::secondaryButton, nullptr, &vipLabel)->AddListener([this]() { OpenVip(); });
	vipLevelText = vipLabel;

	engine::RectTransform* barRect = UIBuilder::Rect("ProgressBar", top, {400.f, 54.f}, {0.f, 0.f}, {256.f, 150.f});
	engine::Slider* slider = UIBuilder::ProgressBar(barRect);
	progressBar = slider;
	playerLevelProgressText = UIBuilder::Label("ProgressText", barRect->GetObject(),
		UIBuilder::FindText("home.level_progress"), 34.f, UIBuilder::lightText);
	// Shares the bar with the progress text. UpdateUI shows one of the two, depending on whether
	// there is a next level.
	LocaleObject* maxLevel = UIBuilder::Label("MaxLevelText", barRect->GetObject(),
		UIBuilder::FindText("home.max_level"), 34.f, UIBuilder::lightText);
	maxLevelText = maxLevel->GetObject();
	maxLevel->GetObject()->SetActive(false);
	engine::RectTransform* xpIcon = UIBuilder::Rect("XpIcon", top, {76.f, 76.f}, {0.f, 0.f}, {214.f, 139.f});
	GameController* controller = GameController::instance.Get();
	const Globals* globals = controller ? controller->globals : nullptr;
	if(globals && globals->playerXP)
		UIBuilder::Picture(xpIcon, globals->playerXP->icon.sprite)->raycastTarget = false;

	// The wallet: energy, gold and gems.
	CurrencyHUD* wallet = CurrencyHUD::Build(top);
	// Set straight after Build because the bar reads its switches in Start. Changing them later
	// would need a call to its Initialize.
	wallet->energy = true;
	wallet->softCurrency = true;
	wallet->hardCurrency = true;
}



void Home::BuildSideButtons(engine::Object* parent)
{
	const engine::Vec2 size = {150.f, 150.f};
	// The column stands alone at the edge, so its names may spread wider
	// than its buttons; a little of the margin stays on the screen's side.
	const float sideBandMargin = 70.f;
	// Counted down from the top edge. With a step of 215 the five buttons stand at 300, 515, 730,
	// 945 and 1160.
	float y = 300.f;
	const float step = 215.f;
	engine::Button* settings = IconButton("SettingsButton", parent, size, {1.f, 0.f}, {-36.f, y},
		"art/ui/home_settings.svg", "home.settings");
	settings->AddListener([this]() { OpenSettingsPopup(); });
	y += step;
	engine::Button* store = IconButton("StoreButton", parent, size, {1.f, 0.f}, {-36.f, y},
		"art/ui/home_store.svg", "home.store");
	store->AddListener([this]() { OpenStorePopup(StoreTab::HardCurrency); });
	y += step;
	engine::Button* rewards = IconButton("DailyRewardsButton", parent, size, {1.f, 0.f}, {-36.f, y},
		"art/ui/star_filled.svg", "home.daily_rewards", UIBuilder::secondaryButton, sideBandMargin);
	rewards->AddListener([this]() { OpenDailyRewardsPopup(); });
	dailyRewardsBadge = AddBadge(rewards->GetObject());
	y += step;
	engine::Button* tasks = IconButton("DailyTasksButton", parent, size, {1.f, 0.f}, {-36.f, y},
		"art/ui/home_daily_tasks.svg", "home.daily_tasks", UIBuilder::secondaryButton, sideBandMargin);
	tasks->AddListener([this]() { OpenDailyTasksPopup(); });
	dailyTasksBadge = AddBadge(tasks->GetObject());
	y += step;

	GameController* controller = GameController::instance.Get();
	const Globals* globals = controller ? controller->globals : nullptr;
	// The button shows what the ad pays out, and falls back to the energy picture when no reward
	// item is set.
	const std::string adIcon = globals && globals->watchAdReward.item ? globals->watchAdReward.item->icon.sprite
		: std::string("art/ui/energy.svg");
	engine::Button* watch = IconButton("WatchAdButton", parent, size, {1.f, 0.f}, {-36.f, y}, adIcon,
		"home.watch_ad", UIBuilder::primaryButton, sideBandMargin);
	watch->AddListener([this]() { OpenWatchAdsPopup(); });
}



void Home::BuildOffers(engine::Object* parent)
{
	engine::Button* pack = IconButton("StarterPackButton", parent, {190.f, 190.f}, {0.f, 0.f}, {36.f, 300.f},
		"art/ui/home_chests.svg", "home.starter_pack", UIBuilder::primaryButton);
	pack->AddListener([this]() { OpenStarterPackPopup(); });
	engine::RectTransform* timer = UIBuilder::Rect("Timer", pack->GetObject(), {250.f, 56.f}, {0.5f, 1.f},
		{0.f, 84.f});
	UIBuilder::Frame(timer, chipArt, 26.f)->raycastTarget = false;
	// The text keeps clear of the chip's rounded ends.
	engine::RectTransform* timerText = UIBuilder::Rect("Inner", timer->GetObject(), {250.f - 2.f * 22.f, 56.f});
	starterPackTimer = OneLine(UIBuilder::Label("Text", timerText->GetObject(),
		UIBuilder::FindText("home.starter_pack_timer"), 30.f, UIBuilder::goldText));
	starterPackView = pack->GetObject();
	// Hidden until StarterPackCountdown finds the pack available.
	pack->GetObject()->SetActive(false);

	// No text id is passed, because this band is built by hand below: at 250 it is wider than the
	// 190 + 40 = 230 that IconButton would give it.
	engine::Button* card = IconButton("GemCardButton", parent, {190.f, 190.f}, {0.f, 0.f}, {36.f, 600.f},
		"art/economy/gem_card.svg", nullptr);
	card->AddListener([this]() { OpenGemCard(); });
	engine::RectTransform* band = UIBuilder::Rect("Name", card->GetObject(), {250.f, 58.f}, {0.5f, 1.f},
		{0.f, 18.f});
	UIBuilder::Frame(band, UIBuilder::panel, 24.f)->raycastTarget = false;
	OneLine(UIBuilder::Label("Text", band->GetObject(), UIBuilder::FindText("card.gem.name"), 34.f, UIBuilder::lightText));
	gemCardView = card->GetObject();
	// StarterPackCountdown shows the card if no reward card is active.
	card->GetObject()->SetActive(false);
}



void Home::BuildNavigation(engine::Object* parent)
{
	// The way into the campaign, biggest of all.
	engine::RectTransform* campaign = UIBuilder::Rect("CampaignButton", parent, {620.f, 200.f}, {0.5f, 1.f},
		{0.f, -330.f});
	LocaleObject* campaignLabel = nullptr;
	UIBuilder::Button(campaign, UIBuilder::primaryButton, UIBuilder::FindText("screen.campaign"), &campaignLabel)
		->AddListener([this]() { LoadCampaign(); });
	engine::RectTransform* labelRect = engine::RectTransform::Of(campaignLabel->GetObject());
	// The label is narrowed and moved to the right to make room for the icon at the button's left
	// end.
	labelRect->sizeDelta = {-220.f, -24.f};
	labelRect->anchoredPosition = {70.f, -4.f};
	engine::RectTransform* campaignIcon = UIBuilder::Rect("Icon", campaign->GetObject(), {150.f, 150.f},
		{0.f, 0.5f}, {40.f, -8.f});
	UIBuilder::Picture(campaignIcon, "art/ui/home_campaign.svg")->raycastTarget = false;

	engine::RectTransform* bar = UIBuilder::Rect("Navigation", parent, {1080.f, 290.f}, {0.5f, 1.f});
	UIBuilder::Frame(bar, UIBuilder::panel, 36.f);
	engine::Object* nav = bar->GetObject();
	const engine::Vec2 size = {170.f, 170.f};
	const float step = 204.f;
	// Each button adds one step, which puts the five at 32, 236, 440, 644 and 848. The last ends
	// at 1018, within the bar's 1080; a sixth would not fit.
	float x = 32.f;

	engine::Button* heroes = IconButton("HeroesButton", nav, size, {0.f, 0.f}, {x, 30.f},
		"art/ui/home_heroes.svg", "screen.roster");
	heroes->AddListener([this]() { LoadRoster(); });
	heroesBadge = AddBadge(heroes->GetObject());
	x += step;
	engine::Button* inventory = IconButton("InventoryButton", nav, size, {0.f, 0.f}, {x, 30.f},
		"art/ui/home_inventory.svg", "screen.inventory");
	inventory->AddListener([this]() { LoadInventory(); });
	inventoryBadge = AddBadge(inventory->GetObject());
	x += step;
	engine::Button* forge = IconButton("ForgeButton", nav, size, {0.f, 0.f}, {x, 30.f},
		"art/ui/home_forge.svg", "screen.forge");
	forge->AddListener([this]() { LoadArmory(); });
	forgeButton = forge;
	// The mark that draws the eye to an open forge: a gentle pulse.
	engine::RectTransform* glow = UIBuilder::Rect("ForgeAnimation", forge->GetObject(), {60.f, 60.f}, {1.f, 0.f},
		{6.f, -6.f});
	UIBuilder::Picture(glow, "art/ui/star_filled.svg")->raycastTarget = false;
	// ForgeLoop restarts the pulse by the name "forgepulse", so the two strings must stay the
	// same.
	glow->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Scale("forgepulse", {0.8f, 0.8f},
		{1.15f, 1.15f}, 0.5f).WithEase(engine::Ease::OutBack));
	glow->GetObject()->SetActive(false);
	forgeAnimation = glow->GetObject();
	// Locked: the button greyed under a lock, its name band telling when it opens.
	engine::RectTransform* lock = UIBuilder::Fill("ForgeLocked", forge->GetObject());
	engine::RectTransform* shade = UIBuilder::Fill("Shade", lock->GetObject(), 10.f);
	UIBuilder::Plain(shade, {0.05f, 0.03f, 0.06f, 0.5f})->raycastTarget = false;
	engine::RectTransform* lockIcon = UIBuilder::Rect("Lock", lock->GetObject(), {100.f, 100.f}, {0.5f, 0.f},
		{0.f, 18.f});
	UIBuilder::Picture(lockIcon, lockArt)->raycastTarget = false;
	// Same size and place as the button's own name band, 170 + 40 = 210 by 58, so it covers the
	// name while the forge is locked.
	engine::RectTransform* lockText = UIBuilder::Rect("LockText", lock->GetObject(), {size.x + 40.f, 58.f},
		{0.5f, 1.f}, {0.f, 18.f});
	UIBuilder::Frame(lockText, UIBuilder::panel, 24.f)->raycastTarget = false;
	forgeLockedText = OneLine(UIBuilder::Label("Text", lockText->GetObject(), UIBuilder::FindText("home.forge_locked"),
		28.f, UIBuilder::goldText));
	forgeLocked = lock->GetObject();
	x += step;
	engine::Button* chests = IconButton("ChestsButton", nav, size, {0.f, 0.f}, {x, 30.f},
		"art/ui/home_chests.svg", "screen.chests");
	chests->AddListener([this]() { LoadGacha(); });
	chestsBadge = AddBadge(chests->GetObject());
	x += step;
	GameController* controller = GameController::instance.Get();
	// The shop is looked up once, and the listener keeps the pointer. It is null when no game data
	// is loaded, and LoadShop then passes that on as the selected shop.
	const Shop* shop = controller && controller->globals ? controller->globals->defaultShop : nullptr;
	engine::Button* market = IconButton("MarketButton", nav, size, {0.f, 0.f}, {x, 30.f},
		"art/ui/home_market.svg", "screen.market");
	market->AddListener([this, shop]() { LoadShop(shop); });
}



void Home::BuildSettingsLayer()
{
	engine::Object* self = GetObject();
	engine::Object* layer = engine::Canvas::Create("SettingsPopups", settingsPopupOrder, self)->GetObject();
	// Start puts the settings popup under this layer, so it has to be built by then.
	settingsPopupTransform = layer;
	engine::RectTransform* panel = UIBuilder::Fill("SettingsPopupPanel", layer);
	UIBuilder::Plain(panel, {0.04f, 0.02f, 0.06f, 0.72f});
	panel->GetObject()->SetActive(false);
	settingsPopupPanel = panel->GetObject();

	engine::Object* tooltips = engine::Canvas::Create("SettingsTooltips", settingsTooltipsOrder, self)->GetObject();
	settingsTooltipsTransform = tooltips;
	engine::RectTransform* closer = UIBuilder::Fill("CloseSettingsTooltipButton", tooltips);
	engine::Image* shade = UIBuilder::Plain(closer, {0.f, 0.f, 0.f, 0.35f});
	auto* button = closer->GetObject()->AddComponent<engine::Button>();
	button->SetTargetGraphic(shade);
	auto* closeTooltip = closer->GetObject()->AddComponent<CloseSettingsTooltipButton>();
	// The tap goes to the component and not straight to this screen; hiding the shade is left to
	// SettingsTooltipClosed when the closed event arrives.
	button->AddListener([closeTooltip]() { closeTooltip->CloseTooltip(); });
	// Stays off while no settings tooltip is open, as it would otherwise cover the screen and take
	// its taps.
	closer->GetObject()->SetActive(false);
	closeSettingsTooltipButton = closer->GetObject();
}



// Pulses the forge mark once a period for as long as the sequence runs. The unlock is checked
// again each round, so a forge that opens while the player is on this screen gets its mark within
// one period. Without a mark the loop ends at once.
engine::Task<> Home::ForgeLoop()
{
	if(!forgeAnimation)
		co_return;
	while(true) {
		GameController* controller = GameController::instance.Get();
		const bool open = controller && controller->globals && controller->playerLevel
			&& controller->playerLevel->level >= controller->globals->forgeUnlockLevel;
		Show(forgeAnimation, open);
		// Played again each round, after the mark has been made visible.
		if(open)
			if(auto* tweens = engine::TweenSystem::Current())
				tweens->Restart("forgepulse", forgeAnimation.Get());
		co_await engine::Wait(forgeLoopPeriod);
	}
}



// Decides once on entry whether the two offers are shown, then keeps the pack's timer running
// while the pack is visible. If the pack is not available at the start, the loop body never runs.
// The gem card is not looked at again until the sequence is next started.
engine::Task<> Home::StarterPackCountdown()
{
	GameController* controller = GameController::instance.Get();
	if(!controller || !controller->globals)
		co_return;
	Show(starterPackView, controller->StarterPackAvailable());
	Show(gemCardView, !controller->RewardCardActive());
	while(starterPackView && starterPackView->ActiveSelf()) {
		// Fetched again each round, because the controller may have gone during the wait.
		controller = GameController::instance.Get();
		if(!controller)
			co_return;
		const float remaining = controller->GetRemainingTime(controller->globals->starterPackDuration,
			controller->starterPackTimer);
		if(LocaleObject* timer = starterPackTimer.Get())
			if(auto text = TextHandler::UpdateStringTime(controller->language, timer->locale, remaining))
				timer->UpdateText(*text);
		// Hiding the pack is also what ends the loop: its condition fails after the next wait.
		if(!controller->StarterPackAvailable())
			Show(starterPackView, false);
		co_await engine::Wait(starterPackPeriod);
	}
}



void Home::PrepareArt()
{
	engine::Application* app = engine::Application::Current();
	engine::UISystem* ui = engine::UISystem::Current();
	// Without a window or a drawing backend there is nothing to load the picture into, so the call
	// does nothing.
	if(!app || app->Headless() || !ui || !ui->Backend())
		return;
	// Asked and drawn as the map's picture will be, so its first draw finds it.
	const engine::Vec2 map = MapSize();
	ui->Backend()->LoadTextureFor(ui->ContentFolder() / UIBuilder::homeBackground, static_cast<int>(map.x),
		static_cast<int>(map.y), map);
}
