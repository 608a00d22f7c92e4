// The bell of code 7 sounds a 783.99 Hz tone of 0.2 s, heard here through SDL's disk audio driver.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "screen/bell_tone.h"
#include "screen/text_output.h"
#include "support/runtime_reset.h"
#include "support/screen_cells.h"

namespace {

constexpr size_t kSampleRateHz = 22050;

std::vector<int16_t> ReadSamples(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  return samples;
}

// Sound is allowed by the frame's start-up only: the headless runtime rings nothing and never
// starts SDL's audio.
TEST(TextBell, IsSilentUntilSoundIsAllowed) {
  TestRuntime_Reset();
  Text_Print("a\ab", 0);  // rings nothing, pauses, goes on
  EXPECT_EQ(writePage->textColumn, 3);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(TextBell, SoundsTheToneThroughTheAudioDevice) {
  const std::string recording = ::testing::TempDir() + "bell_tone.raw";
  std::remove(recording.c_str());
  static std::string driver = "SDL_AUDIODRIVER=disk", file, delay = "SDL_DISKAUDIODELAY=1";
  file = "SDL_DISKAUDIOFILE=" + recording;
  SDL_putenv(driver.data());
  SDL_putenv(file.data());
  SDL_putenv(delay.data());
  Bell_AllowSound();
  ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "audio started before the first ring";

  Bell_Ring();
  ASSERT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the first ring did not start audio: " << SDL_GetError();
  // The tone is rendered on SDL's audio thread; wait for a second of sound to reach the file. Only its
  // size is looked at while SDL writes it, since some systems lock a file that is open for writing.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  const auto secondWritten = [&recording] {
    std::error_code missing;
    const std::uintmax_t bytes = std::filesystem::file_size(recording, missing);
    return !missing && bytes >= kSampleRateHz * sizeof(int16_t);
  };
  while (std::chrono::steady_clock::now() < deadline && !secondWritten()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  SDL_Quit();
  const std::vector<int16_t> samples = ReadSamples(recording);
  ASSERT_GE(samples.size(), kSampleRateHz);

  size_t first = samples.size(), last = 0, signChanges = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    first = std::min(first, i);
    last = i;
    if (i > 0 && samples[i - 1] != 0 && (samples[i] > 0) != (samples[i - 1] > 0)) ++signChanges;
  }
  ASSERT_LT(first, last);
  const double durationS = static_cast<double>(last - first + 1) / static_cast<double>(kSampleRateHz);
  EXPECT_NEAR(durationS, 0.2, 0.002);
  EXPECT_NEAR(static_cast<double>(signChanges) / 2.0 / durationS, 783.99, 8.0);
}

}  // namespace
