#include "game/services/Sound.h"

std::shared_ptr<const engine::AudioClip> Sound::Clip() const
{
	// Decoding every sound at start would slow the start for sounds a
	// session may never play; a file that fails to decode is tried once.
	if(!clip && !file.empty() && !triedFile) {
		triedFile = true;
		clip = engine::AudioClip::Load(file);
	}
	return clip;
}
