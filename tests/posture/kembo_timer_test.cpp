/*
 * Tests KemboTimer and StartKemboTimer, with FakeClock giving the start time and each Tick given
 * an explicit second of the day. TimerTest sets ProgramDir, the KEMBO system name and a 10 s
 * interval in FileComment[1]. The cases trace the countdown, its run across midnight and the voice
 * file of each second. They also check that start normalises the interval and sets Modified only
 * on a change, that refused text changes nothing, and that Open only reads the interval. A last
 * test checks that the countdown sound files are short waves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>

#include "posture/KemboTimer.h"
#include "support/FakeUi.h"

namespace talo {
namespace {

struct FakeClock : Clock {
  int now = 0;
  int SecondsOfDay() const override { return now; }
};

// Seconds since midnight, e.g. At(12, 0, 1) = 43201.
constexpr int At(int h, int m, int s) { return h * 3600 + m * 60 + s; }

struct TimerTest : ::testing::Test {
  TimerTest() {
    app.ProgramDir = "/prog/";
    app.Doc.FileProperty.SystemName = "KEMBO";
    app.Doc.FileProperty.FileComment[1] = "00:00:10";
  }
  App app;
  FakeUi ui;
  FakeClock clock;
  KemboTimer timer;
};

TEST_F(TimerTest, CountsDownFromTheClockAndIsDueOnceEachInterval) {
  app.UseVoiceAlarm = 0;
  clock.now = At(12, 0, 0);
  // The third argument sets UseTimerTime and the fourth UseVoiceAlarm; with both off, a due tick
  // beeps and writes no time.
  ASSERT_TRUE(StartKemboTimer(app, ui, "00:00:10", true, false, timer, clock));
  struct Case {
    int now;
    const char* label;
    bool due;
    const char* time;
  } cases[] = {
      {At(12, 0, 1), "残り8秒", false, ""},    {At(12, 0, 9), "残り0秒", true, "12:00:09"},
      {At(12, 0, 10), "残り9秒", false, ""},   {At(12, 0, 19), "残り0秒", true, "12:00:19"},
      // A late tick does not shift the schedule: the clock decides.
      {At(12, 3, 45), "残り4秒", false, ""},
  };
  // Remaining = interval − 1 − elapsed mod interval; at 12:03:45, 225 s after start, 225 mod 10 =
  // 5, so 4 remain.
  for (const Case& c : cases) {
    TimerTick t = timer.Tick(c.now, app);
    EXPECT_EQ(t.Label, c.label) << c.now;
    EXPECT_EQ(t.Due, c.due) << c.now;
    EXPECT_EQ(t.Beep, c.due) << c.now;  // no voice alarm: the beep
    EXPECT_EQ(t.TimeText, c.time) << c.now;
    EXPECT_EQ(t.WaveName, "") << c.now;
  }
}

// From 23:59:55, 00:00:04 counts as 9 s elapsed, not negative, so the interval falls due; the
// voice alarm gives wave "0" and no beep.
TEST_F(TimerTest, RunsOnAcrossMidnight) {
  clock.now = At(23, 59, 55);
  ASSERT_TRUE(StartKemboTimer(app, ui, "00:00:10", true, true, timer, clock));
  EXPECT_EQ(timer.Tick(At(0, 0, 3), app).Label, "残り1秒");
  TimerTick due = timer.Tick(At(0, 0, 4), app);
  EXPECT_TRUE(due.Due);
  EXPECT_EQ(due.TimeText, "00:00:04");
  EXPECT_EQ(due.WaveName, "0");
  EXPECT_FALSE(due.Beep);
}

TEST_F(TimerTest, VoiceFilesOfEachSecondOfAMinute) {
  clock.now = At(8, 0, 0);
  ASSERT_TRUE(StartKemboTimer(app, ui, "00:01:00", false, true, timer, clock));
  std::vector<std::string> played;
  int beeps = 0;
  // With 60 s, remaining reaches 30 at second 29, 20 at 39 and 5 down to 0 at 54 to 59; those
  // seconds alone name a wave.
  for (int s = 1; s <= 60; ++s) {
    TimerTick t = timer.Tick(clock.now + s, app);
    if (!t.WaveName.empty()) played.push_back(t.WaveName);
    beeps += t.Beep;
    EXPECT_EQ(t.TimeText, "");  // UseTimerTime off
  }
  EXPECT_EQ(played, (std::vector<std::string>{"30", "20", "10", "5", "4", "3", "2", "1", "0"}));
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(WavePath(app, "30"), "/prog/30sec.wav");
}

TEST_F(TimerTest, StartNormalisesTheIntervalAndMarksTheFileOnlyWhenItChanged) {
  // "0:1:30" is stored as "00:01:30", which differs from "00:00:10" and so sets Modified; the
  // interval is 90 s.
  ASSERT_TRUE(StartKemboTimer(app, ui, "0:1:30", false, false, timer, clock));
  EXPECT_EQ(app.Doc.FileProperty.FileComment[1], "00:01:30");
  EXPECT_TRUE(app.Modified);
  EXPECT_EQ(timer.IntervalSeconds(), 90);
  EXPECT_TRUE(timer.Running());
  EXPECT_EQ(app.UseTimerTime, 0);
  EXPECT_EQ(app.UseVoiceAlarm, 0);

  app.Modified = false;
  clock.now = At(9, 0, 0);
  // The same text leaves Modified alone, but the start second still moves to the clock's current
  // time.
  ASSERT_TRUE(StartKemboTimer(app, ui, "00:01:30", true, true, timer, clock));
  EXPECT_FALSE(app.Modified);
  EXPECT_EQ(timer.StartSeconds(), At(9, 0, 0));  // starting again restarts the schedule
  EXPECT_EQ(app.UseTimerTime, 1);
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(TimerTest, RefusedIntervalsChangeNothing) {
  // Each text gets a fresh FakeUi and KemboTimer, so the single critical message is counted per
  // attempt.
  for (const char* text : {"", "  ", "00:00:00", "-00:00:05", "1:2:3:4", "ab", "00:61:00"}) {
    FakeUi u;
    KemboTimer t;
    app.Modified = false;
    EXPECT_FALSE(StartKemboTimer(app, u, text, false, false, t, clock)) << text;
    EXPECT_FALSE(t.Running()) << text;
    EXPECT_FALSE(app.Modified) << text;
    EXPECT_EQ(app.Doc.FileProperty.FileComment[1], "00:00:10") << text;
    EXPECT_EQ(u.Messages(), (std::vector<std::string>{"Message[Critical] 記録間隔設定エラー: 記録間隔データが不適切です"})) << text;
  }
  // Still 1 after all the refusals: the flags are applied only on success.
  EXPECT_EQ(app.UseTimerTime, 1);
}

TEST_F(TimerTest, TheTabletOpensWithTheFileInterval) {
  struct Case {
    const char* comment;
    int seconds;
  } cases[] = {{"00:00:30", 30}, {"0:2:0", 120}, {"", 0}, {"xx", 0}, {"00:00:00", 0}};
  // Open reads FileComment[1]; empty, unreadable or zero text gives 0 s, and the timer never
  // starts running.
  for (const Case& c : cases) {
    app.Doc.FileProperty.FileComment[1] = c.comment;
    timer.Open(app);
    EXPECT_EQ(timer.IntervalSeconds(), c.seconds) << c.comment;
    EXPECT_FALSE(timer.Running());
  }
}

// Seconds of sound in a PCM wave file: the data chunk over the byte rate.
double WaveSeconds(const std::string& path) {
  // Reads the file whole; u32 assembles four bytes little-endian, starting at the given offset.
  std::ifstream in(path, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
  };
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return -1;
  std::uint32_t byteRate = 0;
  // Walks the chunks from byte 12; each step skips the 8-byte header, the size and one pad byte
  // when the size is odd.
  for (std::size_t at = 12; at + 8 <= b.size(); at += 8 + u32(at + 4) + (u32(at + 4) & 1)) {
    // The byte rate is the fmt chunk's body word at body offset 4; e.g. a 32000-byte data chunk at
    // 16000 bytes/s lasts 2.0 s.
    if (b.compare(at, 4, "fmt ") == 0) byteRate = u32(at + 16);
    if (b.compare(at, 4, "data") == 0 && byteRate > 0) return static_cast<double>(u32(at + 4)) / byteRate;
  }
  return -1;
}

TEST(VoiceFilesTest, EveryCountDownFileIsAShortSpokenWave) {
  for (const char* name : {"0", "1", "2", "3", "4", "5", "10", "20", "30"}) {
    const double s = WaveSeconds(std::string(TALO_SOURCE_DIR) + "/programdir/" + name + "sec.wav");
    EXPECT_GT(s, 0.1) << name;
    // A single-digit name may last at most 1 s, a two-digit name at most 2 s.
    EXPECT_LE(s, std::string(name).size() == 1 ? 1.0 : 2.0) << name;
  }
}

}  // namespace
}  // namespace talo
