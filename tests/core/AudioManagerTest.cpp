/*
 * Plays the game's own clips through AudioManager on a simulated engine and checks how channels
 * move between the active list, the inactive list and the map from clip name to channel. Init has
 * to run before Play, and frames then have to pass before the volume file arrives or a sound runs
 * out. A default frame lasts 0.02 s, so 50 frames make one second.
 */
#include <gtest/gtest.h>

#include "core/AudioManager.h"
#include "core/LoadManager.h"
#include "core/MessageManager.h"
#include "core/TaskQueue.h"
#include "data/Paths.h"
#include "data/ReaderManager.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

using namespace game;

namespace {

class AudioManagerTest : public testing_support::EngineTest {
 protected:
  std::string assetsPath() override { return IDLEFARM_SOURCE_ASSETS; }  // the game's own clips
  void SetUp() override {
    EngineTest::SetUp();
    MessageManager::ResetForTests();
    ReaderManager::ResetForTests();
    TaskQueueMgr::ResetForTests();
    LoadManager::ResetForTests();
    audio = AudioManager::Inst();
    // The lambda looks up ReaderManager::Inst() when it is called, so it gets the instance that
    // exists after the resets above.
    audio->volumeTable = [] {
      return ReaderManager::Inst()->GetReader(Paths::CONFIG_AUDIO_VOLUME_CONFIG());
    };
    audio->Init();
  }
  AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, InitLoadsTheClipsAndTheVolumes) {
  EXPECT_EQ(audio->clips.size(), 8u);
  EXPECT_NE(audio->source, nullptr);
  Frames(2);  // the volume file arrives
  EXPECT_EQ(audio->volumes.size(), 8u);
  EXPECT_FLOAT_EQ(audio->volumes.at("BGM"), 0.5f);
}

TEST_F(AudioManagerTest, ChannelsAreLentAndGivenBack) {
  audio->Play("Null", false);
  EXPECT_TRUE(audio->activeSources.empty());
  EXPECT_TRUE(log.Lines().empty() || !log.Contains(platform::LogLevel::Error, "无法找到"));

  audio->Play("GrowUp", false);  // 0.6 s
  Frames(10);
  audio->Play("GrowUp", false);
  ASSERT_EQ(audio->activeSources.size(), 2u);
  auto* first = audio->activeSources[0];
  auto* second = audio->activeSources[1];
  // The map holds one channel per clip name: the second call replaces the first call's entry while
  // both channels stay active.
  EXPECT_EQ(audio->clipAndSourceMap.at("GrowUp"), second);
  // 10 + 21 frames are 0.62 s for the first call, past its 0.6 s, but only 0.42 s for the second.
  Frames(21);  // the first call's wait ends: it stops the channel the name points at
  EXPECT_EQ(audio->clipAndSourceMap.count("GrowUp"), 0u);
  EXPECT_EQ(audio->inactiveSources, std::vector<platform::AudioSource*>{second});
  EXPECT_EQ(audio->activeSources, std::vector<platform::AudioSource*>{first});
  // The freed channel serves the next sound.
  audio->Play("PaoPao", false);
  EXPECT_EQ(audio->clipAndSourceMap.at("PaoPao"), second);
}

TEST_F(AudioManagerTest, SoundOffStillTimesSoundsAndMusicKeepsItsVolume) {
  audio->defaultVolume = 0;
  audio->PlayBG(BGAudio::BGM);
  audio->Play("RewardRed", false);
  ASSERT_EQ(audio->activeSources.size(), 1u);
  // A muted sound still takes a channel for its clip's length and gives it back the usual way.
  EXPECT_FLOAT_EQ(audio->activeSources[0]->volume, 0);
  EXPECT_FLOAT_EQ(audio->source->volume, 1);
  EXPECT_TRUE(audio->source->loop);
  Frames(40);
  EXPECT_TRUE(audio->activeSources.empty());
  EXPECT_TRUE(audio->source->isPlaying());
  audio->Play("NoSuchClip", false);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "无法找到当前音频，名称：NoSuchClip"));
  EXPECT_TRUE(audio->activeSources.empty());
  // Pause and continue act on the named channels and the main one.
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_PAUSE, {});
  EXPECT_TRUE(audio->source->isPaused());
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_CONTINUE, {});
  EXPECT_TRUE(audio->source->isPlaying());
}

TEST_F(AudioManagerTest, FrameRateLabelRefreshesEveryHalfSecond) {
  auto* fps = EFPS::Inst();
  Frames(1, 1.f / 60);
  EXPECT_EQ(fps->label(), "FPS:0.00");
  // A half-second window spans about 30 frames at this rate, so 71 frames in all close two
  // windows.
  Frames(70, 1.f / 60);  // past the second window (the first counts its opening frame too)
  EXPECT_EQ(fps->label().rfind("FPS:", 0), 0u);
  EXPECT_NEAR(fps->mFPS, 60, 1);
  // Comparing lengths pins two whole digits and two decimals without fixing the exact rate.
  EXPECT_EQ(fps->label().size(), std::string("FPS:60.00").size());
}

}  // namespace
