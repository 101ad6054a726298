/*
 * Draws one currency counter and turns its two taps into actions. Initialize binds a currency and
 * UpdateUI redraws from the game controller, so the counter keeps no amount of its own and can be
 * refreshed at any time. A tap on the body raises the selection event, while the plus button hands
 * the currency to CurrencyRouting, which also decides whether that button is shown.
 */
#include "game/ui/CurrencyEntry.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Levels.h"
#include "game/model/StageAttempt.h"
#include "game/text/TextHandler.h"
#include "game/ui/CurrencyRouting.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <memory>
#include <utility>

namespace {
	constexpr const char* chipArt = "art/ui/currency_chip.svg";
	constexpr const char* plusArt = "art/ui/button_plus.svg";
	constexpr int iconPixels = 96;
}



void CurrencyEntry::Initialize(const Currency* newCurrency)
{
	currency = newCurrency;
	UpdateUI();
}



void CurrencyEntry::UpdateUI()
{
	GameController* controller = GameController::instance.Get();
	// With no currency bound or no game data, the counter stays as it was last drawn; nothing is
	// cleared.
	if(!currency || !controller || !controller->globals)
		return;
	const Globals& globals = *controller->globals;
	if(engine::Image* image = icon.Get())
		image->SetSprite(currency->icon.sprite, iconPixels, iconPixels);

	// Zero stands when no stage is running or the wallet has no record of the currency, so the
	// counter reads 0 instead of an old amount.
	int amount = 0;
	// Currencies are told apart by pointer, so the bound one must be the very object that Globals
	// holds. Combat tokens belong to the stage run and are not looked up in the wallet.
	if(currency == globals.combatTokens) {
		if(controller->stageAttempt) {
			engine::Log::Debug("CURRENCY ENTRY, STAGE ATTEMPT != NULL");
			amount = controller->stageAttempt->combatTokens;
		}
		else
			engine::Log::Debug("CURRENCY ENTRY, STAGE ATTEMPT = NULL");
	}
	else if(std::shared_ptr<ItemQuantity> owned = controller->GetCurrencyFromWallet(currency))
		amount = owned->quantity;

	const Language* language = LocaleObject::CurrentLanguage();
	// Exactly one of the two labels is active: energy 12 with a maximum of 30 fills the range
	// label, any other currency the plain amount.
	const bool energy = currency == globals.pveEnergy;
	if(LocaleObject* range = minMaxText.Get()) {
		range->GetObject()->SetActive(energy);
		const int maxEnergy = controller->playerLevel ? controller->playerLevel->maxEnergy : 0;
		if(energy)
			if(auto text = TextHandler::UpdateStringDoubleInt(language, range->locale, amount, maxEnergy))
				range->UpdateText(*text);
	}
	if(LocaleObject* quantity = quantityText.Get()) {
		quantity->GetObject()->SetActive(!energy);
		if(!energy)
			if(auto text = TextHandler::UpdateCurrencyString(language, quantity->locale, amount))
				quantity->UpdateText(*text);
	}
	if(engine::Object* plus = addButton.Get())
		plus->SetActive(CurrencyRouting::CanAdd(currency));
}



void CurrencyEntry::AddCurrency()
{
	CurrencyRouting::GetCurrency(currency);
}



void CurrencyEntry::SelectCurrency()
{
	if(currency)
		EventManager::SelectCurrency(currency);
}



engine::Object* CurrencyEntry::Build(engine::Object* parent)
{
	engine::RectTransform* chip = UIBuilder::Rect("CurrencyEntry", parent, {300.f, 64.f});
	engine::Object* object = chip->GetObject();
	auto* entry = object->AddComponent<CurrencyEntry>();
	engine::Image* frame = UIBuilder::Frame(chip, chipArt, 28.f);
	auto* select = object->AddComponent<engine::Button>();
	select->SetTargetGraphic(frame);
	// The raw pointer is good here because the entry and the button are components of the same
	// object.
	select->AddListener([entry]() { entry->SelectCurrency(); });

	engine::RectTransform* icon = UIBuilder::Rect("Icon", object, {76.f, 76.f}, {0.f, 0.5f}, {-18.f, 0.f});
	entry->icon = UIBuilder::Picture(icon, "");
	entry->icon->raycastTarget = false;
	// Each pair holds the address of a handle, so the loop can fill both members. The labels share
	// one place, since UpdateUI shows one and hides the other.
	for(auto [label, text] : {std::pair{&entry->quantityText, "widget.currency.amount"},
			std::pair{&entry->minMaxText, "widget.currency.range"}}) {
		LocaleObject* amount = UIBuilder::Label(label == &entry->quantityText ? "Amount" : "Range", object,
			UIBuilder::FindText(text), 40.f, UIBuilder::lightText, engine::Alignment::Right);
		engine::RectTransform* amountRect = engine::RectTransform::Of(amount->GetObject());
		amountRect->sizeDelta = {-150.f, 0.f};
		amountRect->anchoredPosition = {-46.f, -2.f};
		*label = amount;
	}
	engine::RectTransform* plus = UIBuilder::Rect("AddButton", object, {60.f, 60.f}, {1.f, 0.5f}, {-4.f, 0.f});
	UIBuilder::Button(plus, plusArt, nullptr, nullptr, false)->AddListener([entry]() { entry->AddCurrency(); });
	entry->addButton = plus->GetObject();
	// Hidden until CurrencyHUD takes the counter from its pool and switches it on.
	object->SetActive(false);
	return object;
}
