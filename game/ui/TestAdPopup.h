// The labelled stand-in for a rewarded video ad, shown while a sandbox show
// waits for its outcome: "Test ad", a line saying what it stands for, and
// Finish and Skip, which end the show as watched or skipped. The scene's
// AdsController keeps it up while the show is pending.
#pragma once

namespace engine {
class Object;
class SandboxAds;
}

class TestAdPopup {
public:
	// Build the stand-in under a parent, hidden, above every layer of the
	// screens; its buttons end the sandbox's pending show.
	static engine::Object* Build(engine::Object* parent, engine::SandboxAds& sandbox);
};
