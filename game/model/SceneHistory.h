// Scene switching by build index, remembering the scene left so that the
// back button can return to it.
#pragma once

struct PlayerState;

class SceneHistory {
public:
	explicit SceneHistory(PlayerState& state);

	void LoadScene(int sceneNum);
	void LoadLastScene();
	void UpdateLastScene();

private:
	PlayerState& state;
};
