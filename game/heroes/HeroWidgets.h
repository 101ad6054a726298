// The hero screens' shared tooltips and the unit info popup, set as the
// screen base's templates when the program starts.
#pragma once

void RegisterHeroWidgets();
