/*
 * Announces a defeated group leader and the reward it gave. Build stacks title, portrait, reward
 * row and button in one window, and fills a pool with reward entries. Initialize then writes the
 * leader's name and portrait, takes at most one entry from the pool for the reward and lays the
 * window out again. It may be called repeatedly, as each showing first returns the entry of the
 * one before.
 */
#include "game/campaign/PopupHenchmanDefeated.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/items/ItemEntry.h"
#include "game/model/Adventurer.h"
#include "game/model/EnemyGroup.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr float innerWidth = 760.f;
	constexpr float entrySide = 150.f;
	constexpr engine::Color greyed = {0.5f, 0.5f, 0.5f, 1.f};
	constexpr engine::Color normal = {1.f, 1.f, 1.f, 1.f};
}



void PopupHenchmanDefeated::Initialize(EnemyGroupTracker* enemyGroupTracker, const Reward& reward)
{
	engine::Log::Info("PopupHenchmanDefeated Initialize");
	// Returns before anything is touched, so without a tracker the popup keeps its previous title,
	// portrait and reward.
	if(!enemyGroupTracker)
		return;
	// One reward at a time: the entries of an earlier showing go.
	rewardEntries.ResetObjects();
	// The name stored on the tracker wins; BossName() is asked only when none is stored.
	const LocaleText* name = enemyGroupTracker->bossName ? enemyGroupTracker->bossName : enemyGroupTracker->BossName();
	// The name is put into the title's own localized pattern. If that yields no text, the title is
	// blank rather than keeping the previous leader's name.
	if(LocaleObject* title = titleText.Get())
		title->UpdateText(TextHandler::UpdateSingleString(LocaleObject::CurrentLanguage(), title->locale, name)
			.value_or(std::string()));
	// Without a group or a boss the portrait stays as it was, though the title and the reward are
	// still filled.
	const EnemyUnit* boss = enemyGroupTracker->enemyGroup ? enemyGroupTracker->enemyGroup->boss : nullptr;
	if(engine::Image* picture = icon.Get(); picture && boss) {
		// A leader without a greyed portrait of its own is drawn dimmed.
		const bool own = !boss->icon.disabledSprite.empty();
		picture->SetSprite(own ? boss->icon.disabledSprite : boss->icon.sprite);
		// The tint is reset to normal as well, since an earlier leader may have left the picture
		// dimmed.
		picture->color = own ? normal : greyed;
	}
	// A reward without an item takes no entry, and the row stays empty under its heading.
	if(reward.item)
		if(engine::Object* free = rewardEntries.GetObject()) {
			free->SetActive(true);
			if(auto* entry = free->GetComponent<ItemEntry>())
				entry->Initialize(reward);
		}
	// Comes last because the title and the row have just changed; the rebuild gives them their new
	// places at once instead of at a later layout pass.
	if(engine::UISystem* ui = engine::UISystem::Current())
		ui->ForceRebuild(engine::RectTransform::Of(GetObject()));
}



engine::Image* PopupHenchmanDefeated::CloseButtonImage() const
{
	// The handle holds the button's object, so the component is looked up on each call. A missing
	// object, button or graphic, or a graphic that isn't an image, gives null.
	const engine::Object* object = closeButton.Get();
	const auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
	return button ? dynamic_cast<engine::Image*>(button->TargetGraphic()) : nullptr;
}



engine::Object* PopupHenchmanDefeated::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupHenchmanDefeated", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupHenchmanDefeated>();
	UIBuilder::AddPopupTweens(object);
	engine::RectTransform* window = UIBuilder::PopupWindow(object, {900.f, 700.f});
	engine::Object* column = window->GetObject();

	engine::RectTransform* title = UIBuilder::Rect("Title", column, {innerWidth, 96.f});
	popup->titleText = UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("campaign.henchman.title"),
		60.f, UIBuilder::darkText);
	// A long name stays on one line and shrinks from 60 down to 28, so the title keeps its fixed
	// height of 96 in the column.
	popup->titleText->text->wrap = false;
	popup->titleText->text->autoSize = true;
	popup->titleText->text->maxSize = 60.f;
	popup->titleText->text->minSize = 28.f;

	engine::RectTransform* portrait = UIBuilder::Rect("Portrait", column, {innerWidth, 240.f});
	// The column's row spans the full 760, so the square box inside it keeps the portrait at 240
	// by 240. The close button below sits in a wide row for the same reason.
	engine::RectTransform* box = UIBuilder::Rect("Box", portrait->GetObject(), {240.f, 240.f});
	UIBuilder::Picture(UIBuilder::Fill("Frame", box->GetObject()), "art/frames/epic.svg", false)->raycastTarget = false;
	popup->icon = UIBuilder::Picture(UIBuilder::Fill("Picture", box->GetObject(), 22.f), "");
	popup->icon->raycastTarget = false;

	engine::RectTransform* heading = UIBuilder::Rect("RewardHeading", column, {innerWidth, 56.f});
	UIBuilder::Label("Text", heading->GetObject(), UIBuilder::FindText("campaign.henchman.reward"), 40.f,
		UIBuilder::darkText);
	// On a dark inset, so the reward's figure reads as it does everywhere else.
	engine::RectTransform* rewards = UIBuilder::Rect("Rewards", column, {innerWidth, entrySide + 30.f});
	UIBuilder::Frame(rewards, UIBuilder::panel, 28.f)->raycastTarget = false;
	auto* row = rewards->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
	row->spacing = 24.f;
	row->childAlignment = engine::Alignment::Center;
	ItemEntry::Parts parts;
	// The entries are built once here and reused, so Initialize never creates any.
	for(int i = 0; i < rewardSlots; ++i)
		popup->rewardEntries.Add(ItemEntry::Build(rewards->GetObject(), entrySide, parts)->GetObject());

	engine::RectTransform* buttons = UIBuilder::Rect("Buttons", column, {innerWidth, 140.f});
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", buttons->GetObject(), {340.f, 140.f});
	UIBuilder::Button(close, UIBuilder::primaryButton, UIBuilder::FindText("button.ok"))->AddListener([popup]() {
		popup->ClosePopup();
	});
	// Kept for CloseButtonImage, which finds the Button component through this object.
	popup->closeButton = close->GetObject();
	return object;
}
