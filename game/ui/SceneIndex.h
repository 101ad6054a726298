// The build indices of the game's scenes. Screens switch by these numbers, and
// the back button remembers the last one.
#pragma once

namespace SceneIndex {

constexpr int Logo = 0;
constexpr int Home = 1;
constexpr int Battle = 2;
constexpr int Campaign = 3;
constexpr int HeroDetail = 4;
constexpr int Market = 5;
constexpr int Chests = 6;
constexpr int Inventory = 7;
constexpr int Roster = 8;
constexpr int Forge = 9;
constexpr int Armory = 10;
constexpr int Splash = 11;
// The armory that equips owned items; no screen of the game switches to it.
constexpr int OwnedArmory = 12;

constexpr int Count = 13;

// The scene's name, as logs show it.
const char* Name(int index);

} // namespace SceneIndex
