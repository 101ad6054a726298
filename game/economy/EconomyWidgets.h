// The economy's part of the game's screens: the currency tooltip and the
// not-enough-currency popup as shared objects any screen can make. The
// program calls this once at start, before the first scene loads; calling
// it again changes nothing.
#pragma once

void RegisterEconomyWidgets();
