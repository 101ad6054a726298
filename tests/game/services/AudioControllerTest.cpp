/*
 * Drives an AudioController on a null audio backend and checks which sources play, with which clip
 * and at what volume. The fixture wires its sounds into an AudioControllerSounds, and Start builds
 * the controller from that, the backend and a preferences file in a temporary folder. A test that
 * wants stored switches or button clicks therefore sets them before it calls Start. Fades and clip
 * ends move on through Update, called directly or through Run, so each test decides exactly how
 * much time has passed. The checks then read the controller's sources, mixer and current pointers
 * directly.
 */
#include "game/services/AudioController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/Preferences.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

std::shared_ptr<const engine::AudioClip> Clip(const char* name, float seconds)
{
	// One second is 1000 samples, so a 0.5 s effect holds 500 of them, all at the constant level
	// 0.5.
	return engine::AudioClip::FromSamples(name, 1, 1000,
		std::vector<float>(static_cast<size_t>(seconds * 1000), 0.5f));
}

Song MakeSong(const char* name, float volume, float fadeOutTime, float fadeInTime, bool loop = true)
{
	Song song;
	// Sixty seconds outlasts the longest run in these tests (31.5 s), so even a jingle that does
	// not loop is still playing when its test ends.
	song.clip = Clip(name, 60.f);
	song.volume = volume;
	song.loop = loop;
	song.fadeOutTime = fadeOutTime;
	song.fadeInTime = fadeInTime;
	return song;
}

Sound MakeSound(const char* name, float seconds, float volume = 1.f, float pitch = 1.f)
{
	Sound sound;
	sound.clip = Clip(name, seconds);
	sound.volume = volume;
	sound.pitch = pitch;
	return sound;
}



class AudioControllerTest : public testing::Test {
protected:
	AudioControllerTest()
	{
		// The sounds are declared after this struct but are already built here, because a
		// constructor's body runs after the members are initialised.
		sounds.selectSfx = &select;
		sounds.deselectSfx = &deselect;
		sounds.critSfx = &crit;
		sounds.rewardSfx = &reward;
		sounds.heroLevelUpSfx = &levelUp;
		sounds.rollSfx = &roll;
		sounds.equipSfx = &equip;
		sounds.missSfx = &miss;
		sounds.coinSfx = &coin;
	}

	AudioController& Start()
	{
		audio.reset();
		// A later Start in the same test destroys the old controller before it builds the new one.
		// The new one can then claim AudioController::instance, which a controller built beside a
		// living one does not get.
		audio.emplace(backend, preferences, sounds);
		return *audio;
	}

	// Step frames of a quarter second (exact in binary, so fades land on
	// round numbers) for the given scaled time.
	void Run(float seconds)
	{
		// The step count rounds up: 0.5 s gives two updates, 0.3 s would give two as well, and 0
		// gives none. Pass multiples of 0.25 to get the exact time.
		for(float t = 0.f; t < seconds; t += 0.25f)
			audio->Update(0.25f, 0.25f);
	}

	float SongVolume() const
	{
		// This is the source's own volume, before the mixer has its say: with the music muted it
		// still reads 0.8 while EffectiveGain is 0.
		return audio->songAudioSource->Volume();
	}

	// Must stay above preferences: members are initialised in the order of declaration, and the
	// preferences path is built from this folder.
	test::TempDir dir;
	engine::Preferences preferences{dir / "preferences.json"};
	engine::NullAudioBackend backend;
	AudioControllerSounds sounds;

	Song home = MakeSong("home", 0.8f, 2.f, 2.f);
	Song battle = MakeSong("battle", 0.6f, 1.f, 1.f);
	Song forgeJingle = MakeSong("forge", 1.f, 0.f, 0.f, false);
	// Volume and pitch differ from the default of 1, so a test can see that both reach the source.
	Sound select = MakeSound("select", 0.5f, 0.9f, 1.1f);
	Sound deselect = MakeSound("deselect", 0.5f);
	Sound crit = MakeSound("crit", 0.5f);
	Sound reward = MakeSound("reward", 0.5f);
	Sound levelUp = MakeSound("levelUp", 0.5f);
	Sound roll = MakeSound("roll", 0.5f);
	Sound equip = MakeSound("equip", 0.5f);
	Sound miss = MakeSound("miss", 0.5f);
	Sound coin = MakeSound("coin", 0.5f, 0.7f);

	// Declared last so that it is destroyed first, while the backend, preferences, songs and
	// sounds it was given still exist. It keeps pointers to some of them, such as currentSong.
	std::optional<AudioController> audio;
};



TEST_F(AudioControllerTest, BuildsItsSourcesAndClaimsTheInstance)
{
	AudioController& first = Start();
	EXPECT_EQ(AudioController::instance, &first);
	EXPECT_EQ(first.soundAudioSources.size(), 10u);
	EXPECT_EQ(first.jingleAudioSources.size(), 4u);
	EXPECT_EQ(first.songAudioSource->Output(), first.musicMixerGroup);
	for(const auto& source : first.jingleAudioSources)
		EXPECT_EQ(source->Output(), first.musicMixerGroup);
	for(const auto& source : first.soundAudioSources)
		EXPECT_EQ(source->Output(), first.sfxMixerGroup);
	// Nothing stored: both switches on, the mixer as designed, nothing written.
	EXPECT_FALSE(first.MusicMuted());
	EXPECT_FALSE(first.SfxMuted());
	EXPECT_EQ(first.mixer.GetFloat("musicvolume"), 0.f);
	EXPECT_EQ(first.mixer.GetFloat("sfxvolume"), 0.f);
	EXPECT_FALSE(preferences.HasKey("mutemusic"));
	EXPECT_FALSE(preferences.HasKey("mutesfx"));

	{
		// Built while first is alive, so it must not take the instance. The closing brace then
		// destroys it, and that must not clear first's claim either.
		AudioController second(backend, preferences, sounds);
		EXPECT_EQ(AudioController::instance, &first);
	}
	EXPECT_EQ(AudioController::instance, &first);
	audio.reset();
	EXPECT_EQ(AudioController::instance, nullptr);
}



TEST_F(AudioControllerTest, SwitchesPersistAcrossARestart)
{
	Start();
	Song quiet = home;
	audio->PlaySong(&quiet);
	audio->UpdateMusic();
	EXPECT_TRUE(audio->MusicMuted());
	EXPECT_FALSE(audio->SfxMuted());
	// The fallback of -1 tells a missing key from a stored 0 or 1.
	EXPECT_EQ(preferences.GetInt("mutemusic", -1), 1);
	EXPECT_EQ(audio->mixer.GetFloat("musicvolume"), -80.f);
	// The song plays on at its volume but is not heard.
	EXPECT_TRUE(audio->songAudioSource->IsPlaying());
	EXPECT_FLOAT_EQ(SongVolume(), 0.8f);
	EXPECT_EQ(audio->songAudioSource->EffectiveGain(), 0.f);

	// Two toggles bring the effects back on and leave an explicit 0 behind, unlike a fresh start,
	// which stores no key.
	audio->UpdateSound();
	audio->UpdateSound();
	EXPECT_EQ(preferences.GetInt("mutesfx", -1), 0);

	// A new run reads the stored switches back from the file.
	audio.reset();
	// A separate Preferences object knows only what is in the file, so the switches must have
	// reached the disk by now and not just the memory of the first object.
	engine::Preferences reread(dir / "preferences.json");
	audio.emplace(backend, reread, sounds);
	EXPECT_TRUE(audio->MusicMuted());
	EXPECT_FALSE(audio->SfxMuted());
	EXPECT_EQ(audio->mixer.GetFloat("musicvolume"), -80.f);
	EXPECT_EQ(audio->mixer.GetFloat("sfxvolume"), 0.f);

	audio->UpdateMusic();
	EXPECT_FALSE(audio->MusicMuted());
	EXPECT_EQ(reread.GetInt("mutemusic", -1), 0);
	EXPECT_EQ(audio->mixer.GetFloat("musicvolume"), 0.f);
}



TEST_F(AudioControllerTest, StoredSwitchValuesOtherThanOneMeanOn)
{
	preferences.SetInt("mutesfx", 1);
	preferences.SetInt("mutemusic", 7);
	Start();
	EXPECT_TRUE(audio->SfxMuted());
	EXPECT_EQ(audio->mixer.GetFloat("sfxvolume"), -80.f);
	EXPECT_FALSE(audio->MusicMuted());
	EXPECT_EQ(audio->mixer.GetFloat("musicvolume"), 0.f);
	// The stored 7 is not merely treated as on: after Start the key itself reads 0.
	EXPECT_EQ(preferences.GetInt("mutemusic"), 0);

	// A muted effect still plays, silently.
	audio->PlayCrit();
	EXPECT_TRUE(audio->soundAudioSources[0]->IsPlaying());
	EXPECT_EQ(audio->soundAudioSources[0]->EffectiveGain(), 0.f);
}



TEST_F(AudioControllerTest, ASongAlreadyCurrentIsLeftAlone)
{
	Start();
	audio->PlaySong(&home);
	EXPECT_EQ(audio->currentSong, &home);
	EXPECT_EQ(audio->songAudioSource->Clip(), home.clip);
	EXPECT_TRUE(audio->songAudioSource->Loop());
	EXPECT_FLOAT_EQ(SongVolume(), 0.8f);
	Run(10.f);
	// Moving from one screen to the next asks for the same music again.
	audio->PlaySong(&home);
	// Forty updates of 0.25 s brought the song to 10 s. A restart would have set the time back and
	// raised the play count to 2.
	EXPECT_FLOAT_EQ(audio->songAudioSource->Time(), 10.f);
	EXPECT_EQ(backend.Find(1)->plays, 1);

	// Stopped, the same song stays stopped; another one plays.
	audio->StopSong();
	Run(1.f);
	// The fade lasts home's fadeOutTime of 2 s, so after one second the volume is 0.8 * (1 - 1 /
	// 2) = 0.4. The source stops only when the fade is complete.
	EXPECT_NEAR(SongVolume(), 0.4f, 1e-5f);
	EXPECT_TRUE(audio->songAudioSource->IsPlaying());
	Run(1.f);
	EXPECT_FALSE(audio->songAudioSource->IsPlaying());
	// Stopping leaves currentSong set, which is why the next request for home counts as already
	// current and starts nothing.
	EXPECT_EQ(audio->currentSong, &home);
	audio->PlaySong(&home);
	EXPECT_FALSE(audio->songAudioSource->IsPlaying());
	audio->PlaySong(&battle);
	EXPECT_TRUE(audio->songAudioSource->IsPlaying());
	// A new song has its full volume within the PlaySong call, with no fade-in and no Update
	// needed.
	EXPECT_FLOAT_EQ(SongVolume(), 0.6f);
	EXPECT_EQ(audio->songAudioSource->Clip(), battle.clip);
}



TEST_F(AudioControllerTest, JingleFadesTheSongOutAndBackIn)
{
	Start();
	audio->PlaySong(&home);
	audio->PlayJingle(&forgeJingle, true);
	EXPECT_TRUE(audio->jingleAudioSources[0]->IsPlaying());
	EXPECT_EQ(audio->jingleAudioSources[0]->Clip(), forgeJingle.clip);

	// Paused time holds the fade.
	audio->Update(0.f, 0.5f);
	EXPECT_FLOAT_EQ(SongVolume(), 0.8f);

	// Down over fadeOutTime (2 s), silent until 4 s, then up at 1 / fadeInTime
	// (0.5 a second) to the song's own volume and no further.
	const float expected[] = {
		0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.f,
		0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f,
		0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.8f, 0.8f,
	};
	// A frame down takes 0.8 / 2 * 0.25 = 0.1, in proportion to the song's volume, but a frame up
	// adds 0.5 * 0.25 = 0.125 whatever that volume is. The rise therefore needs seven frames, the
	// last one cut from 0.875 to 0.8.
	for(size_t frame = 0; frame < std::size(expected); ++frame) {
		audio->Update(0.25f, 0.25f);
		EXPECT_NEAR(SongVolume(), expected[frame], 1e-5f) << "after " << (frame + 1) * 0.25f << " s";
		EXPECT_TRUE(audio->songAudioSource->IsPlaying());
	}
	Run(10.f);
	EXPECT_FLOAT_EQ(SongVolume(), 0.8f);
}



TEST_F(AudioControllerTest, JingleWithoutRestartLeavesTheSongSilentUntilTheNextSong)
{
	Start();
	audio->PlaySong(&battle);
	audio->PlayJingle(&forgeJingle, false);
	Run(0.5f);
	EXPECT_NEAR(SongVolume(), 0.3f, 1e-5f);
	// This goes far past the 4 s mark at which a jingle with restart would bring the song back.
	Run(30.f);
	EXPECT_EQ(SongVolume(), 0.f);
	EXPECT_TRUE(audio->songAudioSource->IsPlaying());

	// The fade is over for good: the next song plays at its volume.
	audio->PlaySong(&home);
	Run(1.f);
	EXPECT_FLOAT_EQ(SongVolume(), 0.8f);
}



TEST_F(AudioControllerTest, NewSongEndsTheFadesOfTheOldOne)
{
	Start();
	audio->PlaySong(&home);
	audio->PlayJingle(&forgeJingle, true);
	Run(1.f);
	// Leaving the screen mid-fade: the new music is neither faded down nor
	// raised by the old song's restore.
	audio->PlaySong(&battle);
	// Home was halfway down, at 0.4, when battle replaced it. Ten seconds cover both the end of
	// its fade-out at 2 s and its restore at 4 s, so both have had their chance to act.
	Run(10.f);
	EXPECT_FLOAT_EQ(SongVolume(), 0.6f);
}



TEST_F(AudioControllerTest, ZeroFadeTimesActAtOnce)
{
	Song abrupt = MakeSong("abrupt", 0.5f, 0.f, 0.f);
	Start();
	audio->PlaySong(&abrupt);
	audio->PlayJingle(&forgeJingle, true);
	// No Update has run yet: with a fadeOutTime of zero, PlayJingle itself silences the song.
	EXPECT_EQ(SongVolume(), 0.f);
	// The silence still lasts 4 s from the start of the jingle. With no fade-in the volume then
	// jumps to 0.5 in the very update that reaches 4 s, where home would still be at 0.
	Run(3.75f);
	EXPECT_EQ(SongVolume(), 0.f);
	Run(0.25f);
	EXPECT_FLOAT_EQ(SongVolume(), 0.5f);

	audio->StopSong();
	EXPECT_FALSE(audio->songAudioSource->IsPlaying());
	EXPECT_EQ(SongVolume(), 0.f);
}



TEST_F(AudioControllerTest, StoppingWinsOverAPendingRestore)
{
	Start();
	audio->PlaySong(&home);
	audio->PlayJingle(&forgeJingle, true);
	Run(1.f);
	audio->StopSong();
	// The jingle's restore would fall due at 4 s, well inside this run, and would raise the volume
	// again if it outlived the stop.
	Run(10.f);
	EXPECT_FALSE(audio->songAudioSource->IsPlaying());
	EXPECT_EQ(SongVolume(), 0.f);
}



TEST_F(AudioControllerTest, JingleIsDroppedWhenAllFourSourcesPlay)
{
	// It loops so that none of the four sources comes free during the run below. The four start
	// before home does, so they have no song to fade.
	Song longJingle = MakeSong("long", 1.f, 0.f, 0.f, true);
	Start();
	for(int i = 0; i < 4; ++i)
		audio->PlayJingle(&longJingle, false);
	audio->PlaySong(&home);
	// No source for it: the song is not silenced on its behalf.
	audio->PlayJingle(&forgeJingle, true);
	Run(8.f);
	EXPECT_FLOAT_EQ(SongVolume(), 0.8f);
	for(const auto& source : audio->jingleAudioSources)
		EXPECT_EQ(source->Clip(), longJingle.clip);

	audio->PlayJingle(nullptr, false);
	EXPECT_FLOAT_EQ(SongVolume(), 0.8f);
}



TEST_F(AudioControllerTest, EffectsTakeTheFirstIdleSource)
{
	Start();
	audio->PlaySelect();
	audio->PlaySound(audio->coinSfx);
	const auto& effects = audio->soundAudioSources;
	EXPECT_EQ(effects[0]->Clip(), select.clip);
	EXPECT_FLOAT_EQ(effects[0]->Volume(), 0.9f);
	EXPECT_FLOAT_EQ(effects[0]->Pitch(), 1.1f);
	EXPECT_EQ(effects[1]->Clip(), coin.clip);
	EXPECT_FLOAT_EQ(effects[1]->Volume(), 0.7f);
	EXPECT_FLOAT_EQ(effects[1]->Pitch(), 1.f);
	EXPECT_TRUE(effects[0]->IsPlaying());
	EXPECT_TRUE(effects[1]->IsPlaying());
	EXPECT_FALSE(effects[2]->IsPlaying());

	// Once they end, their sources are free again.
	Run(0.5f);
	audio->PlayDeselect();
	EXPECT_EQ(effects[0]->Clip(), deselect.clip);
	EXPECT_FALSE(effects[1]->IsPlaying());

	// Each named effect plays its own sound.
	struct Case {
		void (AudioController::*play)();
		const Sound* sound;
	};
	const Case cases[] = {
		{&AudioController::PlaySelect, &select},
		{&AudioController::PlayDeselect, &deselect},
		{&AudioController::PlayReward, &reward},
		{&AudioController::PlayHeroLevelUp, &levelUp},
		{&AudioController::PlayCrit, &crit},
		{&AudioController::PlayRoll, &roll},
		{&AudioController::PlayEquip, &equip},
	};
	for(const Case& c : cases) {
		// The effects last 0.5 s, so one second frees the source used last. Without the wait the
		// next effect would go to source 1, and source 0 would still hold the previous clip.
		Run(1.f);
		(*audio.*c.play)();
		EXPECT_EQ(effects[0]->Clip(), c.sound->clip);
	}
}



TEST_F(AudioControllerTest, EleventhEffectInOneFrameIsDropped)
{
	Start();
	for(int i = 0; i < 10; ++i)
		audio->PlaySound(&reward);
	// No Update runs between these calls, so all ten sources are still busy. Miss has a clip of
	// its own, so the loop below would show it if it took over a source instead of being dropped.
	audio->PlaySound(&miss);
	audio->PlaySound(nullptr);
	for(const auto& source : audio->soundAudioSources) {
		EXPECT_TRUE(source->IsPlaying());
		EXPECT_EQ(source->Clip(), reward.clip);
	}
}



TEST_F(AudioControllerTest, ButtonClicks)
{
	Sound clicks[5] = {MakeSound("a", 0.1f), MakeSound("b", 0.1f), MakeSound("c", 0.1f),
		MakeSound("d", 0.1f), MakeSound("e", 0.1f)};
	// The expected start index is count - 3, but not below zero: five clicks start at 2, three or
	// fewer at 0.
	struct Case {
		int count;
		int first;
	};
	// The third from the end starts; lists too short for that start at the first.
	for(Case c : {Case{5, 2}, Case{3, 0}, Case{2, 0}, Case{1, 0}}) {
		SCOPED_TRACE(c.count);
		sounds.buttonClicks.clear();
		for(int i = 0; i < c.count; ++i)
			sounds.buttonClicks.push_back(&clicks[i]);
		Start();
		EXPECT_EQ(audio->currentButtonClick, &clicks[c.first]);
		audio->PlayButtonClick();
		EXPECT_EQ(audio->soundAudioSources[0]->Clip(), clicks[c.first].clip);
		Run(1.f);
		// Taking count steps goes once round the list and ends where it began: five clicks
		// starting at 2 give 3, 4, 0, 1, 2.
		for(int step = 1; step <= c.count; ++step) {
			audio->NextButtonClick();
			EXPECT_EQ(audio->currentButtonClick, &clicks[(c.first + step) % c.count]);
		}
	}

	sounds.buttonClicks.clear();
	Start();
	// An empty list gives no current click, and both stepping and playing must cope with that
	// null.
	EXPECT_EQ(audio->currentButtonClick, nullptr);
	audio->NextButtonClick();
	audio->PlayButtonClick();
	EXPECT_EQ(audio->currentButtonClick, nullptr);
	EXPECT_FALSE(audio->soundAudioSources[0]->IsPlaying());
}

} // namespace
