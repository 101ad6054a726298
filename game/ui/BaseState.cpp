/*
 * Forms the common base of the screens: it builds their layers, makes the popups and tooltips they
 * share, and shows them on request or when an event asks for one. OnCreate builds the tree,
 * OnEnable subscribes to the events, and Start looks for a save notice that is already waiting.
 * The shared instances sit in one table indexed by SharedObject, and a slot stays empty when the
 * screen did not ask for that object. Popups that must wait their turn stand in the controller's
 * queue, and CheckPopupQueue shows them one at a time, mostly when the previous one closes.
 */
#include "game/ui/BaseState.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/Content.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/PopupQueue.h"
#include "game/services/AudioController.h"
#include "game/services/SoundBank.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/PopupGeneric.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UITemplates.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
	// Draw orders of the layers: the screen, its popups, its tooltips, the
	// tutorial (BaseState::tutorialOrder) over those, and the purchase
	// blocker over everything.
	constexpr int screenOrder = 0;
	constexpr int popupsOrder = 10;
	constexpr int tooltipsOrder = 20;
	constexpr int purchaseOrder = 30;
	static_assert(tooltipsOrder < BaseState::tutorialOrder && BaseState::tutorialOrder < purchaseOrder);
	// The developers' button and popups, in a developer's game only: over
	// the tutorial, so that a tutorial can be skipped while it runs.
	constexpr int developerOrder = 27;
	// Together the two checks leave tutorialOrder the values 21 to 26. Moving a layer out of this
	// order stops the build instead of letting it cover the wrong one.
	static_assert(BaseState::tutorialOrder < developerOrder && developerOrder < purchaseOrder);

	// The texts of what the player is told about the save.
	struct SaveNoticeText {
		SaveNotice notice;
		const char* title;
		const char* body;
	};
	// SaveNotice::None has no row, so ShowSaveNotice finds no text for it and shows nothing. The
	// three failures to write share a title and differ in the body.
	constexpr SaveNoticeText saveNoticeTexts[] = {
		{SaveNotice::Damaged, "save.damaged.title", "save.damaged.body"},
		{SaveNotice::Unreadable, "save.unreadable.title", "save.unreadable.body"},
		{SaveNotice::Newer, "save.newer.title", "save.newer.body"},
		{SaveNotice::NoSpace, "save.failed.title", "save.failed.nospace"},
		{SaveNotice::NotWritable, "save.failed.title", "save.failed.notwritable"},
		{SaveNotice::NotWritten, "save.failed.title", "save.failed.other"},
	};
}



void BaseState::OnCreate()
{
	// Templates set before creation are kept. The steps below use this pointer without a check, so
	// it has to be settled first.
	if(!templates)
		templates = &UITemplates::Shared();
	// Every screen is made anew after the language changes, so this is where
	// the language's fonts reach the texts that name none.
	LocaleObject::ApplyLanguageFonts(LocaleObject::CurrentLanguage());
	// The whole tree is built before any of its objects is created, so every
	// widget is set up when its own creation hook runs.
	engine::Engine& engine = GetEngine();
	engine.BeginBatch();
	// The layers come first because the shared instances are put under them. Build runs before
	// InstantiateTemplates, so keys it passes to Make are still picked up; a key marked after
	// OnCreate gets no instance.
	MakeLayers();
	Build();
	if(DeveloperControls())
		MakeDebugButton();
	InstantiateTemplates();
	engine.EndBatch();
}



void BaseState::OnEnable()
{
	subscriptions += EventManager::OnTooltipOpened.Subscribe(this, &BaseState::TooltipOpened);
	subscriptions += EventManager::OnTooltipClosed.Subscribe(this, &BaseState::TooltipClosed);
	subscriptions += EventManager::OnPopupOpened.Subscribe(this, &BaseState::PopupOpened);
	subscriptions += EventManager::OnPopupClosed.Subscribe(this, &BaseState::PopupClosed);
	subscriptions += EventManager::OnNotEnoughEnergy.Subscribe(this, &BaseState::ShowPurchaseEnergyPopup);
	// The event hands the new tooltip back through `made`, which becomes null when the template is
	// empty or the tooltip layer is gone.
	subscriptions += EventManager::OnTooltipCreated.Subscribe(
		[this](const ObjectTemplate& tooltipTemplate, engine::Object*& made) {
			made = CreateNewTooltip(tooltipTemplate);
		});
	subscriptions += EventManager::OnVIPLevelIncreased.Subscribe(this, &BaseState::OnVipIncreased);
	subscriptions += EventManager::OnIapProcessStarted.Subscribe(this, &BaseState::StartIap);
	subscriptions += EventManager::OnIapProcessEnded.Subscribe(this, &BaseState::EndIap);
	subscriptions += EventManager::OnSaveNoticeQueued.Subscribe(this, &BaseState::TellSaveNotice);
	subscriptions += EventManager::OnPopupQueueAdded.Subscribe(this, &BaseState::PopupQueueAdded);
	// Only a screen that makes the store records purchases on the controller. Makes reads the
	// marks set by Make, so they must be in place before the screen is enabled.
	if(Makes(SharedObject::PopupStore)) {
		subscriptions += EventManager::OnIapPurchased.Subscribe(this, &BaseState::OnIapPurchased);
		subscriptions += EventManager::OnStoreItemPurchased.Subscribe(this, &BaseState::OnStoreItemPurchased);
	}
}



void BaseState::OnDisable()
{
	// Drops everything OnEnable collected, so a disabled screen reacts to no event and enabling it
	// again does not subscribe twice.
	subscriptions.DisconnectAll();
}



void BaseState::Start()
{
	GameController* controller = GameController::instance.Get();
	if(!battleScreen && AudioController::instance && controller && controller->Environment().sounds)
		AudioController::instance->PlaySong(controller->Environment().sounds->homeMusic);
	if(controller)
		StartSequence(controller->UpdateTimers());
	// A notice queued before this screen subscribed raised no event here, so look for one once.
	TellSaveNotice();
}



void BaseState::InstantiateTemplates()
{
	const UITemplates& from = *templates;
	for(const SharedObjectRow& row : sharedObjects) {
		SharedInstance& slot = shared[Index(row.key)];
		// A skipped row leaves its handle empty. CheckPopupQueue relies on this to tell which
		// popups the screen can show.
		if(!row.always && !slot.make)
			continue;
		engine::Object* layer = row.layer == SharedLayer::Popups ? popupsTransform.Get() : tooltipsTransform.Get();
		slot.instance = Instantiate(from[row.key], layer);
	}
}



void BaseState::GenericOkTapped(const GenericPopup*)
{
}



void BaseState::Back()
{
}



void BaseState::OpenPopupNotEnoughCurrency(const Currency* currency)
{
	NotEnoughCurrency(currency);
}



void BaseState::OpenDailyRewardsPopup()
{
}



void BaseState::CaptureScreenshot()
{
	// Into the data folder, never over a file of the working folder; the game
	// keeps running.
	engine::Application* app = engine::Application::Current();
	GameController* controller = GameController::instance.Get();
	if(app && controller)
		app->RequestScreenshot(controller->Environment().dataFolder / "testScreenshot.png");
}



bool BaseState::DeveloperControls()
{
	const GameController* controller = GameController::instance.Get();
	return controller && controller->Environment().developer;
}



void BaseState::OpenDebugPopup()
{
	if(!DeveloperControls())
		return;
	// Made at the first opening and used again afterwards. It lives on the developers' layer, so
	// PopupOpen, which looks at the popup layer alone, does not count it.
	if(!debugPopupInstance)
		debugPopupInstance = Instantiate(templates->debugPopup, developerTransform.Get());
	ShowInstance<InitializedWith<BaseState*>>(debugPopupInstance, this);
}



void BaseState::MakeDebugButton()
{
	developerTransform = engine::Canvas::Create("Developer", developerOrder, GetObject())->GetObject();
	engine::RectTransform* rect = UIBuilder::Rect("DebugButton", developerTransform.Get(), {130.f, 80.f},
		{0.f, 0.5f}, {0.f, 0.f});
	LocaleObject* label = nullptr;
	UIBuilder::Button(rect, UIBuilder::primaryButton, nullptr, &label)->AddListener([this]() { OpenDebugPopup(); });
	// Developers only: never shown to a player, so in English alone.
	label->UpdateText(std::string("DEV"));
	debugButton = rect->GetObject();
}



void BaseState::TooltipOpened()
{
	Activate(Instance(SharedObject::CloseTooltipButton));
}



void BaseState::TooltipClosed()
{
	if(engine::Object* closer = Instance(SharedObject::CloseTooltipButton).Get())
		closer->SetActive(false);
}



void BaseState::PopupOpened()
{
	engine::Log::Info("PopupOpened()!");
	Activate(Instance(SharedObject::PopupPanel));
}



void BaseState::PopupClosed()
{
	engine::Log::Info("PopupClosed");
	// The panel is hidden before the queue is looked at. A popup shown from the queue can turn the
	// panel on again through PopupOpened, and hiding it afterwards would undo that.
	if(engine::Object* panel = Instance(SharedObject::PopupPanel).Get())
		panel->SetActive(false);
	CheckPopupQueue();
}



void BaseState::ShowPurchaseEnergyPopup()
{
	ShowShared<InitializedWith<>>(SharedObject::PopupPurchaseEnergy);
}



engine::Object* BaseState::CreateNewTooltip(const ObjectTemplate& tooltipTemplate)
{
	return Instantiate(tooltipTemplate, tooltipsTransform.Get());
}



void BaseState::OnVipIncreased()
{
	if(GameController* controller = GameController::instance.Get()) {
		// Levels gather here until the popup's turn comes. Two rises before then reach the popup
		// as one list of two, the earlier first; the queue entry itself carries no level.
		vipQueue.push_back(controller->vipLevel);
		controller->AddPopupQueue(PopupType::VipLevelUp);
		EventManager::AddPopupQueue();
	}
}



void BaseState::PopupQueueAdded()
{
	// Unscaled, as the battle stands still under its unit popup.
	Invoke("CheckPopupQueue", 0.f, [this]() {
		// Tested when the scheduled call runs, not when the entry is added. If a popup has opened
		// in between, the entry stays queued and PopupClosed looks at it later.
		if(!PopupOpen())
			CheckPopupQueue();
	}, engine::TimeMode::Unscaled);
}



void BaseState::OnIapPurchased(const IAPItem* iapItem)
{
	// The purchase stays on the controller until CheckPopupQueue has shown its confirmation. The
	// queue is given the same pointer to decide whether a confirmation entry still has something
	// to show.
	if(GameController* controller = GameController::instance.Get())
		controller->purchasedIapItem = iapItem;
}



void BaseState::OnStoreItemPurchased(const StoreItem* storeItem)
{
	if(GameController* controller = GameController::instance.Get())
		controller->purchasedStoreItem = storeItem;
}



void BaseState::StartIap()
{
	Activate(purchaseTransform);
}



void BaseState::EndIap()
{
	if(purchaseTransform)
		purchaseTransform->SetActive(false);
}



void BaseState::ShowGenericPopup(const GenericPopup* genericPopup, const Cost& cost)
{
	const engine::Handle<engine::Object>& instance = Instance(SharedObject::GenericPopup);
	// The record is tested before Activate, so a null one leaves the popup hidden. Activate also
	// fails when this screen has no generic popup, which makes the use of `instance` below valid.
	if(!genericPopup || !Activate(instance))
		return;
	if(auto* popup = instance->GetComponent<PopupGeneric>())
		popup->Initialize(genericPopup, cost);
}



void BaseState::ShowGenericPopup(const GenericPopup* genericPopup)
{
	const engine::Handle<engine::Object>& instance = Instance(SharedObject::GenericPopup);
	if(!genericPopup || !Activate(instance))
		return;
	if(auto* popup = instance->GetComponent<PopupGeneric>())
		popup->Initialize(genericPopup);
}



void BaseState::TellSaveNotice()
{
	// Another popup open: the notice waits for it to close (the queue is
	// looked at then).
	GameController* controller = GameController::instance.Get();
	const engine::Object* panel = Instance(SharedObject::PopupPanel).Get();
	if(!controller || (panel && panel->ActiveSelf()))
		return;
	// Looking at the queue drops a purchase confirmation whose purchase is no
	// longer at hand, so look as the queue's own check does.
	if(controller->popupQueue.Next(controller->purchasedIapItem, controller->purchasedStoreItem) == PopupType::SaveNotice)
		CheckPopupQueue();
}



void BaseState::ShowSaveNotice()
{
	GameController* controller = GameController::instance.Get();
	if(!controller)
		return;
	// Taking the notice resets it to None, so the same one is told once and a later call without a
	// new notice ends at the search below.
	const SaveNotice notice = std::exchange(controller->saveNotice, SaveNotice::None);
	const auto text = std::find_if(std::begin(saveNoticeTexts), std::end(saveNoticeTexts),
		[notice](const SaveNoticeText& entry) { return entry.notice == notice; });
	if(text == std::end(saveNoticeTexts))
		return;
	// The popup keeps the record it shows: one per screen, filled anew.
	const Content& content = controller->GetContent();
	saveMessage.title = content.texts.Find(text->title);
	saveMessage.body = content.texts.Find(text->body);
	saveMessage.closeButton = false;
	ShowGenericPopup(&saveMessage);
}



void BaseState::ShowPlayerLevelUpPopup()
{
	// The level is read when the popup opens, not when the rise was queued. If the player goes
	// from level 4 to 6 before the popup's turn, it is given level 6.
	if(GameController* controller = GameController::instance.Get())
		ShowShared<InitializedWith<const PlayerLevel*>>(SharedObject::PlayerLevelUpPopup, controller->playerLevel);
}



void BaseState::NotEnoughCurrency(const Currency* currency)
{
	if(currency)
		ShowShared<InitializedWith<const Currency*>>(SharedObject::PopupNotEnoughCurrency, currency);
}



void BaseState::ShowCurrencyTooltip(const Currency* currency)
{
	if(currency)
		ShowSharedTooltip<InitializedWith<const Currency*>>(SharedObject::CurrencyTooltip, currency);
}



void BaseState::ShowEnemyTooltip(const EnemyUnit* enemyUnit)
{
	if(enemyUnit)
		ShowSharedTooltip<InitializedWith<const EnemyUnit*>>(SharedObject::EnemyTooltip, enemyUnit);
}



void BaseState::OpenVipLevelUpPopup()
{
	ShowShared<InitializedWith<std::vector<const VIPLevel*>>>(SharedObject::PopupVipLevelUp, vipQueue);
}



void BaseState::OpenRewardCardRewardsPopup()
{
	// The payout popup shows the card that paid: each payout queues its card
	// beside its popup, and they come out in the same order.
	GameController* controller = GameController::instance.Get();
	const RewardCard* card = controller ? controller->TakePaidRewardCard() : nullptr;
	ShowShared<InitializedWith<const RewardCard*>>(SharedObject::PopupRewardCardRewards, card);
}



void BaseState::ShowItemTooltip(const Item* item)
{
	// A second tap while the tooltip is up leaves it as it is.
	const engine::Object* tooltip = Instance(SharedObject::ItemTooltip).Get();
	if(!item || !tooltip || tooltip->ActiveSelf())
		return;
	ShowSharedTooltip<InitializedWith<const Item*>>(SharedObject::ItemTooltip, item);
}



void BaseState::ShowItemTooltip(const CollectionItem* collectionItem)
{
	// Opens the same tooltip instance as the overload for an Item, but fills it through another
	// InitializedWith type. This one does not test whether the tooltip is already up.
	if(collectionItem)
		ShowSharedTooltip<InitializedWith<const CollectionItem*>>(SharedObject::ItemTooltip, collectionItem);
}



void BaseState::ShowStatTooltip(const Stat* stat)
{
	if(stat)
		ShowSharedTooltip<InitializedWith<const Stat*>>(SharedObject::StatTooltip, stat);
}



// The three stat overloads share one tooltip and differ in the InitializedWith type, which selects
// how it is filled. Only the stat is checked here; the tracker is passed on even when it is null.
void BaseState::ShowStatTooltip(const Stat* stat, const StageUnitTracker* stageUnitTracker)
{
	if(stat)
		ShowSharedTooltip<InitializedWith<const Stat*, const StageUnitTracker*>>(SharedObject::StatTooltip, stat,
			stageUnitTracker);
}



void BaseState::ShowStatTooltip(const Stat* stat, UnitController* unitController)
{
	engine::Log::Info("ShowStatTooltip");
	if(stat)
		ShowSharedTooltip<InitializedWith<const Stat*, UnitController*>>(SharedObject::StatTooltip, stat,
			unitController);
}



// The ability comes second here but first in InitializedWith, and the other two ability overloads
// do the same. Keep the swap when adding one, as the argument types must match the interface.
void BaseState::ShowAbilityTooltip(const UnitInstance* unitInstance, const Ability* ability)
{
	if(ability)
		ShowSharedTooltip<InitializedWith<const Ability*, const UnitInstance*>>(SharedObject::AbilityTooltip, ability,
			unitInstance);
}



void BaseState::ShowAbilityTooltip(const StageUnitTracker* stageUnitTracker, const Ability* ability)
{
	if(ability)
		ShowSharedTooltip<InitializedWith<const Ability*, const StageUnitTracker*>>(SharedObject::AbilityTooltip,
			ability, stageUnitTracker);
}



void BaseState::ShowAbilityTooltip(UnitController* unitController, const Ability* ability)
{
	if(ability)
		ShowSharedTooltip<InitializedWith<const Ability*, UnitController*>>(SharedObject::AbilityTooltip,
			ability, unitController);
}



void BaseState::ShowCombatDiceTooltip(const CombatDie* combatDie)
{
	if(combatDie)
		ShowSharedTooltip<InitializedWith<const CombatDie*>>(SharedObject::CombatDiceTooltip, combatDie);
}



void BaseState::SelectDropReward(const DropReward* dropReward)
{
	ShowSharedTooltip<InitializedWith<const DropReward*>>(SharedObject::DropRewardTooltip, dropReward);
}



void BaseState::OpenStorePopup(StoreTab storeTab)
{
	ShowShared<InitializedWith<StoreTab>>(SharedObject::PopupStore, storeTab);
}



void BaseState::OpenPopupPurchaseSuccessful(const IAPItem* iapItem)
{
	ShowShared<InitializedWith<const IAPItem*>>(SharedObject::PopupPurchaseSuccessful, iapItem);
}



void BaseState::OpenPopupPurchaseSuccessful(const StoreItem* storeItem)
{
	ShowShared<InitializedWith<const StoreItem*>>(SharedObject::PopupPurchaseSuccessful, storeItem);
}



// Handles at most one entry per call; those behind it wait for a later call, usually from
// PopupClosed. The result is true for the level, reward card, purchase and save notice entries
// once they are taken. It is false when nothing was taken, but also after the VIP, store and daily
// reward entries, so false does not mean that the queue is unchanged.
bool BaseState::CheckPopupQueue()
{
	engine::Log::Info("CheckPopupQueue");
	GameController* controller = GameController::instance.Get();
	if(!controller || controller->popupQueue.Empty())
		return false;
	PopupQueue& queue = controller->popupQueue;
	const std::optional<PopupType> head = queue.Next(controller->purchasedIapItem, controller->purchasedStoreItem);
	engine::Log::Info("GameController.instance.popupQueue.Count > 0");
	// Next drops confirmations whose purchase is gone, so a queue that held entries above can
	// still give nothing here.
	if(!head)
		return false;
	switch(*head) {
		case PopupType::PlayerLevelUp:
			// Tested before Pop, so on a screen without this popup the entry stays at the head for
			// a screen that has it. The entries behind it wait as well.
			if(!Instance(SharedObject::PlayerLevelUpPopup))
				return false;
			queue.Pop();
			ShowPlayerLevelUpPopup();
			return true;
		case PopupType::VipLevelUp:
			queue.Pop();
			OpenVipLevelUpPopup();
			// Cleared only after the popup has been given the list, so the next rise starts a new
			// one.
			vipQueue.clear();
			return false;
		case PopupType::RewardCardReward:
			// The test also protects the card: opening the popup takes the paid card from the
			// controller, and without a popup here it would be used up unseen.
			if(!Instance(SharedObject::PopupRewardCardRewards))
				return false;
			queue.Pop();
			OpenRewardCardRewardsPopup();
			return true;
		case PopupType::IapPurchaseSuccessful:
			// The queue drops this itself while no purchase is at hand; with
			// one, it waits for a screen with the confirmation.
			if(!Instance(SharedObject::PopupPurchaseSuccessful))
				return false;
			queue.Pop();
			OpenPopupPurchaseSuccessful(controller->purchasedIapItem);
			// Cleared after the popup has been given the item. From then on no purchase is at
			// hand, so the queue drops a leftover confirmation instead of showing an old purchase
			// again.
			controller->purchasedIapItem = nullptr;
			return true;
		case PopupType::StoreItemPurchaseSuccessful:
			if(!Instance(SharedObject::PopupPurchaseSuccessful))
				return false;
			queue.Pop();
			OpenPopupPurchaseSuccessful(controller->purchasedStoreItem);
			controller->purchasedStoreItem = nullptr;
			return true;
		// The three store entries differ only in the tab they open: gold leads to SoftCurrency,
		// gems to HardCurrency and VIP to its own.
		case PopupType::StoreGold:
			queue.Pop();
			OpenStorePopup(StoreTab::SoftCurrency);
			return false;
		case PopupType::StoreGems:
			queue.Pop();
			OpenStorePopup(StoreTab::HardCurrency);
			return false;
		case PopupType::StoreVip:
			queue.Pop();
			OpenStorePopup(StoreTab::VIP);
			return false;
		case PopupType::DailyRewards:
			queue.Pop();
			OpenDailyRewardsPopup();
			return false;
		case PopupType::SaveNotice:
			if(!Instance(SharedObject::GenericPopup))
				return false;
			queue.Pop();
			ShowSaveNotice();
			return true;
	}
	return false;
}



void BaseState::Make(std::initializer_list<SharedObject> keys)
{
	// The explicit span selects the overload below; passing the list itself would call this method
	// again. The span only points into the list, which lives until the call returns.
	Make(std::span<const SharedObject>(keys.begin(), keys.size()));
}



void BaseState::Make(std::span<const SharedObject> keys)
{
	// Only marks the slot, and marking a key twice changes nothing. The object itself is made by
	// InstantiateTemplates.
	for(SharedObject key : keys)
		shared[Index(key)].make = true;
}



bool BaseState::Makes(SharedObject key) const
{
	// Uses the key as an index into the rows, so sharedObjects must list them in the order of
	// SharedObject.
	return shared[Index(key)].make || sharedObjects[Index(key)].always;
}



const engine::Handle<engine::Object>& BaseState::Instance(SharedObject key) const
{
	return shared[Index(key)].instance;
}



void BaseState::PlaySound(const Sound* sound)
{
	if(AudioController::instance)
		AudioController::instance->PlaySound(sound);
}



void BaseState::PlayButtonClick()
{
	if(AudioController::instance)
		AudioController::instance->PlayButtonClick();
}



void BaseState::Build()
{
}



engine::Object* BaseState::Instantiate(const ObjectTemplate& objectTemplate, engine::Object* parent)
{
	// An empty template or a missing layer gives null, so callers can pass on what they have and
	// test the result.
	if(!objectTemplate || !parent)
		return nullptr;
	return parent->GetEngine().Instantiate(objectTemplate, parent);
}



// Returns whether there is an object to show, not whether its state changed: one that is already
// active also gives true.
bool BaseState::Activate(const engine::Handle<engine::Object>& instance)
{
	engine::Object* object = instance.Get();
	if(!object)
		return false;
	object->SetActive(true);
	return true;
}



bool BaseState::PopupOpen() const
{
	const engine::Object* layer = popupsTransform.Get();
	if(!layer)
		return false;
	const engine::Object* panel = Instance(SharedObject::PopupPanel).Get();
	// The panel is left out because PopupOpened and PopupClosed switch it separately; counting it
	// would report a popup when only the panel is up. Destroyed children can still be in the list,
	// so they are passed over too.
	for(const auto& child : layer->Children())
		if(child.get() != panel && child->ActiveSelf() && !child->Destroyed())
			return true;
	return false;
}



void BaseState::MakeLayers()
{
	engine::Object* self = GetObject();
	canvas = engine::Canvas::Create("Canvas", screenOrder, self)->GetObject();
	popupsTransform = engine::Canvas::Create("Popups", popupsOrder, self)->GetObject();
	tooltipsTransform = engine::Canvas::Create("Tooltips", tooltipsOrder, self)->GetObject();
	engine::Canvas* purchase = engine::Canvas::Create("PurchaseBlocker", purchaseOrder, self);
	UIBuilder::Plain(engine::RectTransform::Of(purchase->GetObject()), {0.f, 0.f, 0.f, 0.5f});
	// The blocker stays hidden until StartIap shows it, and EndIap hides it again.
	purchase->GetObject()->SetActive(false);
	purchaseTransform = purchase->GetObject();
	// The content is switched on once, here. After that its layer alone decides whether it is
	// seen, so StartIap and EndIap have a single object to switch.
	if(engine::Object* shown = Instantiate(templates->purchaseInProgress, purchaseTransform.Get()))
		shown->SetActive(true);
}
