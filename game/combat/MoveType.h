// What a queued move exchanges, always on the moving team's own side: the
// two spaces of a row (Top, Bottom) or of a column (Front, Back). The enemy
// members are named for the planner's records; no move step carries them out.
#pragma once

enum class MoveType : int {
	None = 0,
	Top = 1,
	Bottom = 2,
	Front = 3,
	Back = 4,
	EnemyTop = 5,
	EnemyBottom = 6,
	EnemyFront = 7,
	EnemyBack = 8
};

// The direction of an effect-driven move. The moves use only the last two
// members, the target's column (VerticalMove) or row (HorizontalMove), which
// share their values with Left and Up.
enum class MoveDirection : int {
	Left = 0,
	Up = 1,
	Right = 2,
	Down = 3,
	None = 4,
	VerticalMove = 0,
	HorizontalMove = 1
};
