// The game's one audio player. It plays one song at a time on the song
// source, short jingles (victory, defeat, forge, chest) on four jingle sources
// while the song is faded down, and sound effects on ten effect sources, and it
// keeps the player's two switches, music and sound effects, in the stored
// preferences ("mutemusic", "mutesfx": 1 = off) and applies them at start.
//
// Which song or jingle plays when is the callers' business: screens start the
// home music, the battle its own music and the victory or defeat jingle, the
// forge and chest screens their jingles, all with the songs of Globals.
//
// Fades are stepped by Update with the frame's scaled time, so they hold
// while the game is paused and run faster when a battle is sped up, like the
// waits before them. The first step of a fade comes with the next frame.
//
// The song source stays playing under a jingle, silent, so the song picks up
// where it was when it is faded back in.
#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/services/Sound.h"

#include <memory>
#include <vector>

namespace engine {
class AudioBackend;
class AudioMixerGroup;
class Preferences;
}

// The sounds the audio object is given by the design data.
struct AudioControllerSounds {
	// The click sounds buttons can make: none, or at least three.
	std::vector<const Sound*> buttonClicks;
	const Sound* selectSfx = nullptr;
	const Sound* deselectSfx = nullptr;
	const Sound* critSfx = nullptr;
	const Sound* rewardSfx = nullptr;
	const Sound* heroLevelUpSfx = nullptr;
	const Sound* rollSfx = nullptr;
	const Sound* equipSfx = nullptr;
	const Sound* missSfx = nullptr;
	const Sound* coinSfx = nullptr;
};


class AudioController {
public:
	static constexpr int jingleSourceCount = 4;
	static constexpr int soundSourceCount = 10;
	// Seconds after a forge or chest jingle starts before the song comes back.
	static constexpr float jingleRestartDelay = 4.f;

	// The single instance: the first controller made claims it, and gives it
	// up when destroyed.
	static AudioController* instance;

public:
	// Builds the mixer and the sources and applies the stored switches. The
	// backend and the preferences must outlive the controller; the sounds are
	// definitions that live as long as the design data.
	AudioController(engine::AudioBackend& backend, engine::Preferences& preferences,
		const AudioControllerSounds& sounds);
	~AudioController();
	AudioController(const AudioController&) = delete;
	AudioController& operator=(const AudioController&) = delete;

	// Advance fades by one frame; also moves the backend's clock on.
	void Update(float scaledDelta, float unscaledDelta);

	// Effects: each plays on the first idle effect source, and is dropped when
	// all ten are busy or the sound is null.
	void PlaySound(const Sound* sound);
	void PlayButtonClick();
	void PlaySelect();
	void PlayDeselect();
	void PlayReward();
	void PlayHeroLevelUp();
	void PlayCrit();
	void PlayRoll();
	void PlayEquip();
	// Make the click after the current one current, wrapping around (debug).
	void NextButtonClick();

	// The player's switches, stored at once; UpdateSound and UpdateMusic toggle.
	void MuteSfx();
	void UnmuteSfx();
	void MuteMusic();
	void UnmuteMusic();
	void UpdateSound();
	void UpdateMusic();
	bool MusicMuted() const;
	bool SfxMuted() const;

	// Start a song at its own volume; the song already current is left alone,
	// playing or stopped. A new song ends any fade of the old one.
	void PlaySong(const Song* song);
	// Decode a song and ready it for playing, so that starting it later
	// costs no frame (the loading screens do this while they wait).
	void PrepareSong(const Song* song);
	// Play a jingle over the song: the song fades to silence and, with
	// restartSong, fades back in jingleRestartDelay seconds later. When all four
	// jingle sources are busy the jingle is dropped and the song left as it is.
	void PlayJingle(const Song* song, bool restartSong);
	// Fade the playing song to silence over its fadeOutTime, still playing.
	void MuteSong();
	// After delay seconds raise the song back to its volume at 1 / fadeInTime
	// per second.
	void RestartSong(float delay);
	// Fade the song out and stop it; currentSong stays, so playing the same
	// song again keeps it stopped.
	void StopSong();

public:
	// The mixer holds both groups and exposes "sfxvolume" and "musicvolume".
	engine::AudioMixer mixer;
	engine::AudioMixerGroup* sfxMixerGroup = nullptr;
	engine::AudioMixerGroup* musicMixerGroup = nullptr;

	std::unique_ptr<engine::AudioSource> songAudioSource;
	std::vector<std::unique_ptr<engine::AudioSource>> soundAudioSources;
	std::vector<std::unique_ptr<engine::AudioSource>> jingleAudioSources;

	const Sound* currentButtonClick = nullptr;
	std::vector<const Sound*> buttonClicks;
	const Sound* selectSfx = nullptr;
	const Sound* deselectSfx = nullptr;
	const Sound* critSfx = nullptr;
	const Sound* rewardSfx = nullptr;
	const Sound* heroLevelUpSfx = nullptr;
	const Sound* rollSfx = nullptr;
	const Sound* equipSfx = nullptr;
	const Sound* missSfx = nullptr;
	const Sound* coinSfx = nullptr;

	// The song last started by PlaySong; kept after StopSong.
	const Song* currentSong = nullptr;

private:
	// What the song's volume is doing: at most one fade down (to silence or
	// to a stop) and one pending restore at a time.
	enum class FadeKind {
		None,
		Mute,
		Stop
	};

private:
	// Set a source from a sound and play it.
	static void Play(engine::AudioSource& source, const Sound& sound);
	void StepFade(float delta);
	void StepRestore(float delta);

private:
	engine::AudioBackend& backend;
	engine::Preferences& preferences;

	bool musicMuted = false;
	bool sfxMuted = false;

	FadeKind fade = FadeKind::None;
	float fadeStartVolume = 0.f;
	bool restorePending = false;
	float restoreWait = 0.f;
};
