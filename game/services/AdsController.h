// The game's side of rewarded video ads: asks the ads service whether an ad is
// ready, shows one, and pays Globals::watchAdReward for an ad watched to the
// end, then raises EventManager::WatchAd (GameController counts the view, the
// watch-ad popup and Home refresh, the quests count it).
//
// Every scene that offers ads places one controller; instance is the live one
// (a new controller takes the place only when the old one is gone). Each show
// hands the service its own outcome callback, which the service calls exactly
// once and which pays through GameController, not through the controller that
// asked: a finished ad pays once however many scenes placed a controller, and
// still pays when the scene that showed it has gone meanwhile.
//
// With sandbox ads the screen that places the controller hangs the labelled
// test-ad screen under it (testAdPopup); the controller keeps that screen up
// while a sandbox show waits for its outcome.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/services/AdsService.h"

#include <string>

namespace engine {
class Object;
}

class AdsController : public engine::Behaviour {
public:
	// The live controller; empty when none is placed.
	static inline engine::Handle<AdsController> instance;
	// The ads account's game id, a setting of the program (empty: none).
	static inline std::string configuredGameId;

	// Engine hooks: creation claims instance; start initialises the service;
	// the update keeps the test-ad screen up while a sandbox show is waiting.
	void OnCreate() override;
	void Start() override;
	void Update() override;

	// Whether an ad for myPlacementId can be shown now.
	bool IsReady() const;
	// Show an ad for myPlacementId; refused, with a log line, once today's
	// views are used up.
	void ShowRewardedVideo();

	// The outcome of a show: only Finished pays.
	static void HandleShowResult(engine::ShowResult result);

	// The service of the running game, or none.
	static engine::AdsService* Service();

public:
	std::string myPlacementId = "rewardedVideo";
	std::string gameId;
	// The test-ad screen; only with sandbox ads.
	engine::Handle<engine::Object> testAdPopup;
};
