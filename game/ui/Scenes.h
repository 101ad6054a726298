// Registers every scene of the game under its build index. Every scene brings
// a GameController object, as each scene of the game does: the first one made
// becomes the single instance and the later copies remove themselves.
#pragma once

namespace engine {
class SceneManager;
}
struct GameEnvironment;

// The environment must outlive the scenes. Screens that are not built yet are
// placeholders that show which scene they stand for.
void RegisterScenes(engine::SceneManager& scenes, const GameEnvironment& environment);
