/*
 * Tests the progress display and the abort protocol that long operations follow. The display has
 * two modes. When the status bar is shown, a panel of squares and an abort button are used.
 * Otherwise a titled window with a percent bar is used. BeginProgress clears any earlier abort
 * request and SetProgress updates the display. ProgressCheckpoint pumps pending events, where an
 * abort click may arrive, and reports whether to stop. EndProgress, called directly or by the
 * destructor of a ProgressScope, restores the display.
 */
#include <gtest/gtest.h>

#include "app/Progress.h"
#include "support/FakeUi.h"

namespace talo {
namespace {

// Records the progress display as lines of text.
class ProgressUi : public FakeUi {
 public:
  // Chooses the mode: true for the panel and abort button, false for the progress window.
  bool statusBar = true;
  std::vector<std::string> shown;
  std::string panel;
  bool abortEnabled = false;
  bool windowOpen = false;

  bool StatusBarShown() override { return statusBar; }
  void SetAbortButtonEnabled(bool enabled) override {
    abortEnabled = enabled;
    shown.push_back(enabled ? "中止 on" : "中止 off");
  }
  void SetStatusPanelText(std::string_view text) override {
    panel = std::string(text);
    shown.push_back("panel " + std::to_string(CodePoints(text)));
  }
  void ShowProgressWindow(std::string_view title) override {
    windowOpen = true;
    shown.push_back("window " + std::string(title));
  }
  void SetProgressBar(int percent) override { shown.push_back("bar " + std::to_string(percent)); }
  void CloseProgressWindow() override {
    windowOpen = false;
    shown.push_back("close");
  }

  // Counts bytes that are not UTF-8 continuation bytes, so each three-byte "□" counts as one.
  static int CodePoints(std::string_view s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
  }
};

// The full bar is 17 squares for width 3000 at 9 points, 10 for width 1800 and 13 at 12 points.
// The fraction is clamped to 0..1 and scaled to the nearest whole square: 0.5 gives 8.5, so 9;
// 0.03 gives 0.51, so 1; 0.02 gives 0.34, so 0.
TEST(ProgressFill, SquaresFillThePanel) {
  struct Case {
    int width;
    double points;
    float fraction;
    int squares;
  } cases[] = {
      {3000, 9, 1.0f, 17},  {3000, 9, 0.5f, 9},  {3000, 9, 0.0f, 0},  {3000, 9, -0.3f, 0},
      {3000, 9, 1.7f, 17},  {3000, 9, 0.03f, 1}, {3000, 9, 0.02f, 0}, {1800, 9, 1.0f, 10},
      {3000, 12, 1.0f, 13}, {0, 9, 1.0f, 0},
  };
  for (const Case& c : cases) {
    std::string text = ProgressFillText(c.width, c.points, c.fraction);
    EXPECT_EQ(ProgressUi::CodePoints(text), c.squares) << c.width << " " << c.fraction;
    EXPECT_EQ(text.find_first_not_of("□"), std::string::npos);
  }
  std::string fill;
  for (int i = 0; i < 9; ++i) fill += "□";
  EXPECT_EQ(ProgressFillText(3000, 9, 0.5f), fill);
  // A fraction of 0/0 shows an empty bar instead of undefined behaviour.
  EXPECT_EQ(ProgressFillText(3000, 9, 0.0f / 0.0f), "");
}

// Begin clears the stale abort flag, enables the abort button and empties the panel. Half progress
// fills 9 of the 17 squares. End disables the button and empties the panel again.
TEST(ProgressDisplay, StatusBarModeUsesPanelAndAbortButton) {
  App app;
  ProgressUi ui;
  app.AbortRequested = 1;
  BeginProgress(app, ui, "データチェック");
  EXPECT_EQ(app.AbortRequested, 0);
  SetProgress(app, ui, 0.5f);
  EXPECT_EQ(ProgressUi::CodePoints(ui.panel), 9);
  EndProgress(app, ui);
  EXPECT_EQ(ui.panel, "");
  EXPECT_EQ(ui.shown, (std::vector<std::string>{"中止 on", "panel 0", "panel 9", "中止 off", "panel 0"}));
}

// The window opens at 0 percent. Each value is clamped and rounded to the nearest percent. So
// 0.255f, which is just under 25.5 percent, shows 25, and the value just under 0.53 still shows
// 53.
TEST(ProgressDisplay, WindowModeShowsTitleAndPercent) {
  App app;
  ProgressUi ui;
  ui.statusBar = false;
  BeginProgress(app, ui, "OWAS評価");
  SetProgress(app, ui, 0.255f);
  SetProgress(app, ui, 53.0f / 100);  // a hair below 0.53 in single precision
  SetProgress(app, ui, 2.0f);
  SetProgress(app, ui, -1.0f);
  EndProgress(app, ui);
  EXPECT_FALSE(ui.windowOpen);
  EXPECT_EQ(ui.shown,
            (std::vector<std::string>{"window OWAS評価", "bar 0", "bar 25", "bar 53", "bar 100", "bar 0", "close"}));
}

// A long loop as every analysis runs it: the abort click arrives while
// pending events run, the loop stops at its next check point, keeps its
// work and ends the display.
TEST(ProgressProtocol, AbortArrivesThroughProcessEvents) {
  for (bool statusBar : {true, false}) {
    App app;
    ProgressUi ui;
    ui.statusBar = statusBar;
    int calls = 0;
    // Each checkpoint pumps events once. The fourth pump requests an abort, so the fourth
    // checkpoint returns true after four records in both modes.
    ui.onProcessEvents = [&] {
      if (++calls == 4) RequestAbort(app);  // "中止" or "キャンセル" clicked
    };
    int done = 0;
    bool aborted = false;
    BeginProgress(app, ui, "データチェック");
    for (int r = 1; r <= 10; ++r) {
      ++done;
      if (ProgressCheckpoint(app, ui, static_cast<float>(r) / 10)) {
        EndProgress(app, ui);
        aborted = true;
        break;
      }
    }
    // The display is ended here only when the loop ran to its end; an aborted run has already
    // ended it.
    if (!aborted) EndProgress(app, ui);
    EXPECT_TRUE(aborted);
    EXPECT_EQ(done, 4);
    EXPECT_EQ(ui.processEventsCalls, 4);
    EXPECT_FALSE(ui.abortEnabled);
    EXPECT_FALSE(ui.windowOpen);
    EXPECT_EQ(ui.panel, "");
    // The next operation starts without the old request.
    BeginProgress(app, ui, "再判定");
    EXPECT_EQ(app.AbortRequested, 0);
  }
}

// Every event pump requests an abort, so the first checkpoint stops the loop. The return then
// leaves the scope, and its destructor ends the display.
TEST(ProgressProtocol, ScopeEndsTheDisplayOnEveryWayOut) {
  App app;
  ProgressUi ui;
  ui.onProcessEvents = [&] { RequestAbort(app); };
  auto run = [&] {
    ProgressScope progress(app, ui, "再判定");
    for (int r = 1; r <= 5; ++r)
      if (progress.Checkpoint(r / 5.0f)) return r;  // early return on abort
    return 0;
  };
  EXPECT_EQ(run(), 1);
  EXPECT_FALSE(ui.abortEnabled);
  EXPECT_EQ(ui.shown.back(), "panel 0");

  ui.shown.clear();
  {
    ProgressScope progress(app, ui, "再判定");
    progress.End();
  }  // ended once only
  // An explicit End followed by the scope's destructor shows the end sequence only once.
  EXPECT_EQ(ui.shown, (std::vector<std::string>{"中止 on", "panel 0", "中止 off", "panel 0"}));
}

// Without an operation in progress, an abort request only sets the flag and touches no display.
TEST(ProgressProtocol, AbortOutsideAnOperationOnlySetsTheFlag) {
  App app;
  ProgressUi ui;
  RequestAbort(app);
  EXPECT_EQ(app.AbortRequested, 1);
  EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
}  // namespace talo
