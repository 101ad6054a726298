/*
 * Runs the two views of the chest screen and the sequences that animate them. Events arrive
 * through subscriptions held between OnEnable and OnDisable. A purchase goes through ChestRules,
 * and only an Opened result reaches DisplayGachaRewards, which stores the chest with its rewards
 * and starts SpawnGachaContainers. The opening flag ties the two ends together:
 * DisplayGachaRewards sets it, CheckAllContainersOpen clears it, and purchases and ResetChests
 * turn back while it is set. Each view has its own sequence handle, stopped before a new run,
 * because successive runs share the same pooled objects.
 */
#include "game/chests/Gacha.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/chests/GachaEntry.h"
#include "game/chests/GachaItemContainer.h"
#include "game/chests/PopupGachaItems.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/GameEnvironment.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/services/AudioController.h"
#include "game/services/SoundBank.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/SceneIndex.h"

#include <algorithm>
#include <string>

namespace {
	// A dead handle is passed over, and SetActive is called only on a real change, so callers may
	// repeat a call freely.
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

	template <class T>
	T* ComponentOf(const engine::Handle<engine::Object>& object)
	{
		return object ? object->GetComponent<T>() : nullptr;
	}
}



Gacha::Gacha()
{
	Make({SharedObject::ItemTooltip, SharedObject::CurrencyTooltip, SharedObject::PopupNotEnoughCurrency,
		SharedObject::PopupPurchaseEnergy});
	Make(SharedGroup::globalPopups);
	Make(SharedGroup::store);
}



void Gacha::OnEnable()
{
	BaseState::OnEnable();
	gachaSubscriptions += EventManager::OnItemSelected.Subscribe([this](const Item* item) { ShowItemTooltip(item); });
	gachaSubscriptions += EventManager::OnGachaItemSelected.Subscribe(this, &Gacha::OpenPopup);
	// A changed quantity or a chest come free can alter how a card opens, so both redraw the
	// cards.
	gachaSubscriptions += EventManager::OnQuantityUpdate.Subscribe([this]() { UpdateUI(); });
	gachaSubscriptions += EventManager::OnGachaItemFree.Subscribe([this]() { UpdateUI(); });
	gachaSubscriptions += EventManager::OnGachaItemPurchased.Subscribe(this, &Gacha::PurchaseGacha);
	gachaSubscriptions += EventManager::OnGachaContainerOpened.Subscribe(this, &Gacha::CheckAllContainersOpen);
	gachaSubscriptions += EventManager::OnCurrencySelected.Subscribe(
		[this](const Currency* currency) { ShowCurrencyTooltip(currency); });
	gachaSubscriptions += EventManager::OnNotEnoughCurrency.Subscribe(
		[this](const Currency* currency) { OpenPopupNotEnoughCurrency(currency); });
	gachaSubscriptions += EventManager::OnStoreSelected.Subscribe([this](StoreTab tab) { OpenStorePopup(tab); });
}



void Gacha::OnDisable()
{
	// Dropped before the base is disabled; OnEnable subscribes afresh, so handlers do not pile up
	// over repeated activations.
	gachaSubscriptions.DisconnectAll();
	BaseState::OnDisable();
}



void Gacha::Start()
{
	BaseState::Start();
	Initialize();
}



void Gacha::Update()
{
	if(GameController* game = GameController::instance.Get())
		game->CheckGachaTimers();
}



void Gacha::InstantiateTemplates()
{
	BaseState::InstantiateTemplates();
	// After the shared popups, so that the dim panel lies under it.
	popupGachaItemsInstance = PopupGachaItems::Build(popupsTransform.Get());
}



void Gacha::Initialize()
{
	// A list still fading in is stopped first: two runs would reset and fill the same pool of
	// cards under each other.
	StopSequence(listSequence);
	listSequence = StartSequence(SetUpList());
}



void Gacha::ResetChests()
{
	// Back to the list only once every reward of the opening is shown.
	if(OpeningUnderWay())
		return;
	Initialize();
}



// Everything up to the first wait fills the list at once; then the cards fade in one after
// another. With four chests the fourth starts 3 times 0.075, or 0.225 seconds, after the first.
engine::Task<> Gacha::SetUpList()
{
	Show(gachaRewards, false);
	Show(defaultView, true);
	// With no chest selected, PurchaseAgain does nothing until the next opening chooses one.
	selectedGachaItem = nullptr;
	gachaEntries.ResetObjects();

	GameController* game = GameController::instance.Get();
	if(game)
		for(const GachaItem* chest : ChestRules::ChestList(*game)) {
			engine::Object* card = gachaEntries.GetObject();
			if(!card)
				break;
			card->SetActive(true);
			if(auto* entry = card->GetComponent<GachaEntry>())
				entry->Initialize(chest);
		}
	UpdateUI();
	if(engine::ScrollRect* scroll = gachaScroll.Get())
		scroll->SetNormalizedPosition({0.f, 1.f});

	for(const engine::Handle<engine::Object>& card : gachaEntries.objects) {
		auto* entry = card ? card->GetComponent<GachaEntry>() : nullptr;
		// Cards that are switched off are passed over without a wait, so they add no gap to the
		// fade.
		if(!entry || !card->ActiveSelf())
			continue;
		entry->FadeIn();
		co_await engine::Wait(cardStep);
	}
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
		tweens->Rewind("openchest", GetObject());
}



void Gacha::UpdateUI()
{
	for(const engine::Handle<engine::Object>& card : gachaEntries.objects)
		if(auto* entry = card ? card->GetComponent<GachaEntry>() : nullptr)
			entry->UpdateUI();
}



void Gacha::PurchaseGacha(const GachaItem* gachaItem, const Cost& cost)
{
	GameController* game = GameController::instance.Get();
	if(!gachaItem || !game)
		return;
	// One opening at a time: a second tap, a stale card or a second buy-again
	// while the rewards are still coming up opens nothing.
	if(OpeningUnderWay()) {
		engine::Log::Info("An opening is under way: " + gachaItem->name + " is not opened");
		return;
	}
	// The cost only says which way the card offered; Open tests it against the wallet and timer as
	// they are now.
	const ChestRules::Opening result = ChestRules::Open(*game, gachaItem, cost);
	switch(result.outcome) {
		case ChestRules::Outcome::Opened:
			DisplayGachaRewards(gachaItem, result.rewards);
			return;
		case ChestRules::Outcome::NotAffordable:
			EventManager::NeedCurrency(result.missing);
			break;
		case ChestRules::Outcome::NotFree:
		case ChestRules::Outcome::NotOffered:
		case ChestRules::Outcome::NoChest:
			engine::Log::Info(gachaItem->name + " was not opened: the card's offer has gone");
			break;
	}
	// Reached only after a refusal: the cards are redrawn so that the one tapped shows the offer
	// that holds now.
	UpdateUI();
}



void Gacha::PurchaseAgain()
{
	GameController* game = GameController::instance.Get();
	// The cost is worked out at the tap. With 12 keys and a chest that takes 10, the first opening
	// leaves 2, so buying again asks for the price.
	if(selectedGachaItem && game)
		PurchaseGacha(selectedGachaItem, ChestRules::PaidOffer(*game, *selectedGachaItem).cost);
}



void Gacha::PurchaseTutorialBasicGacha()
{
	if(GameController* game = GameController::instance.Get(); game && game->globals)
		PurchaseTutorialGacha(game->globals->tutorialBasicGacha);
}



void Gacha::PurchaseTutorialPremiumGacha()
{
	if(GameController* game = GameController::instance.Get(); game && game->globals)
		PurchaseTutorialGacha(game->globals->tutorialPremiumGacha);
}



void Gacha::PurchaseTutorialGacha(const GachaItem* chest)
{
	GameController* game = GameController::instance.Get();
	if(!chest || !game)
		return;
	// Like any other: never while an opening's rewards are still coming up.
	if(OpeningUnderWay()) {
		engine::Log::Info("An opening is under way: " + chest->name + " is not opened");
		return;
	}
	const ChestRules::Opening result = ChestRules::OpenTutorialChest(*game, chest);
	// A refusal leaves the view as it is; ChestsTutorial then finds OpeningUnderWay still false
	// and brings its button back.
	if(result.outcome == ChestRules::Outcome::Opened)
		DisplayGachaRewards(chest, result.rewards);
}



void Gacha::DisplayGachaRewards(const GachaItem* gachaItem, const ChestRules::Rewards& drawn)
{
	engine::Log::Info("DisplayGachaRewards()! GachaItem = " + gachaItem->name);
	// Set before any wait: ChestsTutorial::OpenChest reads it as soon as its call returns, to
	// learn whether a chest opened.
	opening = true;
	for(const engine::Handle<engine::Object>& card : gachaEntries.objects)
		if(auto* entry = card ? card->GetComponent<GachaEntry>() : nullptr)
			entry->FadeOut();
	ShowGachaResultButtons(false);
	Show(gachaRewards, true);
	Show(defaultView, false);
	selectedGachaItem = gachaItem;
	UpdateBuyAgainButton(gachaItem);
	// This opening's slots only: a table the chest lacks shows nothing,
	// never the reward of an earlier opening.
	rewards = drawn;
	// The previous sequence may still be in its last wait if the player revealed the final
	// container and bought again at once. It must not go on beside the new one.
	StopSequence(openingSequence);
	openingSequence = StartSequence(SpawnGachaContainers());
}



// The first container comes up after 0.55 + 1.95 = 2.5 seconds, so three rewards appear at about
// 2.5, 2.75 and 3 seconds; an empty slot takes no time. The pool is reset first, so that
// containers revealed in the last opening do not count towards this one.
engine::Task<> Gacha::SpawnGachaContainers()
{
	itemContainers.ResetObjects();
	GameController* game = GameController::instance.Get();
	const SoundBank* sounds = game ? game->Environment().sounds : nullptr;
	if(AudioController::instance && sounds)
		AudioController::instance->PlayJingle(sounds->chestJingle, true);
	UpdateChest();
	// Buying again does not pass through the list, which also rewinds the chest, so it is done
	// here too.
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
		tweens->Rewind("openchest", GetObject());
	co_await engine::Wait(chestDelay);

	if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
		tweens->Restart("openchest", GetObject());
	co_await engine::Wait(chestOpenTime);

	for(const std::optional<Reward>& reward : rewards) {
		if(!reward)
			continue;
		engine::Object* free = itemContainers.GetObject();
		// The reward was already granted; it only goes without a container, and
		// CheckAllContainersOpen allows for that.
		if(!free)
			continue;
		free->SetActive(true);
		if(auto* container = free->GetComponent<GachaItemContainer>()) {
			container->itemContainerSFX = sounds ? sounds->itemContainerSfx : nullptr;
			container->legendarySfx = sounds ? sounds->legendarySfx : nullptr;
			container->Initialize(*reward, game && game->globals ? ChestRules::GetItemContainer(*game->globals, *reward)
				: nullptr);
		}
		co_await engine::Wait(gachaContainerInterval);
	}
	// An opening that gave nothing to reveal ends at once.
	CheckAllContainersOpen();
}



void Gacha::UpdateChest()
{
	if(!selectedGachaItem)
		return;
	SetSprite(chestTop, selectedGachaItem->chestTop);
	SetSprite(chestTopGlow, selectedGachaItem->chestTopGlow);
	SetSprite(chestBottom, selectedGachaItem->chestBottom);
	SetSprite(chestBottomGlow, selectedGachaItem->chestBottomGlow);
	SetSprite(openGlow, selectedGachaItem->openGlow);
}



bool Gacha::OpeningUnderWay() const
{
	return opening;
}



// Runs on each reveal and once after the last container is up, judging from the containers as they
// stand. With three rewards and only two containers up, both revealed, 2 is less than 3 and the
// opening goes on.
void Gacha::CheckAllContainersOpen()
{
	if(!opening)
		return;
	// Every reward of the opening has its container up and revealed.
	int shown = 0;
	for(const std::optional<Reward>& reward : rewards)
		shown += reward.has_value();
	int revealed = 0;
	for(const engine::Handle<engine::Object>& object : itemContainers.objects) {
		auto* container = object ? object->GetComponent<GachaItemContainer>() : nullptr;
		if(container && object->ActiveSelf()) {
			if(!container->Opened())
				return;
			++revealed;
		}
	}
	// Capped by the pool size: three rewards with a pool of two need two reveals, else the opening
	// could not end. With no rewards, 0 is not less than 0 and it ends here.
	if(revealed < std::min(shown, static_cast<int>(itemContainers.Size())))
		return;
	opening = false;
	ShowGachaResultButtons(true);
}



void Gacha::ShowGachaResultButtons(bool showValue)
{
	if(!gachaResultButtons) {
		engine::Log::Info("Gacha Results were destroyed... I guess?");
		return;
	}
	Show(gachaResultButtons, showValue);
	// Refreshed here because the opening itself may have spent the keys the last offer counted on.
	if(selectedGachaItem)
		UpdateBuyAgainButton(selectedGachaItem);
}



void Gacha::UpdateBuyAgainButton(const GachaItem* gachaItem)
{
	GameController* game = GameController::instance.Get();
	if(!gachaItem || !game)
		return;
	const ChestRules::Offer offer = ChestRules::PaidOffer(*game, *gachaItem);
	// An offer without a currency leaves the former icon in place.
	if(offer.cost.currency)
		SetSprite(purchaseAgainIcon, offer.cost.currency->icon.sprite);
	// When no text comes back the label is emptied, so it does not keep an earlier chest's number.
	if(LocaleObject* text = purchaseAgainLocale.Get())
		text->UpdateText(TextHandler::UpdateStringSingleInt(LocaleObject::CurrentLanguage(), text->locale,
			offer.cost.quantity).value_or(std::string()));
}



void Gacha::OpenPopup(const GachaItem* gachaItem)
{
	if(gachaItem)
		ShowInstance<PopupGachaItems>(popupGachaItemsInstance, gachaItem);
}



void Gacha::Back()
{
	if(GameController* game = GameController::instance.Get())
		game->LoadScene(SceneIndex::Home);
}
