// The hero screens' shared tooltips, set as the screen base's templates when
// the program starts: the stat tooltip and the ability tooltip.
#pragma once

void RegisterHeroWidgets();
