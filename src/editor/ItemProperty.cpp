/*
 * Holds the state and rules of the item property dialog. LoadItemToDialog copies the stored
 * definition of item_ into the text fields, the type list and a table of CodeRow rows in one of
 * three layouts. Type changes, cell edits and the code buttons change only rows_, editNCode_ and
 * editType_. Apply compares the edited values with the stored definition and runs one
 * SetItemDefsCommand only when something differs. DocumentChanged uses shown_ and applying_ to
 * reload after an outside redefinition of the item, and moves item_ when items are inserted or
 * removed before it. CheckDataRange scans every record of the item to fill the statistics boxes.
 */
#include "editor/ItemProperty.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/Menus.h"
#include "app/Progress.h"
#include "data/DocCommands.h"
#include "editor/DataWindow.h"
#include "editor/Validate.h"
#include "platform/Text.h"
#include "posture/KemboTablet.h"

namespace talo {

namespace {

constexpr const char* kRangeLabels[3] = {"最小値", "最大値", "区間幅"};
constexpr const char* kMaxCodes = "最大コード数";
constexpr const char* kBlankCode = "空白コードは認められません";
constexpr const char* kRangeCheckTitle = "データ範囲チェック";

// These are the types whose table shows fixed code numbers instead of editable code values.
bool IsNumbered(int type) { return type == ItemType::SaFixed || type == ItemType::MaNumeric || type == ItemType::MaMark; }

CodeLayout LayoutOf(int type) {
  if (IsRangeType(type)) return CodeLayout::Range;
  return type == ItemType::SaFree ? CodeLayout::Free : CodeLayout::Numbered;
}

// Column 0 of a numbered code: the number followed by two blanks.
std::string CodeNumber(int k) { return std::to_string(k) + "  "; }

bool Blank(std::string_view s) { return TrimView(s).empty(); }

// Names and comments are written between double quotes in the files.
std::string WithoutQuotes(std::string s) {
  // A double quote becomes a single quote, so the text cannot end the quoted field early.
  std::replace(s.begin(), s.end(), '"', '\'');
  return s;
}

// Stores `value` into `field` when it differs; tells whether it did.
bool Store(std::string& field, std::string value) {
  if (field == value) return false;
  field = std::move(value);
  return true;
}

}  // namespace

int ItemPropertyMenu(App& app, Ui& ui) {
  // 0 tells the caller there is no item to open.
  if (app.Doc.NEntItem <= 0) return 0;
  if (app.IsSolk()) return 3;
  if (app.IsKembo()) {
    if (app.TabletShown) {
      app.Menus[MenuId::KemboTablet].checked = false;
      ui.CloseTabletWindow();
      TabletClosed(app, ui);
    }
    return 7;
  }
  // The lower bound of 1 keeps the clamp range valid even when NMaxItem is 0 or less.
  return std::clamp(app.View.Col(), 1, std::max(1, app.NMaxItem));
}

ItemPropertyDialog::ItemPropertyDialog(App& app, Ui& ui, ItemPropertyView& view) : app_(app), ui_(ui), view_(view) {}

void ItemPropertyDialog::Open(int item) {
  // The up-down buttons are on only outside KEMBO and SOLK.
  upDown_ = IsTalo();
  clip_.clear();
  item_ = std::clamp(item, 1, std::max(1, app_.NMaxItem));
  LoadItemToDialog();
}

void ItemPropertyDialog::LoadItemToDialog() {
  const ItemDef& d = Stored();
  // shown_ is what DocumentChanged compares against to tell whether the stored definition has
  // changed.
  shown_ = d;
  Name = Trim(d.Name);
  Comment = Trim(d.Comment);
  Missing = Trim(d.Missing);
  NotAppl = Trim(d.NotAppl);
  typeList_.clear();
  // TALO lists Text through Time, and the other modes list SaFixed through SaFree. TypeIndex and
  // ChooseType use the same first type as their offset.
  for (int t = IsTalo() ? ItemType::Text : ItemType::SaFixed; t <= (IsTalo() ? ItemType::Time : ItemType::SaFree); ++t)
    typeList_.emplace_back(TypeCaption(t));
  editType_ = d.Type;
  BuildTable(d.Type, &d);
  curRow_ = rowSel_ = 1;
  ClearStatistics();
}

int ItemPropertyDialog::TypeIndex() const {
  const int first = IsTalo() ? ItemType::Text : ItemType::SaFixed;
  const int index = editType_ - first;
  return index >= 0 && index < static_cast<int>(typeList_.size()) ? index : -1;
}

std::array<std::string, 2> ItemPropertyDialog::Heading() const {
  if (layout_ == CodeLayout::Range) return {"項目", "値"};
  return {"コード", "コード名"};
}

// The table in the layout of `type`, from a stored definition or empty.
void ItemPropertyDialog::BuildTable(int type, const ItemDef* def) {
  layout_ = LayoutOf(type);
  rows_.clear();
  if (layout_ == CodeLayout::Range) {
    // A range table always has three rows (minimum, maximum, interval width), filled from the
    // first three code values.
    editNCode_ = 3;
    for (int k = 1; k <= 3; ++k) rows_.push_back({kRangeLabels[k - 1], def ? Trim(def->Code(k).CodeValue) : ""});
    return;
  }
  // A null def gives 0 codes, so the loop below never reads through it.
  editNCode_ = def ? std::max(def->NCode, 0) : 0;
  for (int k = 1; k <= editNCode_; ++k) {
    const CodeEntry& c = def->Code(k);
    rows_.push_back({layout_ == CodeLayout::Free ? Trim(c.CodeValue) : CodeNumber(k), Trim(c.CodeLabel)});
  }
  FitEntryRow();
}

// One empty entry row after the codes while there is room for another code.
void ItemPropertyDialog::FitEntryRow() {
  if (layout_ == CodeLayout::Range) return;
  // With NMaxCode 10, four codes give five rows. Ten codes give ten rows and no entry row.
  const std::size_t want = static_cast<std::size_t>(editNCode_ + (editNCode_ < app_.NMaxCode ? 1 : 0));
  if (rows_.size() > want) rows_.resize(want);
  while (rows_.size() < want) rows_.push_back({});
}

// Numbered codes get their numbers again from row `from` to the last code.
void ItemPropertyDialog::Renumber(int from) {
  if (layout_ != CodeLayout::Numbered) return;
  for (int r = std::max(from, 1); r <= editNCode_; ++r) rows_[static_cast<std::size_t>(r - 1)].code = CodeNumber(r);
}

bool ItemPropertyDialog::CellEditable(int row, int col) const {
  if (row < 1 || row > TableRows() || col < 0 || col > 1) return false;
  // Column 1 (label or value) is always editable, but column 0 only for free codes.
  return col == 1 || layout_ == CodeLayout::Free;
}

bool ItemPropertyDialog::MinMaxEnabled() const {
  return editType_ != ItemType::MaNumeric && editType_ != ItemType::MaMark;
}

bool ItemPropertyDialog::MeanSdEnabled() const {
  return editType_ == ItemType::Continuous || editType_ == ItemType::SaFixed || editType_ == ItemType::SaFree;
}

bool ItemPropertyDialog::ButtonEnabled(CodeButton button) const {
  // Every button needs a coded type and at least one code, and Paste also needs a filled copy
  // buffer.
  if (!IsCodedType(editType_) || editNCode_ <= 0) return false;
  return button != CodeButton::Paste || !clip_.empty();
}

// ---- type changes --------------------------------------------------------------

void ItemPropertyDialog::ChooseType(int index) {
  if (index < 0 || index >= static_cast<int>(typeList_.size())) return;
  const int t = (IsTalo() ? ItemType::Text : ItemType::SaFixed) + index;
  if (t == editType_) return;
  const int from = editType_;
  editType_ = t;
  // Switching between two range types keeps the three values as they are.
  if (IsRangeType(from) && IsRangeType(t)) return;
  if (IsRangeType(t) || IsRangeType(from)) {
    // The other kind of table, empty.
    BuildTable(t, nullptr);
  } else if (IsNumbered(from) && IsNumbered(t)) {
    // Numbers and labels stay as they are between numbered types.
    return;
  } else if (t == ItemType::SaFree) {
    // The numbers become the code values.
    layout_ = CodeLayout::Free;
    for (int r = 1; r <= editNCode_; ++r) {
      CodeRow& row = rows_[static_cast<std::size_t>(r - 1)];
      // Trimming drops the two blanks that CodeNumber appends, so "3  " becomes the code value
      // "3".
      row.code = Trim(row.code);
    }
  } else {
    // Free codes become numbered ones; a label keeps its code ("M/male").
    layout_ = CodeLayout::Numbered;
    for (int r = 1; r <= editNCode_; ++r) {
      CodeRow& row = rows_[static_cast<std::size_t>(r - 1)];
      // Code "M" with label "male" becomes label "M/male", and the rows are then numbered from 1.
      row.label = Trim(row.code) + "/" + row.label;
    }
    Renumber(1);
  }
  // Buffered rows belong to the old layout, so the buffer is emptied.
  clip_.clear();
  ClearStatistics();
  curRow_ = std::clamp(curRow_, 1, std::max(1, TableRows()));
  rowSel_ = curRow_;
}

// ---- the code table ----------------------------------------------------------

void ItemPropertyDialog::CellEdited(int row, int col, const std::string& text) {
  if (!CellEditable(row, col)) return;
  CodeRow& cell = rows_[static_cast<std::size_t>(row - 1)];
  (col == 0 ? cell.code : cell.label) = text;
  if (layout_ == CodeLayout::Range) return;
  const bool numbered = layout_ == CodeLayout::Numbered;
  // A numbered row is empty when its label is blank, and a free row only when both texts are
  // blank.
  const bool empty = numbered ? Blank(cell.label) : Blank(cell.label) && Blank(cell.code);
  // A row past the codes is the entry row, and typing a non-empty text there makes it a new code
  // and adds a fresh entry row.
  if (row > editNCode_) {
    if (empty) return;
    if (numbered) cell.code = CodeNumber(row);
    editNCode_ += 1;
    FitEntryRow();
  } else if (row == editNCode_ && empty) {
    // The last code emptied: it is dropped and its row becomes the entry row.
    if (numbered) cell.code.clear();
    editNCode_ = std::max(editNCode_ - 1, 0);
    FitEntryRow();
    curRow_ = std::min(curRow_, TableRows());
    rowSel_ = std::min(rowSel_, TableRows());
  }
}

void ItemPropertyDialog::SetCurrentRow(int row, int rowSel) {
  curRow_ = row;
  rowSel_ = rowSel;
}

void ItemPropertyDialog::CodeAdd() {
  if (!IsCodedType(editType_) || editNCode_ <= 0) return;
  // The insertion would go past the limit on codes, so it is refused with a message.
  if (editNCode_ + 1 > app_.NMaxCode) {
    ui_.Message(kMaxCodes + std::to_string(app_.NMaxCode) + "を越えるので挿入できません", "挿入エラー", Icon::Warning);
    return;
  }
  // Inserting works only when the current row is a code, not the entry row.
  if (curRow_ < 1 || curRow_ > editNCode_) return;
  rows_.insert(rows_.begin() + (curRow_ - 1), CodeRow{});
  editNCode_ += 1;
  Renumber(curRow_);
  FitEntryRow();
  rowSel_ = curRow_;
}

void ItemPropertyDialog::CodeDel() {
  if (!IsCodedType(editType_) || editNCode_ <= 0) return;
  const int first = std::min(curRow_, rowSel_);
  // The end is capped at the last code, so an entry row in the selection is never erased. Rows 3
  // to 6 with five codes delete codes 3 to 5 and leave 2.
  const int last = std::min(std::max(curRow_, rowSel_), editNCode_);
  if (first < 1 || first > editNCode_) return;
  rows_.erase(rows_.begin() + (first - 1), rows_.begin() + last);
  editNCode_ -= last - first + 1;
  Renumber(first);
  FitEntryRow();
  curRow_ = rowSel_ = std::max(std::min(first, TableRows()), 1);
}

void ItemPropertyDialog::CodeCopy() {
  if (!IsCodedType(editType_) || editNCode_ <= 0) return;
  const int first = std::max(std::min(curRow_, rowSel_), 1);
  // The end is capped at the table's row count, which can take in the empty entry row.
  const int last = std::min(std::max(curRow_, rowSel_), TableRows());
  if (first > last) return;
  clip_.assign(rows_.begin() + (first - 1), rows_.begin() + last);
}

void ItemPropertyDialog::CodePaste() {
  if (!IsCodedType(editType_) || clip_.empty()) return;
  const int count = static_cast<int>(clip_.size());
  if (editNCode_ + count > app_.NMaxCode) {
    ui_.Message(kMaxCodes + std::to_string(app_.NMaxCode) + "を越えるので貼り付けできません", "貼り付けエラー",
                Icon::Warning);
    return;
  }
  // Position editNCode_ + 1 appends the pasted rows after the last code.
  const int at = std::clamp(curRow_, 1, editNCode_ + 1);
  rows_.insert(rows_.begin() + (at - 1), clip_.begin(), clip_.end());
  editNCode_ += count;
  Renumber(at);
  FitEntryRow();
  curRow_ = rowSel_ = at;
}

// ---- apply -------------------------------------------------------------------

bool ItemPropertyDialog::Apply() {
  if (editType_ == ItemType::SaFree) {
    // Every free code must have a non-blank code value before anything is stored.
    for (int r = 1; r <= editNCode_; ++r)
      if (Blank(Row(r).code)) {
        ui_.Message(kBlankCode, "コード設定エラー", Icon::Critical);
        return false;
      }
  }
  const ItemDef& stored = Stored();
  ItemDef d = stored;
  bool changed = false;
  changed |= Store(d.Name, WithoutQuotes(Trim(Name)));
  changed |= Store(d.Comment, WithoutQuotes(Trim(Comment)));
  if (d.Type != editType_) {
    d.Type = editType_;
    changed = true;
  }
  changed |= Store(d.Missing, Trim(Missing));
  changed |= Store(d.NotAppl, Trim(NotAppl));
  if (IsRangeType(editType_)) {
    if (d.NCode != 3) {
      d.NCode = 3;
      changed = true;
    }
    // The range values are read from column 1 of the three rows.
    for (int k = 1; k <= 3; ++k) changed |= Store(d.Code(k).CodeValue, Trim(Row(k).label));
  } else {
    // The range values share the code values' places; beyond the codes
    // they mean nothing, so clearing them there changes nothing.
    for (int k = editNCode_ + 1; k <= 3; ++k)
      if (k <= static_cast<int>(d.Codes.size())) d.Code(k).CodeValue.clear();
    if (d.NCode != editNCode_) {
      d.NCode = editNCode_;
      changed = true;
    }
    for (int k = 1; k <= editNCode_; ++k) {
      CodeEntry& c = d.Code(k);
      // Only free codes keep a code value, and numbered codes store an empty one.
      changed |= Store(c.CodeValue, editType_ == ItemType::SaFree ? Trim(Row(k).code) : std::string());
      changed |= Store(c.CodeLabel, Trim(Row(k).label));
    }
  }
  if (changed) {
    // While this command runs, DocumentChanged ignores the redefinition of the item.
    applying_ = true;
    Execute(app_, ui_, std::make_unique<SetItemDefsCommand>(std::vector<std::pair<int, ItemDef>>{{item_, std::move(d)}}));
    applying_ = false;
  }
  // shown_ is refreshed even when nothing was stored, so later comparisons start from the stored
  // definition.
  shown_ = Stored();
  // The boxes show what was stored.
  Name = Trim(Stored().Name);
  Comment = Trim(Stored().Comment);
  SelectGridColumn();
  return true;
}

// The grid's current column becomes the item, with its information text.
void ItemPropertyDialog::SelectGridColumn() {
  DataWindow* w = view_.Window();
  if (!w) {
    // Without a grid window only the app's current cell moves, onto row 1 at least.
    app_.View.SetCurrent(std::max(app_.View.Row(), 1), item_);
    return;
  }
  w->MoveTo(std::max(app_.View.Row(), 1), item_);
  w->ShowItemInfo();
}

// The dialog closes only when Apply succeeds and the mode is not TALO.
bool ItemPropertyDialog::Decide() { return Apply() && !IsTalo(); }

void ItemPropertyDialog::MoveTo(int number) {
  if (upDown_) Go(number);
}

void ItemPropertyDialog::OpenAgain(int item) { Go(item); }

void ItemPropertyDialog::Go(int number) {
  // An item out of range or the one already shown does nothing. When Apply fails the dialog stays
  // on its item.
  if (!AllowedItem(number) || number == item_) return;
  if (!Apply()) return;
  item_ = number;
  SelectGridColumn();
  LoadItemToDialog();
}

// ---- data range check --------------------------------------------------------

void ItemPropertyDialog::CheckDataRange() {
  const int records = app_.Doc.NEntRec;
  if (records <= 0) return;
  if (ui_.Ask("データ範囲のチェックを開始してよろしいですか", kRangeCheckTitle, Buttons::YesNo, Answer::Yes,
              Icon::Question) != Answer::Yes)
    return;
  const int type = editType_;
  // Continuous and SaFixed values are read as numbers, and the two MA types are only counted.
  const bool numeric = type == ItemType::Continuous || type == ItemType::SaFixed;
  const bool countOnly = type == ItemType::MaNumeric || type == ItemType::MaMark;
  BeginProgress(app_, ui_, "データ範囲チェック中");
  long long n = 0;
  double sum = 0, sumSq = 0, minX = 0, maxX = 0;
  std::string minText, maxText, value;
  for (int r = 1; r <= records; ++r) {
    value = Trim(app_.Doc.Cells.Text(r, item_));
    // Judged by the stored definition; the statistics follow the type shown.
    const ItemDef& d = Stored();
    bool valid = ValidateValue(d, value).empty();
    if (valid) {
      // A cell that passes validation still counts only if it is non-empty (empty counts only for
      // MaNumeric), is not the missing-value text and is not a non-blank not-applicable text.
      if (value.empty()) valid = type == ItemType::MaNumeric;
      else if (value == d.Missing) valid = false;
      else if (!Blank(d.NotAppl) && value == d.NotAppl) valid = false;
    }
    if (valid && numeric) {
      // A text the shown type cannot read as a number is no value of it.
      if (auto x = ParseDouble(value)) {
        ++n;
        sum += *x;
        sumSq += *x * *x;
        // The minimum and maximum keep the cell's own text, so the boxes show the value as it was
        // entered.
        if (n == 1 || *x < minX) minX = *x, minText = value;
        if (n == 1 || *x > maxX) maxX = *x, maxText = value;
      }
    } else if (valid) {
      ++n;
      if (!countOnly) {
        // Other types compare values as strings, character by character.
        if (n == 1 || value < minText) minText = value;
        if (n == 1 || value > maxText) maxText = value;
      }
    }
    // When the checkpoint returns true the scan stops, the progress ends and the statistics keep
    // their old values.
    if (ProgressCheckpoint(app_, ui_, static_cast<float>(r) / static_cast<float>(records))) {
      EndProgress(app_, ui_);
      return;
    }
  }
  EndProgress(app_, ui_);
  stats_ = {};
  stats_.validN = std::to_string(n);
  if (n > 0) {
    if (!countOnly) {
      stats_.min = minText;
      stats_.max = maxText;
    }
    if (numeric) {
      const double mean = sum / static_cast<double>(n);
      double sd = 0;
      if (n > 1) {
        // This is the sample variance (Σx² − n·mean²)/(n − 1). For 1, 2, 3: (14 − 3·4)/2 = 1, so
        // sd is 1. Rounding can push v below zero, which becomes 0.
        const double v = (sumSq - static_cast<double>(n) * mean * mean) / static_cast<double>(n - 1);
        sd = v <= 0 ? 0 : std::sqrt(v);
      }
      stats_.mean = SingleNumber(mean);
      stats_.sd = SingleNumber(sd);
    }
  }
  view_.Changed();
}

// ---- the item moves ----------------------------------------------------------

void ItemPropertyDialog::DocumentChanged(const DocChange& change) {
  using Kind = DocChange::Kind;
  if (change.kind == Kind::ItemsRedefined) {
    // Redefinitions from the dialog's own apply, or of other items, are ignored.
    if (applying_ || item_ < change.first || item_ > change.last) return;
    // Only what the dialog shows counts: hiding a column or changing its
    // width leaves the boxes as the user typed them.
    ItemDef now = Stored(), was = shown_;
    now.Hidden = was.Hidden;
    now.Width = was.Width;
    if (now == was) return;
    LoadItemToDialog();
    view_.Changed();
    return;
  }
  if (change.kind != Kind::ItemsInserted && change.kind != Kind::ItemsRemoved) return;
  const int n = change.Count();
  // A change wholly after the item leaves its number as it is.
  if (n <= 0 || item_ < change.first) return;
  bool gone = false;
  if (change.kind == Kind::ItemsInserted) {
    // Item 5 with two items inserted at 3 becomes item 7.
    item_ += n;
    if (item_ > app_.NMaxItem) item_ = app_.NMaxItem, gone = true;  // pushed off the end of the table
  } else if (item_ > change.last) {
    // Item 8 with items 2 to 4 removed becomes item 5.
    item_ -= n;
  } else {
    // The item itself was removed, so the dialog shows the item now at the first removed place.
    item_ = std::min(change.first, app_.NMaxItem);
    gone = true;
  }
  if (gone) LoadItemToDialog();
  // The view is told even when only the item's number changed, so the shown number updates.
  view_.Changed();
}

}  // namespace talo
