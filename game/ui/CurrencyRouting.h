// Where the player is sent for more of a currency: the store's gem or gold
// tab, the market on its default shop (hero experience and chest keys), the
// energy purchase popup, or the forge (item tokens). Both the plus button of
// a currency counter and the not-enough-currency popup's "get" button send
// the player on this way; a currency with no source goes nowhere.
#pragma once

class Currency;

class CurrencyRouting {
public:
	static void GetCurrency(const Currency* currency);
	// Whether a counter of the currency offers a plus button.
	static bool CanAdd(const Currency* currency);
};
