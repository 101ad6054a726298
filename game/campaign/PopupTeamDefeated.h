// The defeated team's choice, on coming back to a run whose last battle was
// lost: a paid revive, or the end of the run. It shows how many revives the
// run has left, the combat tokens a revive brings and the price of the next
// one (the first, second, ... of the revive prices, the last for every later
// revive). Reviving pays once and stands the team up again with the armory
// marker on the map; without the currency the popup steps aside for the way
// to get more, and the run stays defeated. Leaving asks the Campaign to
// confirm the end of the run.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ValueRecords.h"
#include "game/ui/Popup.h"

#include <optional>

namespace engine {
class Button;
class Image;
class Object;
}
class Campaign;
class LocaleObject;
class StageAttempt;

class PopupTeamDefeated : public Popup {
public:
	// Fill for a run; none leaves the texts as they were.
	void Initialize(StageAttempt* newStageAttempt, Campaign* newCampaignInstance);
	// The two buttons.
	void ReviveTeam();
	void QuitStage();

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> costText;
	engine::Handle<engine::Image> costIcon;
	engine::Handle<LocaleObject> revivesRemainingText;
	engine::Handle<engine::Button> reviveButton;
	engine::Handle<LocaleObject> reviveTokensText;
	// The price chosen at the last fill; none before a price was ever known.
	std::optional<Cost> reviveCost;
	StageAttempt* stageAttempt = nullptr;
	Campaign* campaignInstance = nullptr;
};
