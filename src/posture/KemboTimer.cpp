/*
 * Counts each recording interval down from the clock's seconds since midnight and tells, for every
 * second, what to show and sound. Open stops the timer and reads the interval from FileComment[1].
 * StartKemboTimer checks the dialog's text, stores it and calls Start with the clock's current
 * time. Each Tick works out everything from the time between `now` and the start time, so a late
 * or missed tick never shifts later counts.
 */
#include "posture/KemboTimer.h"

#include <cstdio>

#include "app/Menus.h"
#include "data/TimeText.h"
#include "platform/Text.h"

namespace talo {

std::string ClockText(int s) {
  char buf[16];
  // Hours are taken modulo 100 to keep two digits: 3725 gives "01:02:05".
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600 % 100, s / 60 % 60, s % 60);
  return buf;
}

std::string WaveNameOf(int remaining) {
  if (remaining >= 0 && remaining <= 5) return std::to_string(remaining);
  if (remaining == 10 || remaining == 20 || remaining == 30) return std::to_string(remaining);
  return "";
}

std::string WavePath(const App& app, const std::string& name) { return app.ProgramFile(name + "sec.wav"); }

int IntervalSecondsOf(const App& app) {
  std::string text = app.Doc.FileProperty.FileComment[1];
  // A non-empty result from NormalizeTimeText counts as a refusal, so refused and blank texts both
  // give 0.
  if (!NormalizeTimeText(text).empty() || TrimView(text).empty()) return 0;
  const long s = SignedSeconds(text);
  return s > 0 ? static_cast<int>(s) : 0;
}

void KemboTimer::Open(const App& app) {
  running_ = false;
  intervalSeconds_ = IntervalSecondsOf(app);
  startSeconds_ = 0;
}

void KemboTimer::Start(int intervalSeconds, int startSeconds) {
  intervalSeconds_ = intervalSeconds;
  startSeconds_ = startSeconds;
  running_ = intervalSeconds_ > 0;
}

TimerTick KemboTimer::Tick(int now, const App& app) const {
  TimerTick t;
  // With no interval the tick is all defaults and never due; running_ is not checked here.
  if (intervalSeconds_ <= 0) return t;
  int elapsed = now - startSeconds_;
  // Example: start 86395, now 5 gives -86390, plus 86400 is 10.
  if (elapsed < 0) elapsed += kSecondsPerDay;  // the timer runs on across midnight
  // Interval 10, start 100: now 103 gives 6 left, now 109 gives 0 and is due, and now 110 gives 9
  // again.
  t.Remaining = intervalSeconds_ - elapsed % intervalSeconds_ - 1;
  t.Label = "残り" + std::to_string(t.Remaining) + "秒";
  if (app.UseVoiceAlarm == 1) t.WaveName = WaveNameOf(t.Remaining);
  if (t.Remaining != 0) return t;
  t.Due = true;
  // The beep sounds only when the voice alarm is off.
  t.Beep = app.UseVoiceAlarm == 0;
  if (app.UseTimerTime == 1) t.TimeText = ClockText(now);
  return t;
}

bool StartKemboTimer(App& app, Ui& ui, std::string intervalText, bool useTimerTime, bool useVoiceAlarm,
                     KemboTimer& timer, const Clock& clock) {
  const std::string error = NormalizeTimeText(intervalText);
  const long seconds = error.empty() && !TrimView(intervalText).empty() ? SignedSeconds(intervalText) : 0;
  if (seconds < 1) {
    ui.Message(kIntervalError, kIntervalErrorTitle, Icon::Critical);
    return false;
  }
  // Modified is set and the menus are refreshed only when the stored text actually changes.
  if (intervalText != app.Doc.FileProperty.FileComment[1]) {
    app.Doc.FileProperty.FileComment[1] = intervalText;
    app.Modified = true;
    UpdateMenus(app, ui);
  }
  app.UseTimerTime = useTimerTime ? 1 : 0;
  app.UseVoiceAlarm = useVoiceAlarm ? 1 : 0;
  timer.Start(static_cast<int>(seconds), clock.SecondsOfDay());
  return true;
}

}  // namespace talo
