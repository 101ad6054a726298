// What a chest can give: one tab per reward table of the chest (left, centre
// and right, the containers of an opening), each listing every reward its
// table can give with its chance, rarest first. The chances are those of the
// draw itself (ChestRules::Odds), so what the player reads is what an
// opening does. Every opening of the popup starts on the left tab.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Popup.h"

namespace engine {
class Image;
class Object;
class ScrollRect;
}
class GachaItem;
class LocaleObject;
class ProbabilityList;

enum class ChestTab {
	LeftTab = 0,
	CenterTab = 1,
	RightTab = 2,
	None = 3
};

class PopupGachaItems : public Popup, public InitializedWith<const GachaItem*> {
public:
	// Rows the list holds; a table with more rewards shows its rarest ones.
	static constexpr int rowCount = 60;

	// Engine hook: hiding forgets the tab, so the next opening starts left.
	void OnDisable() override;

	// Fill for a chest and show its left table; none shows nothing.
	void Initialize(const GachaItem* newGachaItem) override;
	// The tabs; the selected one again changes nothing.
	void SelectLeftReward();
	void SelectCenterReward();
	void SelectRightReward();
	// List one table's rewards with their chances.
	void ShowRewards(const ProbabilityList* probabilityList);

	// Build the popup under a parent, hidden.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> titleText;
	engine::Handle<engine::Object> itemEntryTransform;
	engine::Handle<engine::ScrollRect> scroll;
	engine::Handle<engine::Image> tabImages[3];
	engine::Handle<LocaleObject> tabLabels[3];
	const GachaItem* gachaItem = nullptr;
	ChestTab selectedTab = ChestTab::None;
	ObjectPooler gachaItems;

private:
	void SelectTab(ChestTab tab);
};
