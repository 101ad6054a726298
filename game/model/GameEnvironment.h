// What the game model runs on: the loaded design data, the clock, the random
// source, the stored preferences, the data folder and the device. The program
// makes one at start; tests make their own with a fake clock and a seeded
// random source.
#pragma once

#include "engine/platform/Device.h"

#include <filesystem>

namespace engine {
class Clock;
class Preferences;
class Random;
struct Services;
}
class Content;
class SoundBank;

struct GameEnvironment {
	const Content* content = nullptr;
	engine::Clock* clock = nullptr;
	engine::Random* random = nullptr;
	engine::Preferences* preferences = nullptr;
	std::filesystem::path dataFolder;
	engine::DeviceFacts device;
	// Ads, analytics, achievements and purchases; none in tests that do not need them.
	engine::Services* services = nullptr;
	// The sounds and songs; none where nothing plays.
	const SoundBank* sounds = nullptr;
	// The screens offer the developers' controls (cheat popups, damage
	// meter). Off for players: only a developer build switches it on.
	bool developer = false;
};
