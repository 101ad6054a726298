/*
 * Sends a tap to EventManager and changes the tab's sprite only when an event comes back.
 */
#include "game/ui/TabEntry.h"

#include "engine/ui/Image.h"
#include "game/model/EventManager.h"

void TabEntry::OnEnable()
{
	subscriptions += EventManager::OnTabEnabled.Subscribe(this, &TabEntry::TabEnabled);
	// When all tabs are selected none stands out, so each shows plain.
	subscriptions += EventManager::OnAllTabsSelected.Subscribe(this, &TabEntry::DisableTab);
}



void TabEntry::OnDisable()
{
	subscriptions.DisconnectAll();
}



void TabEntry::SelectTab()
{
	EventManager::SelectTab(this);
}



void TabEntry::TabEnabled(TabEntry* tab)
{
	if(tab == this)
		EnableTab();
	else
		DisableTab();
}



void TabEntry::EnableTab()
{
	// Without a highlighted sprite the tab keeps its present picture.
	if(image && !icon.highlightedSprite.empty())
		image->SetSprite(icon.highlightedSprite);
}



void TabEntry::DisableTab()
{
	if(image && !icon.sprite.empty())
		image->SetSprite(icon.sprite);
}
