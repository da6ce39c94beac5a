/*
 * Checks that the game's own clips load and that audio sources keep time from the clip length
 * without a sound device. FakeOutput sits behind AudioSource and turns each command into a line of
 * text, so playback is compared as a list. Time moves only through Frames, at 0.02 s a frame.
 */
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

struct FakeOutput : IAudioOutput {
  std::vector<std::string> calls;
  void Play(uint64_t, const AudioClip& c, float v, bool loop) override {
    // Volume is written in whole percent and cut, not rounded.
    calls.push_back("play " + c.name() + (loop ? " loop" : "") + " " +
                    std::to_string(int(v * 100)));
  }
  void Stop(uint64_t) override { calls.push_back("stop"); }
  void Pause(uint64_t, bool p) override { calls.push_back(p ? "pause" : "resume"); }
  void SetVolume(uint64_t, float v) override {
    calls.push_back("volume " + std::to_string(int(v * 100)));
  }
};

class AudioTest : public testing_support::EngineTest {
 protected:
  std::string assetsPath() override { return IDLEFARM_SOURCE_ASSETS; }  // the game's own clips
  void SetUp() override {
    AudioClip::RegisterLoader();
    EngineTest::SetUp();
    AudioSource::SetOutput(&out);
  }
  void TearDown() override {
    EngineTest::TearDown();
    // AudioSource keeps a plain pointer to out, so it is cleared before the fixture goes, but only
    // after the engine's tear-down, which may still stop sources.
    AudioSource::SetOutput(nullptr);
  }
  FakeOutput out;
};

TEST_F(AudioTest, TheGameClipsLoadWithTheirRealLengths) {
  auto clips = Resources::LoadAll<AudioClip>("Audio");
  std::vector<std::string> names;
  for (auto* c : clips) names.push_back(c->name());
  for (const char* n : {"BGM", "UI_BtnClick", "UI_GameReward", "Reward_Over", "PaoPao", "GrowUp",
                        "TurnTable", "RewardRed"})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  auto* grow = Resources::Load<AudioClip>("Audio/GrowUp");
  ASSERT_NE(grow, nullptr);
  EXPECT_NEAR(grow->length(), 0.6f, 0.01f);
  EXPECT_EQ(grow->frequency(), 22050);
}

TEST_F(AudioTest, ChannelsKeepTimeFromTheClipLength) {
  auto* src = GameObject::Create("audio")->AddComponent<AudioSource>();
  src->SetClip(Resources::Load<AudioClip>("Audio/GrowUp"));
  src->volume = 0.5f;
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  Frames(29);  // 0.58 s
  EXPECT_TRUE(src->isPlaying());
  src->Pause();
  Frames(50);  // paused: no time passes
  src->UnPause();
  // The pause kept the position at 0.58 s; two more frames make 0.62 s, past the 0.6 s clip.
  Frames(2);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(out.calls, (std::vector<std::string>{"play GrowUp 50", "pause", "resume", "stop"}));

  out.calls.clear();
  src->loop = true;
  src->Play();
  Frames(100);  // two seconds of a 0.6 s loop
  EXPECT_TRUE(src->isPlaying());
  src->PlayOneShot(Resources::Load<AudioClip>("Audio/UI_BtnClick"), 0.5f);
  EXPECT_EQ(src->oneShotsPlaying(), 1);
  Frames(4);
  EXPECT_EQ(src->oneShotsPlaying(), 0);
  // The loop is started once and never restarted by a new command. The one-shot plays at 0.5 of
  // the source's 0.5, so 25, and ends without a stop.
  EXPECT_EQ(out.calls, (std::vector<std::string>{"play GrowUp loop 50", "play UI_BtnClick 25"}));
}

TEST_F(AudioTest, AFileThatIsNotWavIsRefused) {
  EXPECT_EQ(AudioClip::FromWav(IDLEFARM_SOURCE_ASSETS "/../README.md", "x"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not a WAV file"));
}

}  // namespace
