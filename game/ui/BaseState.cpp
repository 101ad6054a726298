#include "game/ui/BaseState.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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

namespace {
	// Draw orders of the layers: the screen, its popups, its tooltips, and
	// the purchase blocker over everything.
	constexpr int screenOrder = 0;
	constexpr int popupsOrder = 10;
	constexpr int tooltipsOrder = 20;
	constexpr int purchaseOrder = 30;
}



void BaseState::OnCreate()
{
	if(!templates)
		templates = &UITemplates::Shared();
	// Every screen is made anew after the language changes, so this is where
	// the language's fonts reach the texts that name none.
	LocaleObject::ApplyLanguageFonts(LocaleObject::CurrentLanguage());
	// The whole tree is built before any of its objects is created, so every
	// widget is set up when its own creation hook runs.
	engine::Engine& engine = GetEngine();
	engine.BeginBatch();
	MakeLayers();
	Build();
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
	subscriptions += EventManager::OnTooltipCreated.Subscribe(
		[this](const ObjectTemplate& tooltipTemplate, engine::Object*& made) {
			made = CreateNewTooltip(tooltipTemplate);
		});
	subscriptions += EventManager::OnVIPLevelIncreased.Subscribe(this, &BaseState::OnVipIncreased);
	subscriptions += EventManager::OnIapProcessStarted.Subscribe(this, &BaseState::StartIap);
	subscriptions += EventManager::OnIapProcessEnded.Subscribe(this, &BaseState::EndIap);
}



void BaseState::OnDisable()
{
	subscriptions.DisconnectAll();
}



void BaseState::Start()
{
	GameController* controller = GameController::instance.Get();
	if(!battleScreen && AudioController::instance && controller && controller->Environment().sounds)
		AudioController::instance->PlaySong(controller->Environment().sounds->homeMusic);
	if(controller)
		StartSequence(controller->UpdateTimers());
}



void BaseState::InstantiateTemplates()
{
	const UITemplates& from = *templates;
	for(const SharedObjectRow& row : sharedObjects) {
		SharedInstance& slot = shared[Index(row.key)];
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
	if(engine::Object* panel = Instance(SharedObject::PopupPanel).Get())
		panel->SetActive(false);
	CheckPopupQueue();
}



void BaseState::ShowPurchaseEnergyPopup()
{
	// The energy popup initialises itself on activation until it has a model to take.
	Activate(Instance(SharedObject::PopupPurchaseEnergy));
}



engine::Object* BaseState::CreateNewTooltip(const ObjectTemplate& tooltipTemplate)
{
	return Instantiate(tooltipTemplate, tooltipsTransform.Get());
}



void BaseState::OnVipIncreased()
{
	if(GameController* controller = GameController::instance.Get()) {
		vipQueue.push_back(controller->vipLevel);
		controller->AddPopupQueue(PopupType::VipLevelUp);
	}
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



void BaseState::ShowPlayerLevelUpPopup()
{
	Activate(Instance(SharedObject::PlayerLevelUpPopup));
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
	Activate(Instance(SharedObject::PopupVipLevelUp));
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
	if(collectionItem)
		ShowSharedTooltip<InitializedWith<const CollectionItem*>>(SharedObject::ItemTooltip, collectionItem);
}



void BaseState::OpenStorePopup(StoreTab)
{
	Activate(Instance(SharedObject::PopupStore));
}



bool BaseState::CheckPopupQueue()
{
	engine::Log::Info("CheckPopupQueue");
	GameController* controller = GameController::instance.Get();
	if(!controller || controller->popupQueue.Empty())
		return false;
	PopupQueue& queue = controller->popupQueue;
	const std::optional<PopupType> head = queue.Next();
	engine::Log::Info("GameController.instance.popupQueue.Count > 0");
	if(!head)
		return false;
	switch(*head) {
		case PopupType::PlayerLevelUp:
			if(!Instance(SharedObject::PlayerLevelUpPopup))
				return false;
			queue.Pop();
			ShowPlayerLevelUpPopup();
			return true;
		case PopupType::VipLevelUp:
			queue.Pop();
			OpenVipLevelUpPopup();
			vipQueue.clear();
			return false;
		case PopupType::RewardCardReward:
			if(!Instance(SharedObject::PopupRewardCardRewards))
				return false;
			queue.Pop();
			Activate(Instance(SharedObject::PopupRewardCardRewards));
			return true;
		case PopupType::IapPurchaseSuccessful:
		case PopupType::StoreItemPurchaseSuccessful:
			// The queue drops these itself while no purchase is at hand.
			return false;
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
	}
	return false;
}



void BaseState::Make(std::initializer_list<SharedObject> keys)
{
	Make(std::span<const SharedObject>(keys.begin(), keys.size()));
}



void BaseState::Make(std::span<const SharedObject> keys)
{
	for(SharedObject key : keys)
		shared[Index(key)].make = true;
}



bool BaseState::Makes(SharedObject key) const
{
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
	if(!objectTemplate || !parent)
		return nullptr;
	return parent->GetEngine().Instantiate(objectTemplate, parent);
}



bool BaseState::Activate(const engine::Handle<engine::Object>& instance)
{
	engine::Object* object = instance.Get();
	if(!object)
		return false;
	object->SetActive(true);
	return true;
}



void BaseState::MakeLayers()
{
	engine::Object* self = GetObject();
	canvas = engine::Canvas::Create("Canvas", screenOrder, self)->GetObject();
	popupsTransform = engine::Canvas::Create("Popups", popupsOrder, self)->GetObject();
	tooltipsTransform = engine::Canvas::Create("Tooltips", tooltipsOrder, self)->GetObject();
	engine::Canvas* purchase = engine::Canvas::Create("PurchaseBlocker", purchaseOrder, self);
	UIBuilder::Plain(engine::RectTransform::Of(purchase->GetObject()), {0.f, 0.f, 0.f, 0.5f});
	purchase->GetObject()->SetActive(false);
	purchaseTransform = purchase->GetObject();
}
