/*
 * Plays the game's music, jingles and effects through a fixed pool of sources feeding two mixer
 * groups. The player's switches act on the group volumes, while fades act on the song source's own
 * volume, so the two never overwrite each other. Fades and restores are only recorded by the calls
 * that ask for them; Update carries them out frame by frame. PlaySong, PlayJingle, MuteSong,
 * RestartSong and StopSong share that small state, and each decides what becomes of a fade or
 * restore already under way.
 */
#include "game/services/AudioController.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/Decibels.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"

#include <algorithm>
#include <cmath>

AudioController* AudioController::instance = nullptr;

namespace {
	constexpr float onDecibels = 0.f;

	// A negative, infinite or NaN frame time counts as zero, so one bad frame cannot spoil a
	// volume or a wait that later frames build on.
	float SafeDelta(float delta)
	{
		return std::isfinite(delta) && delta > 0.f ? delta : 0.f;
	}
}



AudioController::AudioController(engine::AudioBackend& backend, engine::Preferences& preferences,
	const AudioControllerSounds& sounds)
	: buttonClicks(sounds.buttonClicks), selectSfx(sounds.selectSfx),
	deselectSfx(sounds.deselectSfx), critSfx(sounds.critSfx), rewardSfx(sounds.rewardSfx),
	heroLevelUpSfx(sounds.heroLevelUpSfx), rollSfx(sounds.rollSfx), equipSfx(sounds.equipSfx),
	missSfx(sounds.missSfx), coinSfx(sounds.coinSfx), backend(backend), preferences(preferences)
{
	if(!instance)
		instance = this;

	// The groups come first because every source below is built with a pointer to one of them.
	musicMixerGroup = &mixer.AddGroup("Music");
	sfxMixerGroup = &mixer.AddGroup("Sfx");
	mixer.ExposeVolume("musicvolume", *musicMixerGroup);
	mixer.ExposeVolume("sfxvolume", *sfxMixerGroup);

	songAudioSource = std::make_unique<engine::AudioSource>(backend, musicMixerGroup);
	for(int i = 0; i < jingleSourceCount; ++i)
		jingleAudioSources.push_back(std::make_unique<engine::AudioSource>(backend, musicMixerGroup));
	for(int i = 0; i < soundSourceCount; ++i)
		soundAudioSources.push_back(std::make_unique<engine::AudioSource>(backend, sfxMixerGroup));

	// The designed default is the third click from the end; a list too short
	// for that starts with its first click.
	if(!buttonClicks.empty())
		currentButtonClick = buttonClicks.size() >= 3 ? buttonClicks[buttonClicks.size() - 3]
			: buttonClicks.front();

	// With no stored switch nothing is applied or written. A stored value other than 1 counts as
	// on and is written back as 0.
	if(preferences.HasKey("mutesfx")) {
		if(preferences.GetInt("mutesfx") == 1)
			MuteSfx();
		else
			UnmuteSfx();
	}
	if(preferences.HasKey("mutemusic")) {
		if(preferences.GetInt("mutemusic") == 1)
			MuteMusic();
		else
			UnmuteMusic();
	}
}



AudioController::~AudioController()
{
	if(instance == this)
		instance = nullptr;
}



void AudioController::Update(float scaledDelta, float unscaledDelta)
{
	// The fade steps before the restore, so a restore falling due in the same frame has the last
	// word on the volume. The backend gets unscaled time and so keeps moving while the game is
	// paused.
	float delta = SafeDelta(scaledDelta);
	StepFade(delta);
	StepRestore(delta);
	backend.Update(SafeDelta(unscaledDelta));
}



void AudioController::PlaySound(const Sound* sound)
{
	if(!sound)
		return;
	for(auto& source : soundAudioSources)
		if(!source->IsPlaying()) {
			Play(*source, *sound);
			return;
		}
}



void AudioController::PlayButtonClick()
{
	PlaySound(currentButtonClick);
}



void AudioController::PlaySelect()
{
	PlaySound(selectSfx);
}



void AudioController::PlayDeselect()
{
	PlaySound(deselectSfx);
}



void AudioController::PlayReward()
{
	PlaySound(rewardSfx);
}



void AudioController::PlayHeroLevelUp()
{
	PlaySound(heroLevelUpSfx);
}



void AudioController::PlayCrit()
{
	PlaySound(critSfx);
}



void AudioController::PlayRoll()
{
	PlaySound(rollSfx);
}



void AudioController::PlayEquip()
{
	PlaySound(equipSfx);
}



void AudioController::NextButtonClick()
{
	auto it = std::find(buttonClicks.begin(), buttonClicks.end(), currentButtonClick);
	// Also covers an empty list, where taking the front below would be invalid.
	if(it == buttonClicks.end())
		return;
	++it;
	currentButtonClick = it == buttonClicks.end() ? buttonClicks.front() : *it;
}



void AudioController::MuteSfx()
{
	sfxMixerGroup->Mixer().SetFloat("sfxvolume", engine::silenceDecibels);
	preferences.SetInt("mutesfx", 1);
	sfxMuted = true;
}



void AudioController::UnmuteSfx()
{
	sfxMixerGroup->Mixer().SetFloat("sfxvolume", onDecibels);
	preferences.SetInt("mutesfx", 0);
	sfxMuted = false;
}



void AudioController::MuteMusic()
{
	// Both groups belong to the one mixer, so the effects group reaches the music volume as well.
	sfxMixerGroup->Mixer().SetFloat("musicvolume", engine::silenceDecibels);
	preferences.SetInt("mutemusic", 1);
	musicMuted = true;
}



void AudioController::UnmuteMusic()
{
	sfxMixerGroup->Mixer().SetFloat("musicvolume", onDecibels);
	preferences.SetInt("mutemusic", 0);
	musicMuted = false;
}



void AudioController::UpdateSound()
{
	if(sfxMuted)
		UnmuteSfx();
	else
		MuteSfx();
}



void AudioController::UpdateMusic()
{
	if(musicMuted)
		UnmuteMusic();
	else
		MuteMusic();
}



bool AudioController::MusicMuted() const
{
	return musicMuted;
}



bool AudioController::SfxMuted() const
{
	return sfxMuted;
}



void AudioController::PlaySong(const Song* song)
{
	engine::Log::Info("PlaySound");
	if(!song || song == currentSong)
		return;
	// A fade of the previous song would otherwise carry on into this one:
	// leaving a battle during the victory fade must not silence the home music.
	fade = FadeKind::None;
	// A restore still waiting belonged to the previous song and must not act on this one, whose
	// volume Play sets afresh.
	restorePending = false;
	currentSong = song;
	Play(*songAudioSource, *song);
}



void AudioController::PrepareSong(const Song* song)
{
	if(song)
		if(std::shared_ptr<const engine::AudioClip> clip = song->Clip())
			backend.Prepare(clip);
}



void AudioController::PlayJingle(const Song* song, bool restartSong)
{
	engine::Log::Info("PlayJingle");
	if(!song)
		return;
	// Find the source first: a jingle that cannot play must not silence the
	// song, which nothing would then bring back.
	auto idle = std::find_if(jingleAudioSources.begin(), jingleAudioSources.end(),
		[](const auto& source) { return !source->IsPlaying(); });
	if(idle == jingleAudioSources.end())
		return;
	// The order matters: MuteSong clears any pending restore, so scheduling the restart before it
	// would lose the restart.
	MuteSong();
	Play(**idle, *song);
	if(restartSong)
		RestartSong(jingleRestartDelay);
}



void AudioController::MuteSong()
{
	engine::Log::Info("Mute song");
	// The latest jingle decides: one without a restart keeps the song silent
	// even if an earlier one had scheduled it back.
	restorePending = false;
	// A song on its way to a stop keeps that fade; turning it into a mute would leave the source
	// playing on in silence.
	if(fade == FadeKind::Stop || !songAudioSource->IsPlaying())
		return;
	float volume = songAudioSource->Volume();
	if(!(volume > 0.f))
		return;
	if(!currentSong || !(currentSong->fadeOutTime > 0.f)) {
		songAudioSource->SetVolume(0.f);
		fade = FadeKind::None;
		return;
	}
	fade = FadeKind::Mute;
	// The starting volume sets the fade's speed. Muting again halfway, at 0.4 after a start at
	// 0.8, takes the whole fadeOutTime once more from 0.4.
	fadeStartVolume = volume;
}



void AudioController::RestartSong(float delay)
{
	// A song that is fading to a stop is not brought back.
	if(fade == FadeKind::Stop)
		return;
	restorePending = true;
	restoreWait = std::isfinite(delay) ? std::max(delay, 0.f) : 0.f;
}



void AudioController::StopSong()
{
	engine::Log::Info("StopSong");
	// A stopping song is not brought back by an earlier jingle's restore.
	restorePending = false;
	// Dropping the mute lets the code below start a stop fade from the volume reached so far.
	if(fade == FadeKind::Mute)
		fade = FadeKind::None;
	if(!songAudioSource->IsPlaying())
		return;
	float volume = songAudioSource->Volume();
	if(volume > 0.f && currentSong && currentSong->fadeOutTime > 0.f) {
		// A second call during a stop fade keeps the first starting volume, so the fade does not
		// slow down.
		if(fade != FadeKind::Stop) {
			fade = FadeKind::Stop;
			fadeStartVolume = volume;
		}
		return;
	}
	// Already silent, or without a fade time: there is nothing to fade, so the source stops at
	// once.
	songAudioSource->SetVolume(0.f);
	songAudioSource->Stop();
	fade = FadeKind::None;
}



void AudioController::Play(engine::AudioSource& source, const Sound& sound)
{
	// Every setting is written on each play, because a pooled source still carries those of the
	// sound it played before.
	source.SetClip(sound.Clip());
	source.SetVolume(sound.volume);
	source.SetPitch(sound.pitch);
	source.SetLoop(sound.loop);
	source.Play();
}



void AudioController::StepFade(float delta)
{
	if(fade == FadeKind::None)
		return;
	// The fade is linear: from 0.8 with a fadeOutTime of 2 seconds, a frame of 0.5 seconds takes
	// off 0.8 * 0.5 / 2 = 0.2, reaching silence after 2 seconds. Without a fade time the volume
	// drops to zero in one step.
	float fadeOutTime = currentSong ? currentSong->fadeOutTime : 0.f;
	float volume = songAudioSource->Volume();
	if(fadeOutTime > 0.f)
		volume -= fadeStartVolume * delta / fadeOutTime;
	else
		volume = 0.f;
	songAudioSource->SetVolume(volume);
	if(fade == FadeKind::Stop)
		engine::Log::Debug("Fading out of song");
	if(songAudioSource->Volume() > 0.f)
		return;
	// Only a stop fade ends playback; after a mute the source runs on so that a restore can raise
	// it again.
	if(fade == FadeKind::Stop)
		songAudioSource->Stop();
	fade = FadeKind::None;
}



void AudioController::StepRestore(float delta)
{
	if(!restorePending)
		return;
	// With 0.1 seconds left to wait and a frame of 0.25, the wait ends and the remaining 0.15
	// already raises the volume.
	if(restoreWait > delta) {
		restoreWait -= delta;
		return;
	}
	// The part of this frame after the wait ended already counts.
	delta -= restoreWait;
	restoreWait = 0.f;
	if(!currentSong) {
		restorePending = false;
		return;
	}
	// Coming back wins over a fade-out still under way.
	if(fade == FadeKind::Mute)
		fade = FadeKind::None;
	float target = std::clamp(currentSong->volume, 0.f, 1.f);
	float volume = songAudioSource->Volume();
	// The rise is measured against full volume, not the target: with a fadeInTime of 2 seconds, a
	// song whose volume is 0.5 is back after 1 second.
	if(currentSong->fadeInTime > 0.f)
		volume = std::min(volume + delta / currentSong->fadeInTime, target);
	else
		volume = target;
	// A restore only raises the volume, so a song already louder than the target is left alone.
	if(volume > songAudioSource->Volume())
		songAudioSource->SetVolume(volume);
	if(!(songAudioSource->Volume() < target))
		restorePending = false;
}
