#pragma once
// Search and replace over the record grid: the search dialog frmSearch and
// the replace dialog frmReplace share these rules. A dialog fixes its area
// when it opens, steps through it column by column, moves the grid's current
// cell to each whole-value match and can replace the matched values.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

class DataWindow;

inline constexpr const char* kSearchCaption = "検索";
inline constexpr const char* kReplaceCaption = "置換";
inline constexpr const char* kSearchModeCaption = "大/小文字、全角/半角、カナ/ひらがなを区別する";
inline constexpr const char* kNotFoundText = "指定された文字列は見つかりませんでした";
inline constexpr const char* kCancelCaption = "キャンセル";

// The text with case, width and kana type folded away: "ＡＢＣ", "abc" and
// "ａｂｃ" give the same key, as do "あいう", "アイウ" and "ｱｲｳ".
std::string SearchFoldKey(std::string_view text);

// True when the cell's text, without leading and trailing blanks, equals the
// sought text as a whole; with `ignoreCase` under SearchFoldKey.
bool SearchMatches(std::string_view cell, std::string_view sought, bool ignoreCase);

// First and last row and column of the searched area (r1 <= r2, c1 <= c2).
struct SearchArea {
  int r1 = 1, r2 = 1, c1 = 1, c2 = 1;
};

// What a dialog shows and holds; tests implement it with plain fields.
class SearchDialogView {
 public:
  virtual ~SearchDialogView() = default;
  // chkSearchMode: checked means case, width and kana type count.
  virtual bool ModeChecked() const = 0;
  virtual void SetModeChecked(bool checked) = 0;
  // The dialog's text boxes: 1 is the sought text, 2 the replacement.
  virtual std::string BoxText(int box) const = 0;
  virtual void SetBoxText(int box, const std::string& text) = 0;
  virtual void SetCancelCaption(std::string_view caption) = 0;
  // The open data grid window, which moves the current cell; null when
  // there is none (the file was closed meanwhile).
  virtual DataWindow* Window() { return nullptr; }
  // Cells of the area changed colour or text: redraw them.
  virtual void CellsChanged(const SearchArea& /*area*/) {}
  // After closing: show the area as the grid's selection.
  virtual void SelectArea(const SearchArea& /*area*/) {}
};

enum class SearchDialogKind { Search, Replace };

class SearchSession {
 public:
  SearchSession(App& app, Ui& ui, SearchDialogView& view, SearchDialogKind kind)
      : app_(app), ui_(ui), view_(view), kind_(kind) {}

  // The dialog was created: the area from the grid's selection, its cells
  // yellow, the check box from IgnoreCase, then the boxes from the texts.
  void SetUp();
  // The menu entry was chosen again while the dialog is open: the boxes get
  // the last texts again; the area stays.
  void Refill();
  // A text box was edited: the next step starts at the beginning.
  void BoxEdited() { started_ = false; }

  // "次検索" / "前検索".
  void Forward();
  void Backward();
  // "置換＆次検索" and the others: replace the match at SearchPos first
  // when `replaceCurrent`, then step.
  void ReplaceStep(bool replaceCurrent, bool forward);
  // "全置換".
  void ReplaceAll();

  // The cancel button or the close box. While a scan runs it only stops
  // the scan and returns false; otherwise the area is given back (white,
  // selected) and it returns true: the dialog may close.
  bool Cancel();
  // The dialog goes away with its grid (the data window closed): stops a
  // scan and keeps the comparison mode; the area is gone with the grid.
  void Abandon();

  bool Running() const { return running_; }
  bool Started() const { return started_; }
  const SearchArea& Area() const { return area_; }
  int PosRow() const { return posRow_; }
  int PosCol() const { return posCol_; }

  // Pending input is let through at most this often during a scan; 0 means
  // after every cell. Windows use a few milliseconds so that a long scan
  // does not spend its time in the event loop.
  int eventIntervalMs = 0;

 private:
  void Step(bool forward);
  bool Scan(bool forward);       // true when a match was found
  bool LetEventsRun(long long& lastMs);  // false when the scan must stop
  void ShowMatch(int row, int col);
  void TakeTexts();
  // Tells why the replacement text cannot go into the grid; false when it can.
  bool ReplacementRefused();
  void TakeMode();
  const std::string& Sought() const;
  void BeginRun();
  void EndRun();
  void Colour(std::uint32_t rgb);
  void NotFound(const char* title);
  const char* EndTitle() const { return kind_ == SearchDialogKind::Search ? "検索終了" : "置換終了"; }

  App& app_;
  Ui& ui_;
  SearchDialogView& view_;
  SearchDialogKind kind_;
  SearchArea area_;
  int posRow_ = 1, posCol_ = 1;
  bool started_ = false;
  bool running_ = false;
  bool stopRequested_ = false;
  bool replaceCurrent_ = false;
};

}  // namespace talo
