// The mixer's output, sample by sample, with the game's own clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/audio/Mixer.h"

using namespace platform;

namespace {

constexpr int kRate = 22050;  // the clips' own format: mono, 16-bit

// The samples of one of the game's clips (16-bit PCM WAV).
std::shared_ptr<const Mixer::Samples> Clip(const std::string& name) {
  std::ifstream in(std::string(IDLEFARM_SOURCE_ASSETS) + "/Resources/Audio/" + name + ".wav",
                   std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  auto samples = std::make_shared<Mixer::Samples>();
  for (size_t pos = 12; pos + 8 <= bytes.size();) {
    uint32_t size = 0;
    std::memcpy(&size, &bytes[pos + 4], 4);
    if (std::memcmp(&bytes[pos], "data", 4) == 0) {
      size = std::min<uint32_t>(size, static_cast<uint32_t>(bytes.size() - pos - 8));
      samples->resize(size / 2);
      std::memcpy(samples->data(), &bytes[pos + 8], samples->size() * 2);
      break;
    }
    pos += 8 + size + (size & 1);
  }
  EXPECT_FALSE(samples->empty()) << name;
  return samples;
}

Mixer::Samples Render(Mixer& mixer, double seconds) {
  Mixer::Samples out(static_cast<size_t>(seconds * kRate));
  for (size_t at = 0; at < out.size(); at += 512)  // in device-sized blocks
    mixer.Render(out.data() + at, std::min<size_t>(512, out.size() - at));
  return out;
}

int Peak(const Mixer::Samples& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

double Rms(const Mixer::Samples& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// Near launch the music plays while every animal that ripened while the game was closed
// sounds its growth chime in the same frame, with a click and the reward fanfare on top.
TEST(MixerTest, TheLaunchBurstStaysBelowFullScaleAndTheMusicComesBack) {
  auto bgm = Clip("BGM"), grow = Clip("GrowUp"), click = Clip("UI_BtnClick"),
       red = Clip("RewardRed");
  const size_t burstAt = kRate / 4;

  // Summed as they are, these samples pass full scale many times over.
  std::vector<double> plain(bgm->begin(), bgm->end());
  for (int animal = 0; animal < 10; ++animal)
    for (size_t i = 0; i < grow->size(); ++i) plain[burstAt + i] += (*grow)[i];
  for (size_t i = 0; i < red->size(); ++i) plain[burstAt + i] += (*red)[i];
  EXPECT_GT(*std::max_element(plain.begin(), plain.end()), 5 * 32767.0);

  Mixer mixer(1, kRate);
  mixer.Play(1, bgm, 1, true);
  Mixer::Samples out = Render(mixer, 0.25);
  for (uint64_t animal = 10; animal < 20; ++animal) mixer.Play(animal, grow, 1, false);
  mixer.Play(2, click, 1, false);
  mixer.Play(3, red, 1, false);
  EXPECT_EQ(mixer.playingCount(), 13);
  Mixer::Samples rest = Render(mixer, 2.25);
  out.insert(out.end(), rest.begin(), rest.end());

  EXPECT_LE(Peak(out), static_cast<int>(Mixer::kCeiling * 32767) + 1);
  EXPECT_LT(Peak(out), 32767);
  EXPECT_EQ(mixer.playingCount(), 1);  // the one-shots ended; the music loops on
  // A second and a half after the burst the music is as loud as it was.
  const size_t from = kRate * 2, to = from + kRate / 4;
  EXPECT_NEAR(Rms(out, from, to), Rms(*bgm, from, to), 0.05 * Rms(*bgm, from, to));
}

TEST(MixerTest, AMixBelowTheCeilingPassesUnchangedWithVolumeAndPause) {
  auto bgm = Clip("BGM");
  Mixer mixer(1, kRate);
  mixer.Play(1, bgm, 1, true);
  Mixer::Samples out = Render(mixer, 1);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), bgm->begin()));

  mixer.SetVolume(1, 0.5f);
  Mixer::Samples half = Render(mixer, 0.5);
  for (size_t i = 0; i < half.size(); i += 97)
    EXPECT_NEAR(half[i], 0.5 * (*bgm)[kRate + i], 1) << i;

  mixer.Pause(1, true);
  EXPECT_TRUE(mixer.IsPaused(1));
  EXPECT_EQ(Peak(Render(mixer, 0.1)), 0);
  mixer.Pause(1, false);
  Mixer::Samples resumed = Render(mixer, 0.01);
  EXPECT_NEAR(resumed[0], 0.5 * (*bgm)[kRate + half.size()], 1);  // where it paused
  mixer.Stop(1);
  EXPECT_FALSE(mixer.IsPlaying(1));
  EXPECT_EQ(mixer.Volume(1), -1);
}

}  // namespace
