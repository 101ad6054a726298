// The small widgets: tabs following the screen's choice and the mana badge.
#include "ScreenTestSupport.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/ui/ManaIcon.h"
#include "game/ui/TabEntry.h"

#include <gtest/gtest.h>

using test::ScreenTest;

// A tap and a highlight are separate steps: SelectTab reports the tapped tab through
// OnTabSelected, and the sprite changes when EnableTab names the tab to highlight.
TEST_F(ScreenTest, OnlyTheTabTheScreenEnablesIsHighlighted)
{
	TabEntry* tabs[3] = {};
	for(int i = 0; i < 3; ++i) {
		engine::RectTransform* rect = UIBuilder::Rect("Tab" + std::to_string(i), nullptr, {100.f, 100.f});
		tabs[i] = rect->GetObject()->AddComponent<TabEntry>();
		tabs[i]->image = rect->GetObject()->AddComponent<engine::Image>();
		tabs[i]->icon.sprite = "tab.svg";
		tabs[i]->icon.highlightedSprite = "tab_selected.svg";
	}
	// The player taps the first tab; this screen decides on the second one.
	engine::Connection screen = EventManager::OnTabSelected.Subscribe([&](TabEntry*) {
		// The reported tab is ignored, so tapping tab 0 and finding tab 1 highlighted shows that
		// the tap itself highlights nothing.
		EventManager::EnableTab(tabs[1]);
	});
	// The subscriber runs inside this call, so the sprites can be checked without stepping the
	// engine.
	tabs[0]->SelectTab();
	EXPECT_EQ(tabs[0]->image->Sprite(), "tab.svg");
	EXPECT_EQ(tabs[1]->image->Sprite(), "tab_selected.svg");
	EXPECT_EQ(tabs[2]->image->Sprite(), "tab.svg");
	// Despite its name, this takes the highlight off tab 1.
	EventManager::SelectAllTabs();
	EXPECT_EQ(tabs[1]->image->Sprite(), "tab.svg");
	// A hidden tab does not follow.
	tabs[2]->GetObject()->SetActive(false);
	EventManager::EnableTab(tabs[2]);
	EXPECT_EQ(tabs[2]->image->Sprite(), "tab.svg");
}



// One badge goes through every value in turn, so the order matters: redBg after Purple is left
// over from Red, and All has to enable again the icon that None disabled.
TEST_F(ScreenTest, TheManaBadgeShowsItsColours)
{
	engine::Object* object = engine::Object::Create("Mana");
	auto* badge = object->AddComponent<ManaIcon>();
	badge->manaIcon = engine::Object::Create("Icon", object)->AddComponent<engine::Image>();
	badge->manaBg = engine::Object::Create("Bg", object)->AddComponent<engine::Image>();
	badge->blueMana = "blue";
	badge->redMana = "red";
	badge->redBlueMana = "both";
	badge->purpleMana = "purple";
	badge->blueBg = "blueBg";
	badge->redBg = "redBg";
	badge->redBlueBg = "bothBg";

	badge->Initialize(ManaType::Red);
	EXPECT_EQ(badge->manaIcon->Sprite(), "red");
	EXPECT_EQ(badge->manaBg->Sprite(), "redBg");
	// Purple changes only the icon.
	badge->Initialize(ManaType::Purple);
	EXPECT_EQ(badge->manaIcon->Sprite(), "purple");
	EXPECT_EQ(badge->manaBg->Sprite(), "redBg");
	// None is checked by the images being disabled, not by their sprites.
	badge->Initialize(ManaType::None);
	EXPECT_FALSE(badge->manaIcon->Enabled());
	EXPECT_FALSE(badge->manaBg->Enabled());
	// All takes the background shared by red and blue.
	badge->Initialize(ManaType::All);
	EXPECT_TRUE(badge->manaIcon->Enabled());
	EXPECT_EQ(badge->manaBg->Sprite(), "bothBg");
}
