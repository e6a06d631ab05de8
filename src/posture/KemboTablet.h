#pragma once
// The posture input tablet frmKemboTablet: five groups of buttons (back,
// arms, legs, load, work code), the time and comment fields, the code text
// and figure, the record buttons and the sampling timer. The tablet keeps
// no record data of its own: it reads the grid's cells and writes its
// commit into them at once. The Qt window shows what TabletView is told and
// turns clicks and keys into the calls below.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "app/EditPath.h"
#include "app/Ui.h"
#include "posture/KemboTimer.h"

namespace talo {

class DataWindow;

inline constexpr const char* kTabletTitle = "KEMBO入力タブレット";
inline constexpr const char* kMissingButton = "欠";
inline constexpr const char* kMissingToolTip = "欠損・不明";

// The five button groups in keyboard order; each has a "欠" button 0.
enum class TabletGroup { Back = 0, Arms = 1, Legs = 2, Load = 3, Work = 4 };
inline constexpr int kTabletGroups = 5;
// Highest button number of a group: back 4, arms 3, legs 7, load 3, work 20.
int TabletButtons(TabletGroup group);
// The item a group reads and writes: 2, 3, 4, 5, 7.
int TabletItem(TabletGroup group);

class TabletView {
 public:
  virtual ~TabletView() = default;
  virtual void SetCaption(std::string_view /*caption*/) {}
  virtual void SetTimeText(std::string_view /*text*/) {}
  virtual std::string TimeText() const { return {}; }
  virtual void SetTimeToolTip(std::string_view /*tip*/) {}
  virtual void SetCommentText(std::string_view /*text*/) {}
  virtual std::string CommentText() const { return {}; }
  virtual void SetCodeText(std::string_view /*text*/) {}
  // The figure of four codes; ClearPosture empties the picture.
  virtual void DrawPosture(int /*back*/, int /*arms*/, int /*legs*/, int /*load*/) {}
  virtual void ClearPosture() {}
  // Button `button` (0 = "欠") becomes the chosen one of its group.
  virtual void Choose(TabletGroup /*group*/, int /*button*/) {}
  virtual void SetToolTip(TabletGroup /*group*/, int /*button*/, std::string_view /*tip*/) {}
  virtual void SetWorkButton(int /*button*/, std::string_view /*caption*/, std::string_view /*tip*/,
                             bool /*enabled*/) {}
  // The group the next digit key goes to.
  virtual void SetKeyGroup(TabletGroup /*group*/) {}
  // The timer: cmdTimer's caption, lblTimer, the 1000 ms tick, the sounds.
  virtual void SetTimerCaption(std::string_view /*caption*/) {}
  virtual void SetTimerLabel(std::string_view /*text*/) {}
  virtual void SetTicking(bool /*on*/) {}
  virtual void PlayWave(const std::string& /*path*/) {}
  virtual void Beep() {}
};

// One cell the commit writes.
struct TabletCellEdit {
  int Row = 0;
  int Col = 0;
  std::string Text;
};

// The cells a commit of the chosen buttons (0 = "欠" per group), the time
// and the comment into record `row` changes: only cells whose trimmed text
// differs from the new value, in item order, column 0 (the record number)
// first when the row is the empty row after the last record.
std::vector<TabletCellEdit> TabletEdits(const App& app, int row, const std::array<int, kTabletGroups>& chosen,
                                        std::string_view time, std::string_view comment);

// Writes the edits; `newRecordRow` is the row when the commit appends a
// record (the counts, the empty row after it, Modified, the menus), else 0.
void ApplyTabletEdits(App& app, Ui& ui, const std::vector<TabletCellEdit>& edits, int newRecordRow);

// "KEMBO入力タブレット  [r/nレコード]".
std::string TabletCaption(int row, int nEntRec);
// A work-code button's caption: "i." and the trimmed label, cut to 6
// characters and ".." when longer.
std::string WorkButtonCaption(int code, std::string_view label);

// What the menu entries KemboTablet and OTWin ask of the main window.
enum class TabletRequest { None, Open, Focus, Close };
TabletRequest KemboTabletMenu(App& app, Ui& ui);
TabletRequest OTWinMenu(App& app, Ui& ui);
// The tablet window has closed (close box, menu, main window): the menu
// entries follow.
void TabletClosed(App& app, Ui& ui);

class KemboTablet : public DocListener {
 public:
  // `grid` is the data window's rules (the grid's current cell); it may be
  // null in tests that look at the tablet alone.
  KemboTablet(App& app, Ui& ui, TabletView& view, DataWindow* grid, const Clock& clock)
      : app_(app), ui_(ui), view_(view), grid_(grid), clock_(clock) {}

  // Window load: InitTablet and the timer controls.
  void Load();
  // The tablet became the active window: re-reads the grid's current cell.
  void Activated();
  void InitTablet();
  void ShowTabletRecord(int r);
  void RefreshTabletCode();
  void CommitTablet();

  // A click on button `button` of a group (acted on only while
  // TabletEventsOn).
  void Click(TabletGroup group, int button);
  void BeforeRec();
  void NextRec();
  void Exec() { CommitTablet(); }
  void ExecNext();

  // Keyboard: digits choose codes group by group (back, arms, legs, load,
  // work; two digits for work codes above 9), Enter commits and moves on,
  // Backspace goes back one group.
  void KeyDigit(int digit);
  void KeyEnter() { ExecNext(); }
  void KeyBackspace();
  TabletGroup KeyGroup() const { return keyGroup_; }

  // cmdTimer: true when the settings dialog is to be opened; a running
  // timer is stopped instead.
  bool TimerButton();
  // The settings dialog started the timer.
  void TimerStarted();
  void Tick();
  // The window closes.
  void Close();

  // A change of the document that touches the record shown (an undo or
  // redo, an edit in the grid) shows that record again; the tablet's own
  // commit does not.
  void DocumentChanged(const DocChange& change) override;

  int Chosen(TabletGroup group) const { return chosen_[static_cast<std::size_t>(group)]; }
  bool EventsOn() const { return eventsOn_; }
  KemboTimer& Timer() { return timer_; }
  const Clock& TheClock() const { return clock_; }

 private:
  // Moves the cursor to a row of the grid and shows its observation.
  void GoTo(int row, int col);
  void Choose(TabletGroup group, int button);
  void SetKeyGroup(TabletGroup group);
  int WorkCodeCount() const;

  App& app_;
  Ui& ui_;
  TabletView& view_;
  DataWindow* grid_;
  const Clock& clock_;
  KemboTimer timer_;
  std::array<int, kTabletGroups> chosen_{};
  bool eventsOn_ = false;
  TabletGroup keyGroup_ = TabletGroup::Back;
  int workTyped_ = 0;
  bool committing_ = false;
  int shownRow_ = 0;  // the record the buttons show
  ScopedDocListener listening_{app_, *this};
};

}  // namespace talo
