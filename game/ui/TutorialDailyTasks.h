// What the Home tutorial asks of the daily tasks popup, which is built in a
// folder above Home's: the first listed task's claim button picture, to dress
// the tutorial's copy of it, and the claim the copy makes. The claim pays as
// the button does, only for a complete task not claimed yet.
#pragma once

namespace engine {
class Image;
}

class TutorialDailyTasks {
public:
	virtual engine::Image* ClaimButtonImage() const = 0;
	virtual void TutorialClaimTask() = 0;

protected:
	~TutorialDailyTasks() = default;
};
