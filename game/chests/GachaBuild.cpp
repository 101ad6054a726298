// The chest screen's widgets, built once when the screen is made: the top
// bar, the card list and the opening with its big chest, its containers and
// its result buttons.
#include "game/chests/Gacha.h"

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/chests/ChestsTutorial.h"
#include "game/chests/GachaEntry.h"
#include "game/chests/GachaItemContainer.h"
#include "game/ui/CurrencyHUD.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <string>

namespace {
	constexpr float width = 1080.f;
	constexpr float height = 1920.f;
	constexpr float topBarHeight = 310.f;
	constexpr float chestSide = 560.f;
	// The opening is laid out downward from the bar: the chest starts at 310 + 90 = 400 and the
	// containers at 400 + 560 + 40 = 1000. A change to the bar's height or the chest's side
	// therefore moves everything below it.
	constexpr float bigChestTop = topBarHeight + 90.f;
	constexpr float containersTop = bigChestTop + chestSide + 40.f;


	// A picture stretched over its parent that takes no taps, so the stacked chest art never
	// catches input meant for a control.
	engine::Image* Layer(const char* name, engine::Object* parent)
	{
		engine::Image* image = UIBuilder::Picture(UIBuilder::Fill(name, parent), "");
		image->raycastTarget = false;
		return image;
	}
}



// Children are added from back to front: backdrop, list, opening, bar. Moving a call changes what
// covers what.
void Gacha::Build()
{
	engine::Object* root = canvas.Get();
	UIBuilder::Plain(UIBuilder::Fill("Backdrop", root), {0.09f, 0.07f, 0.12f, 1.f});
	BuildList(root);
	BuildOpening(root);

	// The top bar over both views.
	engine::RectTransform* bar = UIBuilder::Rect("TopBar", root, {width, topBarHeight}, {0.5f, 0.f});
	UIBuilder::Frame(bar, UIBuilder::panel, 36.f);
	engine::Object* top = bar->GetObject();
	engine::RectTransform* back = UIBuilder::Rect("BackButton", top, {140.f, 140.f}, {0.f, 0.5f}, {30.f, 0.f});
	// The listener holds this screen by a plain pointer, as do those of the result buttons, so the
	// widgets must not outlive the screen.
	UIBuilder::Button(back, UIBuilder::backButton, nullptr, nullptr, false)->AddListener([this]() { Back(); });
	engine::RectTransform* title = UIBuilder::Rect("Title", top, {560.f, 140.f}, {0.f, 0.5f}, {190.f, 0.f});
	UIBuilder::OneLine(UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("screen.chests"), 72.f,
		UIBuilder::goldText, engine::Alignment::Left));
	CurrencyHUD* wallet = CurrencyHUD::Build(top);
	wallet->softCurrency = true;
	wallet->hardCurrency = true;
	currencyHUD = wallet;

	// Attached last, when the widgets above exist and their handles on the screen are set.
	chestsTutorial = TutorialController::AttachTo<ChestsTutorial>(*this);
}



void Gacha::BuildList(engine::Object* parent)
{
	engine::RectTransform* viewRect = UIBuilder::Fill("DefaultView", parent);
	engine::Object* view = viewRect->GetObject();
	defaultView = view;

	// The viewport starts 20 units under the bar, at 330, and is 1920 - 310 - 40 = 1570 high, so
	// it ends at 1900 and leaves the same 20 units at the bottom.
	engine::RectTransform* viewport = UIBuilder::Rect("GachaScroll", view,
		{GachaEntry::width, height - topBarHeight - 40.f},
		{0.5f, 0.f}, {0.f, topBarHeight + 20.f});
	auto [scroll, content] = UIBuilder::VerticalList(viewport, GachaEntry::width);
	auto* column = content->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
	column->spacing = 30.f;
	column->padding = {0.f, 0.f, 20.f, 20.f};
	// The width stays as the list set it; the height follows the stacked cards and gives the
	// scroll its range.
	content->GetObject()->AddComponent<engine::ContentSizeFitter>(engine::ContentSizeFitter::Fit::Unconstrained,
		engine::ContentSizeFitter::Fit::PreferredSize);
	gachaScroll = scroll;
	gachaEntryTransform = content->GetObject();
	// A fixed set of cards is made here, each still hidden and without a chest. Their names count
	// from 1 while the loop counts from 0.
	for(int i = 0; i < cardCount; ++i) {
		GachaEntry* card = GachaEntry::Build(content->GetObject());
		card->GetObject()->SetName("GachaEntry" + std::to_string(i + 1));
		gachaEntries.Add(card->GetObject());
	}
}



void Gacha::BuildOpening(engine::Object* parent)
{
	engine::RectTransform* viewRect = UIBuilder::Fill("GachaRewards", parent);
	engine::Object* view = viewRect->GetObject();
	gachaRewards = view;

	// The big chest: its glow swells up behind it as the lid lifts.
	engine::RectTransform* chest = UIBuilder::Rect("BigChest", view, {chestSide, chestSide}, {0.5f, 0.f},
		{0.f, bigChestTop});
	bigChest = chest->GetObject();
	// The negative margin lets the glow reach 120 units past the chest on each side, 560 + 240 =
	// 800 across.
	engine::RectTransform* glow = UIBuilder::Fill("OpenGlow", chest->GetObject(), -120.f);
	openGlow = UIBuilder::Picture(glow, "");
	openGlow->raycastTarget = false;
	// Matches the start of the fade below, so no glow shows before the opening is played.
	openGlow->color.a = 0.f;
	// The glow's two tweens and the lid's move share one id, so a single call for that id on the
	// chest can run them together despite their different lengths.
	glow->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("openchest", 0.f, 1.f, 0.6f));
	glow->GetObject()->AddComponent<engine::Tween>(
		engine::TweenSettings::Scale("openchest", {0.5f, 0.5f}, {1.f, 1.f}, 0.8f).WithEase(engine::Ease::OutBack));
	chestBottomGlow = Layer("ChestBottomGlow", chest->GetObject());
	chestBottom = Layer("ChestBottom", chest->GetObject());
	engine::RectTransform* lid = UIBuilder::Fill("Lid", chest->GetObject());
	// Positions grow downward, so -150 lifts the lid. Its picture and glow are children of it and
	// rise together, while the bottom layers stay put.
	lid->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Move("openchest", {0.f, 0.f}, {0.f, -150.f},
		0.45f).WithEase(engine::Ease::OutBack));
	chestTopGlow = Layer("ChestTopGlow", lid->GetObject());
	chestTop = Layer("ChestTop", lid->GetObject());

	// One container per table, side by side.
	for(int i = 0; i < 3; ++i) {
		// Containers come hidden and without a place of their own, so the loop names and places
		// each one.
		GachaItemContainer* container = GachaItemContainer::Build(view);
		engine::Object* object = container->GetObject();
		object->SetName("GachaItemContainer" + std::to_string(i + 1));
		if(auto* rect = engine::RectTransform::Of(object)) {
			rect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
			rect->pivot = {0.5f, 0.f};
			// With a width of 300 and a gap of 30, the offsets from the centre are -330, 0 and
			// 330.
			rect->anchoredPosition = {(static_cast<float>(i) - 1.f) * (GachaItemContainer::width + 30.f),
				containersTop};
		}
		itemContainers.Add(object);
	}

	// Once all are revealed: the same chest again, or back to the list.
	engine::RectTransform* results = UIBuilder::Rect("GachaResultButtons", view, {width, 160.f}, {0.5f, 1.f},
		{0.f, -110.f});
	gachaResultButtons = results->GetObject();
	// The two result buttons hang from opposite edges: this one covers 50 to 570 and the other 630
	// to 1030 of the 1080 units.
	engine::RectTransform* again = UIBuilder::Rect("PurchaseAgainButton", results->GetObject(), {520.f, 140.f},
		{0.f, 0.5f}, {50.f, 0.f});
	UIBuilder::Button(again, UIBuilder::primaryButton, nullptr)->AddListener([this]() { PurchaseAgain(); });
	buttonPurchaseAgain = again->GetObject();
	// The text covers 30 to 390 of the button and the icon 400 to 490, so a wider text would run
	// under the icon.
	engine::RectTransform* againText = UIBuilder::Rect("Text", again->GetObject(), {360.f, 100.f}, {0.f, 0.5f},
		{30.f, 0.f});
	purchaseAgainLocale = UIBuilder::OneLine(UIBuilder::Label("Text", againText->GetObject(),
		UIBuilder::FindText("chests.again"), 44.f, UIBuilder::lightText));
	purchaseAgainIcon = UIBuilder::Picture(UIBuilder::Rect("Icon", again->GetObject(), {90.f, 90.f}, {1.f, 0.5f},
		{-30.f, 0.f}), "");
	purchaseAgainIcon->raycastTarget = false;
	engine::RectTransform* done = UIBuilder::Rect("ResetChestsButton", results->GetObject(), {400.f, 140.f},
		{1.f, 0.5f}, {-50.f, 0.f});
	LocaleObject* doneLabel = nullptr;
	UIBuilder::Button(done, UIBuilder::secondaryButton, UIBuilder::FindText("chests.done"), &doneLabel)
		->AddListener([this]() { ResetChests(); });
	UIBuilder::OneLine(doneLabel);
	// Hidden by its own flag as well as by the view's: showing the view leaves the buttons hidden
	// until they are switched on themselves.
	results->GetObject()->SetActive(false);

	view->SetActive(false);
}
