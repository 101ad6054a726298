// Registers every scene of the game under its build index.
#pragma once

namespace engine {
class SceneManager;
}

// Screens that are not built yet are placeholders that show which scene they
// stand for.
void RegisterScenes(engine::SceneManager& scenes);
