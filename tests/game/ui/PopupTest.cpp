// The popup and tooltip bases: their animations, their close delays in game
// and real time, the events they raise, and the generic popup's parts.
#include "ScreenTestSupport.h"

#include "engine/core/Object.h"
#include "engine/platform/Files.h"
#include "engine/text/TextEngineDrawer.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/model/Content.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Language.h"
#include "game/model/SaveNotice.h"
#include "game/ui/GenericPopup.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/PopupGeneric.h"
#include "game/ui/Tooltip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using test::ScreenTest;
using test::TestScreen;

namespace {

engine::Tween* TweenOf(engine::Object* object, const char* id)
{
	for(auto* tween : object->GetComponentsInChildren<engine::Tween>(true))
		if(tween->settings.id == id)
			return tween;
	return nullptr;
}


engine::Object* MakeTooltip(engine::Object* parent)
{
	engine::RectTransform* rect = UIBuilder::Fill("TestTooltip", parent);
	rect->GetObject()->AddComponent<Tooltip>();
	UIBuilder::AddPopupTweens(rect->GetObject());
	return rect->GetObject();
}

} // namespace



TEST_F(ScreenTest, APopupOpensAndClosesWithItsOwnAnimationsAfterAGameTimeDelay)
{
	int opened = 0;
	int closed = 0;
	engine::ConnectionList listening;
	listening += EventManager::OnPopupOpened.Subscribe([&]() { ++opened; });
	listening += EventManager::OnPopupClosed.Subscribe([&]() { ++closed; });
	engine::Object* layer = engine::Object::Create("Layer");
	engine::Object* first = game.engine.Instantiate(Stub("First"), layer);
	engine::Object* second = game.engine.Instantiate(Stub("Second"), layer);

	first->SetActive(true);
	EXPECT_EQ(opened, 1);
	EXPECT_TRUE(TweenOf(first, "open")->IsPlaying());
	game.engine.RunUntilIdle();
	EXPECT_TRUE(TweenOf(first, "open")->IsComplete());
	// Opening another popup leaves the first one's entrance as it is.
	second->SetActive(true);
	EXPECT_TRUE(TweenOf(second, "open")->IsPlaying());
	EXPECT_TRUE(TweenOf(first, "open")->IsComplete());

	// Closing: the close animation plays, the popup goes after 0.05 s of game
	// time and only then reports it; the other popup is left alone.
	first->GetComponent<Popup>()->ClosePopup();
	EXPECT_TRUE(TweenOf(first, "close")->IsPlaying());
	EXPECT_FALSE(TweenOf(second, "close")->IsPlaying());
	game.engine.Step(2);
	EXPECT_TRUE(first->ActiveSelf());
	EXPECT_EQ(closed, 0);
	game.engine.Step(2);
	EXPECT_FALSE(first->ActiveSelf());
	EXPECT_EQ(closed, 1);
	EXPECT_TRUE(second->ActiveSelf());

	// Paused, the close waits for time to run again.
	game.engine.GetTime().SetTimeScale(0.f);
	second->GetComponent<Popup>()->ClosePopup();
	game.engine.Step(120);
	EXPECT_TRUE(second->ActiveSelf());
	EXPECT_TRUE(TweenOf(second, "close")->IsComplete());
	game.engine.GetTime().SetTimeScale(1.f);
	game.engine.Step(4);
	EXPECT_FALSE(second->ActiveSelf());
	EXPECT_EQ(closed, 2);

	// Opened again, it plays its entrance from the start.
	first->SetActive(true);
	EXPECT_EQ(opened, 3);
	EXPECT_TRUE(TweenOf(first, "open")->IsPlaying());
	EXPECT_FALSE(TweenOf(first, "close")->IsComplete());
}



TEST_F(ScreenTest, TooltipsCloseOnTheCloseEventInRealTimeEvenWhenPaused)
{
	TestScreen& screen = MakeScreen(false, false);
	// Views that need a tooltip of their own ask the screen through the bus.
	engine::Object* a = EventManager::CreateTooltip(&MakeTooltip);
	engine::Object* b = EventManager::CreateTooltip(&MakeTooltip);
	ASSERT_TRUE(a && b);
	EXPECT_FALSE(a->ActiveSelf());
	EXPECT_EQ(a->Parent(), screen.tooltipsTransform.Get());

	// Whoever shows a tooltip raises the open event: the closer comes up.
	a->SetActive(true);
	b->SetActive(true);
	EventManager::OpenTooltip();
	EXPECT_TRUE(a->GetComponent<Tooltip>()->tooltipOpen);
	EXPECT_TRUE(screen.Instance(SharedObject::CloseTooltipButton)->ActiveSelf());
	EXPECT_TRUE(TweenOf(a, "open")->IsPlaying());

	// The closer closes every open tooltip; paused, they still go.
	game.engine.GetTime().SetTimeScale(0.f);
	ASSERT_TRUE(driver.Tap("CloseTooltipButton"));
	EXPECT_FALSE(screen.Instance(SharedObject::CloseTooltipButton)->ActiveSelf());
	EXPECT_FALSE(a->GetComponent<Tooltip>()->tooltipOpen);
	EXPECT_TRUE(TweenOf(a, "close")->IsPlaying());
	game.engine.Step(4);
	EXPECT_FALSE(a->ActiveSelf());
	EXPECT_FALSE(b->ActiveSelf());

	// Shown again during its close delay, a tooltip is still closing and goes.
	a->SetActive(true);
	EventManager::CloseTooltip();
	game.engine.Step(1);
	a->SetActive(true);
	game.engine.Step(4);
	EXPECT_FALSE(a->ActiveSelf());
}



TEST_F(ScreenTest, TheGenericPopupShowsTheRecordsPartsAndTheRightCost)
{
	TestScreen& screen = MakeScreen(false, false);
	const Content& pack = test::GameFixture::Pack();
	const Currency* gems = pack.globals.hardCurrency;
	const Currency* gold = pack.globals.softCurrency;
	ASSERT_TRUE(gems && gold);
	auto* popup = screen.Instance(SharedObject::GenericPopup)->GetComponent<PopupGeneric>();
	ASSERT_NE(popup, nullptr);
	auto shown = [](const auto& widget) { return widget && widget->GetObject()->ActiveSelf(); };

	GenericPopup titleOnly;
	titleOnly.title = pack.texts.Find("screen.chests");
	titleOnly.okButtonText = pack.texts.Find("button.home");
	screen.ShowGenericPopup(&titleOnly);
	EXPECT_TRUE(screen.Instance(SharedObject::GenericPopup)->ActiveSelf());
	EXPECT_TRUE(shown(popup->titleText));
	EXPECT_EQ(popup->titleText->text->text, "Chests");
	EXPECT_FALSE(shown(popup->bodyText));
	EXPECT_FALSE(shown(popup->icon));
	EXPECT_EQ(popup->okButtonText->text->text, "Home");
	EXPECT_FALSE(popup->purchaseButton->ActiveSelf());

	// The next record: no title, a body, the template's OK label, and a
	// purchase at the caller's price with digit grouping.
	GenericPopup purchase;
	purchase.body = pack.texts.Find("screen.coming_soon");
	purchase.purchaseButton = true;
	purchase.closeButton = false;
	screen.ShowGenericPopup(&purchase, Cost{gold, 12000});
	EXPECT_FALSE(shown(popup->titleText));
	EXPECT_TRUE(shown(popup->bodyText));
	EXPECT_EQ(popup->okButtonText->text->text, "OK");
	EXPECT_FALSE(popup->closeButton->ActiveSelf());
	EXPECT_TRUE(popup->purchaseButton->ActiveSelf());
	EXPECT_EQ(popup->costText->text->text, "12,000");
	EXPECT_EQ(popup->costIcon->Sprite(), gold->icon.sprite);

	// A record with its own price shows that one, whatever the caller says.
	purchase.cost = Cost{gems, 250};
	screen.ShowGenericPopup(&purchase, Cost{gold, 12000});
	EXPECT_EQ(popup->costText->text->text, "250");
	EXPECT_EQ(popup->costIcon->Sprite(), gems->icon.sprite);

	// OK reports the record and closes.
	const GenericPopup* tapped = nullptr;
	engine::Connection listening = EventManager::OnGenericOkTapped.Subscribe(
		[&](const GenericPopup* record) { tapped = record; });
	ASSERT_TRUE(driver.Tap("OkButton"));
	game.engine.Step(10);
	EXPECT_EQ(tapped, &purchase);
	EXPECT_FALSE(screen.Instance(SharedObject::GenericPopup)->ActiveSelf());
	EXPECT_FALSE(screen.Instance(SharedObject::PopupPanel)->ActiveSelf());
}



TEST_F(ScreenTest, TheSavesNewsShowsOnceWhenNoOtherPopupIsOpen)
{
	namespace files = engine::files;
	TestScreen& screen = MakeScreen(false, false);
	GameController& controller = game.Controller();
	game.engine.RunUntilIdle(600);
	engine::Object* popup = screen.Instance(SharedObject::GenericPopup).Get();
	ASSERT_NE(popup, nullptr);
	auto* generic = popup->GetComponent<PopupGeneric>();
	auto refusedSave = [&controller]() {
		files::SetWriteFaultForTesting(files::WriteFault::NoSpace, -1);
		EXPECT_FALSE(controller.Save());
		files::SetWriteFaultForTesting(files::WriteFault::None);
	};

	// Another popup is open: the news waits until it closes, then shows.
	GenericPopup other;
	other.title = test::GameFixture::Pack().texts.Find("screen.chests");
	screen.ShowGenericPopup(&other);
	game.engine.Step(2);
	refusedSave();
	game.engine.Step(2);
	EXPECT_EQ(generic->titleText->text->text, "Chests");
	ASSERT_TRUE(driver.Tap("OkButton"));
	game.engine.Step(10);
	ASSERT_TRUE(popup->ActiveSelf());
	EXPECT_EQ(generic->titleText->text->text, "Progress cannot be saved");
	EXPECT_NE(generic->bodyText->text->text.find("no space left"), std::string::npos) << generic->bodyText->text->text;
	EXPECT_FALSE(generic->closeButton->ActiveSelf());
	ASSERT_TRUE(driver.Tap("OkButton"));
	game.engine.Step(10);
	EXPECT_FALSE(popup->ActiveSelf());

	// Failing on, it is not told again; saved and failing anew, it is, at
	// once when nothing else is open.
	refusedSave();
	game.engine.Step(10);
	EXPECT_FALSE(popup->ActiveSelf());
	EXPECT_TRUE(controller.Save());
	refusedSave();
	game.engine.Step(2);
	EXPECT_TRUE(popup->ActiveSelf());
	EXPECT_EQ(controller.saveNotice, SaveNotice::None);
}



TEST_F(ScreenTest, EveryNoticeOfTheSaveFitsItsPopupInEveryLanguage)
{
	engine::TextEngineDrawer drawer(nullptr);
	ASSERT_TRUE(drawer.Renderer().Fonts().Ready());
	ui.SetTextDrawer(&drawer);
	TestScreen& screen = MakeScreen(false, false);
	GameController& controller = game.Controller();
	engine::Object* popup = screen.Instance(SharedObject::GenericPopup).Get();
	ASSERT_NE(popup, nullptr);
	auto* generic = popup->GetComponent<PopupGeneric>();
	const float canvasHeight = engine::RectTransform::Of(screen.popupsTransform.Get())->Size().y;
	ASSERT_GT(canvasHeight, 1000.f);

	const Globals& globals = test::GameFixture::Pack().globals;
	ASSERT_EQ(globals.languages.size(), 9u);
	for(const Language* language : globals.languages) {
		controller.language = language;
		std::vector<std::string> families = {language->font.empty() ? std::string("Noto Sans") : language->font};
		if(!language->altFont.empty())
			families.push_back(language->altFont);
		drawer.SetDefaultFamilies(families);
		for(const SaveNotice notice : {SaveNotice::Damaged, SaveNotice::Unreadable, SaveNotice::Newer,
				SaveNotice::NoSpace, SaveNotice::NotWritable, SaveNotice::NotWritten}) {
			SCOPED_TRACE(language->name + " notice " + std::to_string(static_cast<int>(notice)));
			controller.saveNotice = notice;
			screen.ShowSaveNotice();
			game.engine.Step(2);
			ASSERT_TRUE(popup->ActiveSelf());
			for(engine::Text* text : {generic->titleText->text.Get(), generic->bodyText->text.Get()}) {
				ASSERT_FALSE(text->text.empty());
				const engine::Vec2 box = engine::RectTransform::Of(text->GetObject())->Size();
				const float size = text->ResolvedFontSize(drawer, box);
				engine::TextBlock block;
				block.text = text->text;
				block.font = text->font;
				block.wrap = text->wrap;
				const engine::Vec2 used = drawer.Measure(block, size, box.x);
				EXPECT_LE(used.x, box.x + 0.5f) << text->text;
				EXPECT_LE(used.y, box.y + 0.5f) << text->text;
				// Shrunk to fit, a text stays readable.
				EXPECT_GE(size, 40.f) << text->text;
			}
			const engine::Vec2 window = engine::RectTransform::Of(popup->Find("Window"))->Size();
			EXPECT_LE(window.y, canvasHeight - 200.f);
			popup->SetActive(false);
			game.engine.Step(2);
		}
	}
	ui.SetTextDrawer(nullptr);
}
