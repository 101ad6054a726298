// Every screen and every popup of the game, in one list each: the scenes are
// registered from it, and the headless screen test and the screenshot tool
// open each entry from it, so a screen or popup added here is tested and
// can be looked at at once. The screens of this folder are in the list from
// the start, every other scene a placeholder until the subsystem that owns
// its screen puts it in (SetScreen), which the program does once at start
// through the subsystem's own registration.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Object;
class SceneManager;
}
class BaseState;
struct GameEnvironment;

class ScreenRegistry {
public:
	// A screen: its scene and the component that makes it, added to the
	// scene's screen object.
	using AddScreen = std::function<void(engine::Object* screenObject, const GameEnvironment& environment)>;
	struct Screen {
		int sceneIndex = 0;
		AddScreen addScreen;
	};
	// A popup or tooltip: how to open it on a screen with content of the
	// pack; gives the object shown, or null when the screen has none.
	struct PopupEntry {
		std::string name;
		std::function<engine::Object*(BaseState& screen)> open;
	};

	static const std::vector<Screen>& Screens();
	// The screen of a scene, in place of what the list had for it.
	static void SetScreen(int sceneIndex, AddScreen addScreen);
	static const std::vector<PopupEntry>& Popups();
	// A popup of another subsystem, at the end of the list; an entry of the
	// same name is replaced.
	static void AddPopup(PopupEntry entry);
	static const PopupEntry* FindPopup(const std::string& name);

	// Build a scene's objects: the game controller every scene brings (the
	// first one made stays), then the screen. A scene built before the
	// environment has its content (the logo, while the pack loads at start)
	// gets no controller: the program makes it once the pack is in.
	static void BuildScene(int sceneIndex, const GameEnvironment& environment);
	// The game controller, on an object of its own; it stays across scenes.
	static void MakeGameController(const GameEnvironment& environment);
	// Register every scene; the environment must outlive the scenes.
	static void RegisterScenes(engine::SceneManager& scenes, const GameEnvironment& environment);
};
