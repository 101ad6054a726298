/*
 * Keeps a pool of currency counters and hands them out to the currencies whose switches are on.
 * The counters are made at creation but bound only in Start, which leaves the builder of a screen
 * time to set the switches in between. From then on each wallet event redraws the counters without
 * binding them again.
 */
#include "game/ui/CurrencyHUD.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/ui/CurrencyEntry.h"
#include "game/ui/UIBuilder.h"

#include <utility>

void CurrencyHUD::OnCreate()
{
	// A second bar returns before making counters or touching the instance, so the first stays in
	// charge.
	if(instance && instance.Get() != this) {
		engine::Object::Destroy(GetObject());
		return;
	}
	instance = this;
	for(int i = 0; i < counters; ++i)
		currencyEntries.Add(CurrencyEntry::Build(GetObject()));
}



void CurrencyHUD::Start()
{
	Initialize();
}



void CurrencyHUD::OnEnable()
{
	quantityUpdates = EventManager::OnQuantityUpdate.Subscribe(this, &CurrencyHUD::UpdateUI);
}



void CurrencyHUD::OnDisable()
{
	quantityUpdates.Disconnect();
}



void CurrencyHUD::Initialize()
{
	// All counters go back to the pool first, so a rebuild can start again from the top of the
	// order.
	currencyEntries.ResetObjects();
	const GameController* controller = GameController::instance.Get();
	if(!controller || !controller->globals)
		return;
	const Globals& globals = *controller->globals;
	const std::pair<bool, const Currency*> order[] = {{combatTokens, globals.combatTokens},
		{energy, globals.pveEnergy}, {itemTokens, globals.itemTokens}, {softCurrency, globals.softCurrency},
		{unitXP, globals.unitXP}, {hardCurrency, globals.hardCurrency}};
	for(const auto& [shown, currency] : order) {
		if(!shown)
			continue;
		engine::Object* free = currencyEntries.GetObject();
		// With all six switches on, the five counters run out before the hard currency, the last
		// in the order.
		if(!free)
			break;
		free->SetActive(true);
		if(auto* entry = free->GetComponent<CurrencyEntry>())
			entry->Initialize(currency);
	}
}



void CurrencyHUD::UpdateUI()
{
	// Counters not yet bound are visited too; their UpdateUI returns at once.
	for(const engine::Handle<engine::Object>& object : currencyEntries.objects)
		if(auto* entry = object ? object->GetComponent<CurrencyEntry>() : nullptr)
			entry->UpdateUI();
}



CurrencyHUD* CurrencyHUD::Build(engine::Object* parent)
{
	engine::RectTransform* bar = UIBuilder::Rect("CurrencyHUD", parent, {300.f, 216.f}, {1.f, 0.f}, {-30.f, 22.f});
	auto* column = bar->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
	column->spacing = 8.f;
	return bar->GetObject()->AddComponent<CurrencyHUD>();
}
