/*
 * Drives the KEMBO posture input tablet. The free functions map button groups to items and build a
 * commit's cell edits, while KemboTablet keeps the chosen button of each group and talks to
 * TabletView and the grid. ShowTabletRecord loads a record's cells into the buttons, Click and
 * KeyDigit change choices, RefreshTabletCode redraws the code text and figure, and CommitTablet
 * writes the choices as one undoable SetCellsCommand. eventsOn_ is off while the tablet sets
 * buttons itself so Click ignores them. committing_ keeps its own commit from reloading the record
 * through DocumentChanged.
 */
#include "posture/KemboTablet.h"

#include "app/EditPath.h"
#include "data/DocCommands.h"

#include <algorithm>

#include "app/Menus.h"
#include "editor/DataWindow.h"
#include "posture/Owas.h"
#include "platform/Text.h"

namespace talo {

namespace {

// Both arrays are indexed by TabletGroup: the highest button and the item for back, arms, legs,
// load and work.
constexpr std::array<int, kTabletGroups> kButtons = {4, 3, 7, 3, 20};
constexpr std::array<int, kTabletGroups> kItems = {2, 3, 4, 5, 7};

std::size_t Index(TabletGroup g) { return static_cast<std::size_t>(g); }

const ItemDef& Item(const App& app, int item) { return app.Doc.ItemTable[static_cast<std::size_t>(item)]; }

// The work-code text of button i: its number for a fixed single-answer
// item, its code value for a free one, else empty.
std::string WorkValue(const App& app, int i) {
  const ItemDef& w = Item(app, 7);
  // A fixed type uses the code number as text and a free type uses the code's value; other types
  // give an empty text, which ShowTabletRecord never matches.
  if (w.Type == ItemType::SaFixed) return std::to_string(i);
  if (w.Type == ItemType::SaFree) return w.Code(i).CodeValue;
  return {};
}

// Button 0 ("欠") becomes an empty text.
std::string Digit(int code) { return code > 0 ? std::to_string(code) : std::string(); }

}  // namespace

int TabletButtons(TabletGroup group) { return kButtons[Index(group)]; }
int TabletItem(TabletGroup group) { return kItems[Index(group)]; }

std::string TabletCaption(int row, int nEntRec) {
  return std::string(kTabletTitle) + "  [" + std::to_string(row) + "/" + std::to_string(nEntRec) + "レコード]";
}

std::string WorkButtonCaption(int code, std::string_view label) {
  std::string text = Trim(label);
  // Counted in code points: an 8-character label keeps its first 6 characters plus "..".
  if (CodePointCount(text) > 6) text = FirstChars(text, 6) + "..";
  return std::to_string(code) + "." + text;
}

std::vector<TabletCellEdit> TabletEdits(const App& app, int row, const std::array<int, kTabletGroups>& chosen,
                                        std::string_view time, std::string_view comment) {
  std::array<std::string, 9> value;
  value[1] = Trim(time);
  bool missing = false;
  for (int g = 0; g < 4; ++g) {
    const int item = kItems[static_cast<std::size_t>(g)];
    const int b = chosen[static_cast<std::size_t>(g)];
    // A button outside 1 to max, including 0, writes the item's Missing text and withholds the AC
    // judgement.
    if (b >= 1 && b <= kButtons[static_cast<std::size_t>(g)]) {
      value[static_cast<std::size_t>(item)] = std::to_string(b);
    } else {
      value[static_cast<std::size_t>(item)] = Item(app, item).Missing;
      missing = true;
    }
  }
  // Item 6 is judged only when all four codes were chosen; otherwise it is cleared.
  value[6] = missing ? std::string() : JudgeAc(app.Kembo, value[2], value[3], value[4], value[5]);
  value[7] = Item(app, 7).Missing;
  const int work = chosen[Index(TabletGroup::Work)];
  // A work choice counts only if it has both a button and a defined code; otherwise item 7 keeps
  // the Missing text.
  const int nCode = std::min(Item(app, 7).NCode, kButtons[Index(TabletGroup::Work)]);
  if (work >= 1 && work <= nCode) value[7] = WorkValue(app, work);
  // The comment as CP932 holds it (〜 typed by the input method is ～).
  value[8] = FoldCp932Variants(Trim(comment));

  std::vector<TabletCellEdit> edits;
  // Appending to the empty row after the last record also writes the record number into column 0.
  if (row > app.Doc.NEntRec) edits.push_back({row, 0, std::to_string(row)});
  for (int c = 1; c <= 8; ++c) {
    const std::string& v = value[static_cast<std::size_t>(c)];
    // Compared after trimming, so a cell that differs only by surrounding spaces is left
    // untouched.
    if (TrimView(app.Doc.Cells.Text(row, c)) != v) edits.push_back({row, c, v});
  }
  return edits;
}

void ApplyTabletEdits(App& app, Ui& ui, const std::vector<TabletCellEdit>& edits, int newRecordRow) {
  // newRecordRow > 0 runs the command even without cell edits, so the record counts still change.
  if (edits.empty() && newRecordRow <= 0) return;  // nothing differs: the file stays unchanged
  std::vector<CellEdit> cells;
  cells.reserve(edits.size());
  for (const TabletCellEdit& e : edits) cells.push_back({e.Row, e.Col, e.Text});
  // One undoable change, a new record's number and row count included.
  Execute(app, ui, std::make_unique<SetCellsCommand>(std::move(cells), LimitsOf(app), newRecordRow));
}

// ---- menu entries ----------------------------------------------------------

TabletRequest KemboTabletMenu(App& app, Ui& ui) {
  if (!app.FileOpened) return TabletRequest::None;
  MenuFlags& entry = app.Menus[MenuId::KemboTablet];
  // Each call toggles the check. Checking focuses an open tablet or opens a hidden one; unchecking
  // closes it and hides OTWin.
  entry.checked = !entry.checked;
  TabletRequest request = TabletRequest::None;
  if (entry.checked) {
    request = TabletRequest::Focus;
    if (!app.TabletShown) {
      app.TabletShown = true;
      app.Menus[MenuId::OTWin].visible = true;
      request = TabletRequest::Open;
    }
  } else if (app.TabletShown) {
    app.TabletShown = false;
    app.Menus[MenuId::OTWin].visible = false;
    request = TabletRequest::Close;
  }
  ui.MenusChanged();
  return request;
}

TabletRequest OTWinMenu(App& app, Ui& /*ui*/) {
  // OTWin acts only while the KemboTablet entry is checked.
  if (!app.FileOpened || !app.Menus[MenuId::KemboTablet].checked) return TabletRequest::None;
  if (app.TabletShown) return TabletRequest::Focus;
  app.TabletShown = true;
  return TabletRequest::Open;
}

void TabletClosed(App& app, Ui& ui) {
  app.TabletShown = false;
  app.Menus[MenuId::KemboTablet].checked = false;
  app.Menus[MenuId::OTWin].visible = false;
  ui.MenusChanged();
}

// ---- the tablet ------------------------------------------------------------

int KemboTablet::WorkCodeCount() const { return std::min(Item(app_, 7).NCode, TabletButtons(TabletGroup::Work)); }

void KemboTablet::Choose(TabletGroup group, int button) {
  // Keeps chosen_ and the view's buttons in step; Click changes only chosen_ and the code text.
  chosen_[Index(group)] = button;
  view_.Choose(group, button);
}

void KemboTablet::SetKeyGroup(TabletGroup group) {
  keyGroup_ = group;
  // Switching groups drops any half-typed two-digit work code.
  workTyped_ = 0;
  view_.SetKeyGroup(group);
}

void KemboTablet::Load() {
  // Events stay off while InitTablet fills the buttons, then are turned on for the user.
  eventsOn_ = false;
  InitTablet();
  eventsOn_ = true;
  timer_.Open(app_);
  view_.SetTicking(false);
  view_.SetTimerCaption(kTimerCaption);
  view_.SetTimerLabel("");
}

void KemboTablet::Activated() {
  // The grid's cell is synced before InitTablet reads app_.View.Row().
  if (grid_) grid_->SyncCurrentCell();
  const bool was = eventsOn_;
  eventsOn_ = false;
  InitTablet();
  eventsOn_ = was;
}

void KemboTablet::InitTablet() {
  const bool was = eventsOn_;
  eventsOn_ = false;
  view_.SetTimeToolTip("");
  // Button 0 of every group, work included, gets the missing tooltip.
  for (int g = 0; g < kTabletGroups; ++g) view_.SetToolTip(static_cast<TabletGroup>(g), 0, kMissingToolTip);
  for (int g = 0; g < 4; ++g) {
    const auto group = static_cast<TabletGroup>(g);
    const ItemDef& item = Item(app_, TabletItem(group));
    for (int i = 1; i <= TabletButtons(group); ++i)
      view_.SetToolTip(group, i, std::to_string(i) + "." + (i <= item.NCode ? item.Code(i).CodeLabel : ""));
  }
  const ItemDef& work = Item(app_, 7);
  for (int i = 1; i <= TabletButtons(TabletGroup::Work); ++i) {
    // Work buttons beyond the item's code count are blanked and disabled, so at most 20 codes get
    // a button.
    if (i > work.NCode) {
      view_.SetWorkButton(i, "", "", false);
      continue;
    }
    const std::string& label = work.Code(i).CodeLabel;
    view_.SetWorkButton(i, WorkButtonCaption(i, label), std::to_string(i) + "." + label, true);
  }
  // Capping at NEntRec makes the empty row after the last record show as the last record.
  const int r = std::min(app_.Doc.NEntRec, app_.View.Row());
  ShowTabletRecord(r);
  eventsOn_ = was;
}

void KemboTablet::ShowTabletRecord(int r) {
  shownRow_ = r;
  const bool was = eventsOn_;
  eventsOn_ = false;
  const int n = app_.Doc.NEntRec;
  const CellStore& cells = app_.Doc.Cells;
  view_.SetCaption(TabletCaption(r, n));
  view_.SetTimeText("");
  view_.SetCommentText("");
  view_.SetCodeText("");
  view_.ClearPosture();
  // Every group starts on "欠" and the keyboard on back, so a cell with no valid code leaves its
  // group on "欠".
  for (int g = 0; g < kTabletGroups; ++g) Choose(static_cast<TabletGroup>(g), 0);
  SetKeyGroup(TabletGroup::Back);
  // Row 0 shows only the first record's time.
  if (r == 0) {
    view_.SetTimeText(cells.Text(1, 1));
  } else if (r >= 1 && r <= n + 1) {
    const int s = r == n + 1 ? r - 1 : r;  // a new observation starts from the last record's codes
    // The time and comment come from row r itself, while the codes and work code come from s.
    view_.SetTimeText(cells.Text(r, 1));
    PostureCode code{cells.TextCopy(s, 2), cells.TextCopy(s, 3), cells.TextCopy(s, 4), cells.TextCopy(s, 5), ""};
    for (int g = 0; g < 4; ++g) {
      const auto group = static_cast<TabletGroup>(g);
      const std::string_view v = cells.Text(s, TabletItem(group));
      for (int i = 1; i <= TabletButtons(group); ++i)
        if (v == std::to_string(i)) Choose(group, i);
    }
    const int nCode = Item(app_, 7).NCode;
    if (nCode > 0) {
      const std::string_view w = cells.Text(s, 7);
      for (int i = 1; i <= nCode; ++i) {
        const std::string value = WorkValue(app_, i);
        if (!value.empty() && w == value) {
          // A matching work code above 20 still enters the code text, though it has no button.
          if (i <= TabletButtons(TabletGroup::Work)) Choose(TabletGroup::Work, i);
          code.Work = w;
          break;
        }
      }
    }
    view_.SetCommentText(cells.Text(r, 8));
    view_.SetCodeText(PostureCodeText(app_, code));
    // An empty PostureCodeOf result becomes 0, so the figure is drawn only when all four parts are
    // valid.
    auto valid = [](BodyPart p, const std::string& v) { return PostureCodeOf(p, v).value_or(0); };
    const int b = valid(BodyPart::Back, code.Back), a = valid(BodyPart::Arms, code.Arms),
              l = valid(BodyPart::Legs, code.Legs), w = valid(BodyPart::Load, code.Load);
    if (b && a && l && w) view_.DrawPosture(b, a, l, w);
  }
  eventsOn_ = was;
}

void KemboTablet::RefreshTabletCode() {
  view_.SetCodeText("");
  view_.ClearPosture();
  const int b = Chosen(TabletGroup::Back), a = Chosen(TabletGroup::Arms), l = Chosen(TabletGroup::Legs),
            w = Chosen(TabletGroup::Load);
  PostureCode code{Digit(b), Digit(a), Digit(l), Digit(w), ""};
  const int work = Chosen(TabletGroup::Work);
  // A work choice beyond the defined codes is left out of the code text.
  if (work >= 1 && work <= WorkCodeCount()) code.Work = WorkValue(app_, work);
  view_.SetCodeText(PostureCodeText(app_, code));
  if (b && a && l && w) view_.DrawPosture(b, a, l, w);
}

void KemboTablet::CommitTablet() {
  const int row = app_.View.Row();
  // Only a record or the empty row after the last one can take the observation.
  if (row < 1 || row > app_.Doc.NEntRec + 1 || row > app_.NMaxRec) return;
  const bool appends = row > app_.Doc.NEntRec;
  // The row count is taken before the commit so the grid can be told whether rows were added.
  const int rowsBefore = app_.Doc.Cells.Rows();
  auto edits = TabletEdits(app_, row, chosen_, view_.TimeText(), view_.CommentText());
  // While set, DocumentChanged ignores the change this commit raises, so the buttons keep the
  // user's choices.
  committing_ = true;
  ApplyTabletEdits(app_, ui_, edits, appends ? row : 0);
  committing_ = false;
  if (grid_) grid_->RecordWritten(row, app_.Doc.Cells.Rows() != rowsBefore);
}

void KemboTablet::DocumentChanged(const DocChange& change) {
  using Kind = DocChange::Kind;
  if (committing_ || change.kind == Kind::Properties) return;
  if (change.kind == Kind::ItemsRedefined || change.kind == Kind::Reset) {
    InitTablet();  // the work buttons' captions come from the work item
    return;
  }
  const int row = shownRow_;
  // A cell edit redisplays only when its range first to last includes the shown row; inserts and
  // removals only when they start at or before it.
  if (change.kind == Kind::Cells && (row < change.first || row > change.last)) return;
  if ((change.kind == Kind::RecordsInserted || change.kind == Kind::RecordsRemoved) && row < change.first) return;
  // After removals, the shown row is capped at the empty row after the last record.
  ShowTabletRecord(std::min(row, app_.Doc.NEntRec + 1));
}

void KemboTablet::Click(TabletGroup group, int button) {
  if (!eventsOn_) return;
  // Button 0 ("欠") is accepted; work buttons above the defined codes are ignored.
  if (button < 0 || button > TabletButtons(group)) return;
  if (group == TabletGroup::Work && button > WorkCodeCount()) return;
  chosen_[Index(group)] = button;
  RefreshTabletCode();
}

void KemboTablet::BeforeRec() {
  const int row = app_.View.Row() - 1;
  // Stops at the first record.
  if (row < 1) return;
  GoTo(row, app_.View.Col());
}

void KemboTablet::NextRec() {
  const int row = app_.View.Row() + 1;
  if (row > app_.Doc.NEntRec + 1) return;
  if (row > app_.NMaxRec) return;  // the record limit has no row after it
  // Moving onto the empty row after the last record puts the cursor on column 2, the back code.
  GoTo(row, row == app_.Doc.NEntRec + 1 ? 2 : app_.View.Col());
}

void KemboTablet::GoTo(int row, int col) {
  // The grid's window moves its cursor and draws the figure; without one
  // the cursor moves alone.
  if (grid_) grid_->MoveTo(row, col);
  else app_.View.SetCurrent(row, col);
  ShowTabletRecord(row);
}

void KemboTablet::ExecNext() {
  CommitTablet();
  // Events queued by the commit are handled before the cursor moves.
  ui_.ProcessEvents();
  NextRec();
}

void KemboTablet::KeyDigit(int digit) {
  if (digit < 0 || digit > 9) return;
  const TabletGroup group = keyGroup_;
  // For back, arms, legs and load, one digit chooses and moves on to the next group; a digit above
  // the group's maximum is ignored, and 0 chooses "欠".
  if (group != TabletGroup::Work) {
    if (digit > TabletButtons(group)) return;
    const bool was = eventsOn_;
    // Forced on so Click's guard accepts the key, then restored.
    eventsOn_ = true;
    Choose(group, digit);
    Click(group, digit);
    eventsOn_ = was;
    SetKeyGroup(static_cast<TabletGroup>(static_cast<int>(group) + 1));
    return;
  }
  // Work codes take up to two digits. With 12 codes, "1" then "2" gives 12, while "1" then "5"
  // gives 15 > 12, so only 5 is chosen; a leading 0 chooses "欠".
  int code = workTyped_ * 10 + digit;
  if (workTyped_ == 0 || code > WorkCodeCount()) code = digit;
  // A single digit above the count is ignored; for example, 9 with 5 codes.
  if (code > WorkCodeCount()) return;
  workTyped_ = code;
  const bool was = eventsOn_;
  eventsOn_ = true;
  Choose(group, code);
  Click(group, code);
  eventsOn_ = was;
}

void KemboTablet::KeyBackspace() {
  // Back is the first group, so Backspace does nothing there; elsewhere it moves the key group
  // without clearing choices.
  if (keyGroup_ == TabletGroup::Back) return;
  SetKeyGroup(static_cast<TabletGroup>(static_cast<int>(keyGroup_) - 1));
}

bool KemboTablet::TimerButton() {
  // A stopped timer asks the caller to open the settings; a running one is stopped and its display
  // reset.
  if (!timer_.Running()) return true;
  timer_.Stop();
  view_.SetTicking(false);
  view_.SetTimerCaption(kTimerCaption);
  view_.SetTimerLabel("");
  return false;
}

void KemboTablet::TimerStarted() {
  view_.SetTimerCaption(kTimerStopCaption);
  view_.SetTicking(true);
}

void KemboTablet::Tick() {
  if (!timer_.Running()) return;
  // The label is always shown; the sound, beep and time text apply only when the tick supplies
  // them, and the time text lands in the field the next commit writes.
  const TimerTick t = timer_.Tick(clock_.SecondsOfDay(), app_);
  view_.SetTimerLabel(t.Label);
  if (!t.WaveName.empty()) view_.PlayWave(WavePath(app_, t.WaveName));
  if (t.Beep) view_.Beep();
  if (!t.TimeText.empty()) view_.SetTimeText(t.TimeText);
}

void KemboTablet::Close() {
  // The timer is stopped before the menu entries are told that the tablet closed.
  timer_.Stop();
  view_.SetTicking(false);
  TabletClosed(app_, ui_);
}

}  // namespace talo
