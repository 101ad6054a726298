#include "engine/audio/AudioBackend.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/platform/Log.h"

#include <cstdlib>
#include <string>

namespace engine {

std::unique_ptr<AudioBackend> OpenAudioBackend(const AudioBackendOptions& options)
{
	// Without a driver named, OpenAL Soft probes the sound servers and ALSA,
	// which on a machine with no sound card fails noisily. Headless runs go
	// straight to its null driver; an explicit choice in the environment wins.
	if(options.headless)
		setenv("ALSOFT_DRIVERS", "null", 0);

	std::string error;
	if(auto device = OpenALAudioBackend::Open(error)) {
		Log::Info("Sound device: {}", device->Name());
		return device;
	}
	Log::Warning("No sound: {}; the game plays silently", error);
	return std::make_unique<NullAudioBackend>();
}

} // namespace engine
