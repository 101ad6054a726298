/*
 * Passes its wait to BootScreen and runs the load of Home as a sequence.
 */
#include "game/ui/Logo.h"

#include "game/ui/SceneIndex.h"

Logo::Logo()
	: BootScreen(waitSeconds)
{
}



void Logo::LoadNextScene()
{
	StartSequence(LoadScene(SceneIndex::Home));
}
