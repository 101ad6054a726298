// The store's part of the game's screens: the store popup, the purchase
// confirmation and the VIP level-up popup as shared objects any screen can
// make, the labelled test purchase of the sandbox store, and their entries in
// the list of popups the screen tests and the screenshot tool open. The
// program calls this once at start, before the first scene loads; calling it
// again changes nothing.
#pragma once

void RegisterStoreScreens();
