// The stage runs: the campaign's progress, the run under way (a won battle
// counted, a run ended, completed or quit) and the day's defense offer, rolled
// anew when the defense stage changes or a day begins, with the paid refresh
// of today's defense runs.
#pragma once

class DefenseStage;
class Globals;
class Social;
class Wallet;
struct ModelContext;
struct PlayerState;

class StageRuns {
public:
	StageRuns(ModelContext& context, Wallet& wallet, Social& social);

	// The campaign: the defense stage of the current stage, whether defense
	// runs are open yet, the challenge modifier (1 before its unlock stage;
	// set, never below 1, it saves), and the revives the VIP level allows.
	const DefenseStage* CurrentDefenseStage() const;
	bool DefenseStagesUnlocked() const;
	float ChallengeModifier() const;
	void SetChallengeModifier(float value);
	int MaxRevives() const;

	// The defense offer: rolled when there is none yet, and anew.
	void EnsureDefenseOffer();
	void GenerateDefenseStageAttempt();
	// The paid refresh of today's defense runs: it tests the day's limit and
	// pays the price itself (false: refused, nothing paid).
	bool ManualRefreshDefenseStageAttempts();
	int DefenseRefreshesLeft() const;

	// The run under way.
	void UpdateCurrentBattle();
	void DeleteStageAttempt();
	void CompleteStage();
	void CompleteDefenseStage();

private:
	ModelContext& context;
	PlayerState& state;
	Wallet& wallet;
	Social& social;
};
