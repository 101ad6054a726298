#include "game/ui/PlaceholderScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/model/GameController.h"
#include "game/model/SceneParameters.h"
#include "game/services/AudioController.h"
#include "game/services/SoundBank.h"
#include "game/ui/HomeButton.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/UIBuilder.h"

PlaceholderScreen::PlaceholderScreen(int sceneIndex)
	: sceneIndex(sceneIndex)
{
	// Kept as a member because Start needs it again for the music. The battle goes without the
	// store group but still gets the currency and energy popups.
	battleScreen = sceneIndex == SceneIndex::Battle;
	Make({SharedObject::CurrencyTooltip, SharedObject::PopupNotEnoughCurrency, SharedObject::PopupPurchaseEnergy});
	Make(SharedGroup::globalPopups);
	if(!battleScreen)
		Make(SharedGroup::store);
}



void PlaceholderScreen::Start()
{
	BaseState::Start();
	GameController* controller = GameController::instance.Get();
	if(battleScreen && AudioController::instance && controller && controller->Environment().sounds)
		AudioController::instance->PlaySong(controller->Environment().sounds->battleMusic);
}



const char* PlaceholderScreen::TitleTextId(int sceneIndex)
{
	// Scenes without a case get the text the note also uses, so their banner and note read the
	// same.
	switch(sceneIndex) {
		case SceneIndex::Home: return "screen.home";
		case SceneIndex::Battle: return "screen.battle";
		case SceneIndex::Campaign: return "screen.campaign";
		case SceneIndex::HeroDetail: return "screen.hero_detail";
		case SceneIndex::Market: return "screen.market";
		case SceneIndex::Chests: return "screen.chests";
		case SceneIndex::Inventory: return "screen.inventory";
		case SceneIndex::Roster: return "screen.roster";
		case SceneIndex::Forge: return "screen.forge";
		case SceneIndex::Armory: return "screen.armory";
		default: return "screen.coming_soon";
	}
}



void PlaceholderScreen::Build()
{
	engine::Object* root = canvas.Get();
	UIBuilder::Picture(UIBuilder::Fill("Background", root), UIBuilder::homeBackground, false);

	engine::RectTransform* banner = UIBuilder::Rect("Banner", root, {960.f, 200.f}, {0.5f, 0.f}, {0.f, 90.f});
	UIBuilder::Frame(banner, UIBuilder::panel);
	UIBuilder::Label("Title", banner->GetObject(), UIBuilder::FindText(TitleTextId(sceneIndex)), 84.f,
		UIBuilder::goldText);

	engine::RectTransform* note = UIBuilder::Rect("Note", root, {860.f, 300.f}, {0.5f, 0.45f});
	UIBuilder::Frame(note, UIBuilder::popupFrame);
	UIBuilder::Label("Text", note->GetObject(), UIBuilder::FindText("screen.coming_soon"), 64.f,
		UIBuilder::darkText);

	// The stage armory comes between a run's battles: its stand-in leads on
	// to the run's map, as leaving the armory does.
	if(sceneIndex == SceneIndex::Armory) {
		engine::RectTransform* next = UIBuilder::Rect("ContinueButton", root, {520.f, 160.f}, {0.5f, 1.f},
			{0.f, -140.f});
		// The controller is looked up when the button is tapped, not when it is built, so one that
		// has gone by then means no load instead of a stale pointer.
		UIBuilder::Button(next, UIBuilder::primaryButton, UIBuilder::FindText("battle.continue"))->AddListener([]() {
			// Set before LoadScene, so the flag is already true when the campaign scene starts.
			SceneParameters::exitFromCombat = true;
			if(GameController* controller = GameController::instance.Get())
				controller->LoadScene(SceneIndex::Campaign);
		});
		// Both buttons have the same size and place, so going on from here would put the Home
		// button over this one.
		return;
	}
	engine::RectTransform* home = UIBuilder::Rect("HomeButton", root, {520.f, 160.f}, {0.5f, 1.f}, {0.f, -140.f});
	auto* homeButton = home->GetObject()->AddComponent<HomeButton>();
	UIBuilder::Button(home, UIBuilder::primaryButton, UIBuilder::FindText("button.home"))->AddListener(
		[homeButton]() { homeButton->LoadHome(); });
}
