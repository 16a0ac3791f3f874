/*
 * Checks the playback clock of a source by stepping the engine in frames of 0.1 s. The listener
 * holds a pause, a mute and a volume that act on the source from outside, while the source keeps
 * its own clip, volume and loop flag. Pause stops the clock, mute only silences it, and the time
 * scale has no effect on it.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "tests/support/engine_fixture.h"

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;

namespace {

class AudioSourceTest : public testing_support::EngineTest {
 protected:
  AudioSourceTest() {
    // Makes the one-second clip last ten steps.
    driver.SetDeltaTime(0.1f);
    source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip({"CashRegister", 1.0f});
  }
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, TheGlobalPauseHaltsSourcesWhereTheyAreUntilResumed) {
  source->Play();
  Step(5);
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  // 3 s of pause would outlast the clip if its clock still ran; it stays at the 0.5 s of the first
  // five steps.
  Step(30);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(source->audibleVolume(), 0);
  AudioListener::SetPause(false);
  EXPECT_FLOAT_EQ(source->audibleVolume(), 1);
  // Nine played steps make 0.9 s; the tenth reaches the clip's length and ends it.
  Step(4);
  EXPECT_TRUE(source->isPlaying());
  Step();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AMutedSourcePlaysOnUnheardAndVolumesMultiply) {
  source->SetVolume(0.5f);
  AudioListener::SetVolume(0.5f);
  source->Play();
  EXPECT_FLOAT_EQ(source->audibleVolume(), 0.25f);
  AudioListener::SetMuted(true);
  Step(3);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->audibleVolume(), 0);
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
  AudioListener::SetMuted(false);
  EXPECT_FLOAT_EQ(source->audibleVolume(), 0.25f);
  source->SetVolume(3);
  // A volume of 3 is clamped to 1.
  EXPECT_FLOAT_EQ(source->volume(), 1);
}

TEST_F(AudioSourceTest, LoopsOneShotsAndStoppingFollowUnscaledTime) {
  engine::Time::SetTimeScale(0);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot({"Coin", 0.35f});
  Step(3);
  // The one-shot of 0.35 s is still there at 0.3 s and gone at 0.4 s.
  EXPECT_EQ(source->oneShots().size(), 1u);
  Step();
  EXPECT_TRUE(source->oneShots().empty());
  Step(21);  // 2.5 s into a looping one-second clip
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());

  source->SetLoop(false);
  source->PlayOneShot({"Coin", 0.35f});
  // The main clip was stopped above, so the one-shot alone makes the source count as playing.
  EXPECT_TRUE(source->isPlaying());
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());

  auto* silent = engine::GameObject::Create("Silent")->AddComponent<AudioSource>();
  silent->Play();
  EXPECT_FALSE(silent->isPlaying());
  EXPECT_EQ(log.Count(engine::LogType::Warning, "has no clip"), 1);
}

}  // namespace
