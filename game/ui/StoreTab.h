// The tabs of the store popup.
#pragma once

enum class StoreTab : int {
	HardCurrency = 0,
	SoftCurrency = 1,
	VIP = 2,
	None = 3
};
