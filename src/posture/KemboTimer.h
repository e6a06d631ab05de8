#pragma once
// The posture sampling timer: counts each recording interval down in
// seconds from the clock (never by counting ticks), names the count-down
// wave file of each second, and tells when an observation is due. The Qt
// side only calls Tick once a second and plays what it is told.
#include <string>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

inline constexpr int kSecondsPerDay = 86400;
inline constexpr const char* kTimerCaption = "タイマ";
inline constexpr const char* kTimerStopCaption = "タイマ中止";

// The wall clock, read through an interface so that tests set the time.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since midnight, 0 up to (not including) 86400.
  virtual int SecondsOfDay() const = 0;
};

// What one tick shows and sounds.
struct TimerTick {
  int Remaining = 0;
  std::string Label;     // "残り8秒"
  std::string WaveName;  // "0".."5", "10", "20", "30" or "" (no sound file)
  bool Beep = false;     // the system beep of a due moment without voice alarm
  bool Due = false;      // remaining 0: an observation is due
  std::string TimeText;  // "hh:mm:ss" of the tick when due and UseTimerTime is 1
};

// "hh:mm:ss" of seconds since midnight.
std::string ClockText(int secondsOfDay);

// The wave name for `remaining` seconds left, or "".
std::string WaveNameOf(int remaining);

// Program folder & name & "sec.wav".
std::string WavePath(const App& app, const std::string& name);

class KemboTimer {
 public:
  bool Running() const { return running_; }
  int IntervalSeconds() const { return intervalSeconds_; }
  int StartSeconds() const { return startSeconds_; }

  // The tablet's opening: stopped, interval from FileComment(1).
  void Open(const App& app);
  void Start(int intervalSeconds, int startSeconds);
  void Stop() { running_ = false; }
  // One tick at clock time `now` (seconds since midnight).
  TimerTick Tick(int now, const App& app) const;

 private:
  bool running_ = false;
  int intervalSeconds_ = 0;
  int startSeconds_ = 0;
};

// The recording interval of FileComment(1) in seconds: 0 when it is empty
// or not an accepted time.
int IntervalSecondsOf(const App& app);

inline constexpr const char* kIntervalError = "記録間隔データが不適切です";
inline constexpr const char* kIntervalErrorTitle = "記録間隔設定エラー";

// The settings dialog's タイマ開始: checks and stores the interval text
// (normalised into FileComment(1), Modified when it changed), sets
// UseTimerTime and UseVoiceAlarm and starts the timer at the clock's time.
// A refused interval shows the message and changes nothing; returns false
// so that the dialog stays open.
bool StartKemboTimer(App& app, Ui& ui, std::string intervalText, bool useTimerTime, bool useVoiceAlarm,
                     KemboTimer& timer, const Clock& clock);

}  // namespace talo
