#include "editor/Search.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <unordered_map>

#include "app/EditPath.h"
#include "app/Menus.h"
#include "data/DocCommands.h"
#include "editor/DataWindow.h"
#include "editor/Validate.h"
#include "platform/Text.h"

namespace talo {
namespace {

constexpr std::uint32_t kAreaColor = 0xFFFF00;   // yellow while a dialog is open
constexpr std::uint32_t kPlainColor = 0xFFFFFF;  // white again afterwards

// Full-width forms to half-width, hiragana to katakana (then half-width
// too, so that all three kana forms meet), and lower case.
const icu::Transliterator* FoldTransform() {
  static const std::unique_ptr<icu::Transliterator> transform = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
        "Fullwidth-Halfwidth; Hiragana-Katakana; Fullwidth-Halfwidth; Any-Lower", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) return std::unique_ptr<icu::Transliterator>();
    return t;
  }();
  return transform.get();
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Survey columns repeat the same few values: a scan folds each distinct
// text once. The cache stops growing at a size that stays small.
class SearchMatcher {
 public:
  SearchMatcher(std::string_view sought, bool ignoreCase) : sought_(sought), ignoreCase_(ignoreCase) {
    if (ignoreCase_) soughtKey_ = SearchFoldKey(sought_);
  }
  bool operator()(std::string_view cell) {
    if (!ignoreCase_) return TrimView(cell) == sought_;
    std::string text = Trim(cell);
    if (IsAscii(text)) return SearchFoldKey(text) == soughtKey_;  // lower case only
    auto it = keys_.find(text);
    if (it != keys_.end()) return it->second;
    const bool match = SearchFoldKey(text) == soughtKey_;
    if (keys_.size() < 65536) keys_.emplace(std::move(text), match);
    return match;
  }

 private:
  std::string sought_, soughtKey_;
  bool ignoreCase_;
  std::unordered_map<std::string, bool> keys_;
};

std::string SearchFoldKey(std::string_view text) {
  if (IsAscii(text)) {
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
  }
  const icu::Transliterator* t = FoldTransform();
  if (!t) return std::string(text);
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  t->transliterate(u);
  std::string out;
  u.toUTF8String(out);
  return out;
}

bool SearchMatches(std::string_view cell, std::string_view sought, bool ignoreCase) {
  cell = TrimView(cell);
  if (!ignoreCase) return cell == sought;
  if (IsAscii(cell) && IsAscii(sought)) {
    // The common case without the transform.
    return cell.size() == sought.size() &&
           std::equal(cell.begin(), cell.end(), sought.begin(),
                      [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
  }
  return SearchFoldKey(cell) == SearchFoldKey(sought);
}

// ---- opening and closing -------------------------------------------------

void SearchSession::SetUp() {
  GridViewState& grid = app_.View;
  area_.r1 = std::min(grid.Row(), grid.RowSel());
  area_.r2 = std::max(grid.Row(), grid.RowSel());
  area_.c1 = std::min(grid.Col(), grid.ColSel());
  area_.c2 = std::max(grid.Col(), grid.ColSel());
  if (area_.r1 == area_.r2 && area_.c1 == area_.c2) {
    // One cell: from the current record to the last one. On the new-record
    // row (below the last record) the area stays that one cell.
    area_.r2 = std::max(area_.r1, app_.Doc.NEntRec);
  }
  // The area holds records: a heading click or a drag selects grid rows
  // below the last record too, and a replacement there would write into
  // rows that are no records. Only a selection that starts in the
  // new-record row keeps that one row.
  area_.r1 = std::clamp(area_.r1, 1, app_.Doc.NEntRec + 1);
  area_.r2 = std::clamp(area_.r2, area_.r1, std::max(area_.r1, app_.Doc.NEntRec));
  posRow_ = area_.r1;
  posCol_ = area_.c1;
  if (DataWindow* w = view_.Window())
    w->MoveTo(area_.r1, area_.c1);
  else
    grid.SetCurrent(area_.r1, area_.c1);
  Colour(kAreaColor);
  view_.SetModeChecked(!app_.IgnoreCase);
  Refill();
}

void SearchSession::Refill() {
  if (kind_ == SearchDialogKind::Search) {
    view_.SetBoxText(1, app_.SearchText);
  } else {
    view_.SetBoxText(1, app_.ReplaceFrom);
    view_.SetBoxText(2, app_.ReplaceTo);
  }
  started_ = false;
}

bool SearchSession::Cancel() {
  if (running_) {
    stopRequested_ = true;
    return false;
  }
  Colour(kPlainColor);
  GridViewState& grid = app_.View;
  if (DataWindow* w = view_.Window()) w->MoveTo(area_.r1, area_.c1);
  grid.SetCurrent(area_.r1, area_.c1);
  grid.SetSelection(area_.r2, area_.c2);
  view_.SelectArea(area_);
  TakeMode();
  return true;
}

void SearchSession::Abandon() {
  stopRequested_ = true;
  TakeMode();
}

void SearchSession::Colour(std::uint32_t rgb) {
  GridViewState& grid = app_.View;
  for (int c = area_.c1; c <= area_.c2; ++c)
    for (int r = area_.r1; r <= area_.r2; ++r) grid.SetCellBackColor(r, c, rgb);
  view_.CellsChanged(area_);
}

// ---- stepping --------------------------------------------------------------

void SearchSession::TakeMode() { app_.IgnoreCase = !view_.ModeChecked(); }

void SearchSession::TakeTexts() {
  if (kind_ == SearchDialogKind::Search) {
    app_.SearchText = Trim(view_.BoxText(1));
  } else {
    app_.ReplaceFrom = Trim(view_.BoxText(1));
    app_.ReplaceTo = Trim(view_.BoxText(2));
    CheckCodePage(app_.ReplaceTo);  // 〜 and the like as CP932 holds them
  }
}

bool SearchSession::ReplacementRefused() {
  std::string to = app_.ReplaceTo;
  const std::string error = CheckCodePage(to);
  if (error.empty()) return false;
  ui_.Message("置換後の文字列: " + error, kReplaceCaption, Icon::Warning);
  return true;
}

const std::string& SearchSession::Sought() const {
  return kind_ == SearchDialogKind::Search ? app_.SearchText : app_.ReplaceFrom;
}

void SearchSession::BeginRun() {
  running_ = true;
  stopRequested_ = false;
  view_.SetCancelCaption(kind_ == SearchDialogKind::Search ? "検索中止" : "置換中止");
}

void SearchSession::EndRun() {
  running_ = false;
  stopRequested_ = false;
  view_.SetCancelCaption(kCancelCaption);
}

void SearchSession::NotFound(const char* title) { ui_.Message(kNotFoundText, title, Icon::Information); }

void SearchSession::Forward() { Step(true); }
void SearchSession::Backward() { Step(false); }

void SearchSession::ReplaceStep(bool replaceCurrent, bool forward) {
  if (running_) return;
  replaceCurrent_ = replaceCurrent;
  TakeMode();
  if (started_ && replaceCurrent_ && SearchMatches(app_.Doc.Cells.Text(posRow_, posCol_), app_.ReplaceFrom, app_.IgnoreCase)) {
    if (ReplacementRefused()) return;
    Execute(app_, ui_,
            std::make_unique<SetCellsCommand>(std::vector<CellEdit>{{posRow_, posCol_, app_.ReplaceTo}}, LimitsOf(app_)));
  }
  Step(forward);
}

void SearchSession::Step(bool forward) {
  if (running_) return;  // a button pressed while a scan runs waits for it
  TakeMode();
  if (started_) {
    int row = posRow_ + (forward ? 1 : -1);
    int col = posCol_;
    if (forward && row > area_.r2) {
      row = area_.r1;
      ++col;
    } else if (!forward && row < area_.r1) {
      row = area_.r2;
      --col;
    }
    if (col > area_.c2 || col < area_.c1) {
      NotFound(EndTitle());
      return;
    }
    posRow_ = row;
    posCol_ = col;
  } else {
    posRow_ = area_.r1;
    posCol_ = area_.c1;
    TakeTexts();
  }
  started_ = true;
  BeginRun();
  if (Scan(forward)) return;
  const bool stopped = stopRequested_;
  EndRun();
  if (!stopped) NotFound(EndTitle());
}

bool SearchSession::Scan(bool forward) {
  // Copies: a replace step or the boxes may change the texts meanwhile.
  SearchMatcher matches(Sought(), app_.IgnoreCase);
  long long lastMs = NowMs();
  const int step = forward ? 1 : -1;
  for (int c = posCol_; forward ? c <= area_.c2 : c >= area_.c1; c += step) {
    int from = c == posCol_ ? posRow_ : (forward ? area_.r1 : area_.r2);
    for (int r = from; forward ? r <= area_.r2 : r >= area_.r1; r += step) {
      if (matches(app_.Doc.Cells.Text(r, c))) {
        ShowMatch(r, c);
        EndRun();
        return true;
      }
      if (!LetEventsRun(lastMs)) return false;
    }
  }
  return false;
}

bool SearchSession::LetEventsRun(long long& lastMs) {
  if (eventIntervalMs > 0) {
    long long now = NowMs();
    if (now - lastMs < eventIntervalMs) return true;
    lastMs = now;
  }
  ui_.ProcessEvents();
  // A closed file ends the scan too: its grid is gone.
  return !stopRequested_ && app_.FileOpened;
}

void SearchSession::ShowMatch(int row, int col) {
  posRow_ = row;
  posCol_ = col;
  DataWindow* w = view_.Window();
  if (!w) {
    app_.View.SetCurrent(row, col);
    return;
  }
  if (app_.View.Row() == row && app_.View.Col() == col)
    w->SyncCurrentCell();  // already there: the figure is drawn again all the same
  else
    w->MoveTo(row, col);
}

void SearchSession::ReplaceAll() {
  if (running_) return;
  TakeMode();
  TakeTexts();
  if (ReplacementRefused()) return;
  SearchMatcher matches(app_.ReplaceFrom, app_.IgnoreCase);
  const std::string to = app_.ReplaceTo;
  BeginRun();
  long long lastMs = NowMs();
  std::vector<CellEdit> edits;
  bool stopped = false;
  for (int c = area_.c1; c <= area_.c2 && !stopped; ++c) {
    for (int r = area_.r1; r <= area_.r2; ++r) {
      if (matches(app_.Doc.Cells.Text(r, c))) edits.push_back({r, c, to});
      if (!LetEventsRun(lastMs)) {
        stopped = true;
        break;
      }
    }
  }
  // What was found before a stop is replaced all the same, as one change.
  const bool replaced = !edits.empty();
  if (replaced && app_.FileOpened) Execute(app_, ui_, std::make_unique<SetCellsCommand>(std::move(edits), LimitsOf(app_)));
  EndRun();
  if (!stopped && !replaced) NotFound("全置換終了");
}

}  // namespace talo
