// What the player is told about the save: once, by the screen that is up,
// in a popup of the screen base (the popup queue holds its turn).
#pragma once

enum class SaveNotice {
	None,
	// The save did not load; it is kept aside and the backup or a new player
	// was loaded.
	Damaged,
	// The save is there but may not be read; it is left as it is and nothing
	// is saved over it.
	Unreadable,
	// The save comes from a newer build; this one plays what it knows of it
	// and never saves over it.
	Newer,
	// Saving fails: the device is full, the folder may not be written, or
	// anything else. The game tries again at every save.
	NoSpace,
	NotWritable,
	NotWritten
};
