#include "data/DataFile.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "data/DocumentLayout.h"
#include "data/GridMember.h"
#include "data/ItemRecord.h"
#include "data/PropertyFile.h"
#include "data/Csv.h"
#include "app/StatusLog.h"
#include "platform/Archive.h"
#include "platform/FieldReader.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"

namespace talo {
namespace {

constexpr const char* kTextMember = "wk1.tmp";
constexpr const char* kGridMember = "wk2.tmp";
// The largest members a data file of 512 items and 9999 records needs, with
// a wide margin for long texts: anything larger is refused unread.
constexpr std::uint64_t kMaxTextMemberBytes = 8ull << 20;
constexpr std::uint64_t kMaxGridMemberBytes = 160ull << 20;

bool IsGeneralSystem(const App& app) { return !app.IsKembo() && !app.IsSolk(); }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A text of the text member must fit the code page and, inside quotes or on
// its own line, hold no line break (and, quoted, no double quote).
std::string Unwritable(const std::string& text, bool quoted) {
  if (text.find_first_of("\r\n") != std::string::npos) return "改行";
  if (quoted && text.find('"') != std::string::npos) return "\"";
  std::string bad;
  if (!EncodeCp932(text, &bad)) return bad;
  return {};
}

// Where a text of the properties or item definitions cannot be written, or
// empty when all can.
std::string CheckTextMember(const App& app, int n) {
  const FilePropertyData& p = app.Doc.FileProperty;
  const std::pair<const char*, const std::string*> props[] = {
      {"システム名", &p.SystemName},   {"ファイル種別", &p.FileType},   {"作成者", &p.UserName},
      {"コメント", &p.FileComment[0]}, {"補足情報１", &p.FileComment[1]}, {"補足情報２", &p.FileComment[2]},
      {"補足情報３", &p.FileComment[3]}};
  for (const auto& [label, text] : props) {
    if (std::string bad = Unwritable(*text, false); !bad.empty())
      return std::string("ファイルプロパティの") + label + "に保存できない文字があります [" + bad + "]";
  }
  for (int i = 1; i <= n; ++i) {
    const ItemDef& d = app.Doc.ItemTable[static_cast<std::size_t>(i)];
    std::vector<const std::string*> texts = {&d.Name, &d.Comment, &d.Missing, &d.NotAppl};
    for (int k = 1; k <= d.NCode; ++k) {
      if (d.Type == ItemType::SaFree) texts.push_back(&d.Code(k).CodeValue);
      texts.push_back(&d.Code(k).CodeLabel);
    }
    for (const std::string* s : texts) {
      if (std::string bad = Unwritable(*s, true); !bad.empty())
        return "項目 " + ItemHeading(i, d.Name) + " の定義に保存できない文字があります [" + bad + "]";
    }
  }
  return {};
}

std::string TextMember(const App& app, int n) {
  const FilePropertyData& p = app.Doc.FileProperty;
  std::string out = "TALO\r\n";
  for (const std::string* s : {&p.SystemName, &p.FileType, &p.UserName, &p.FileComment[0],
                               &p.FileComment[1], &p.FileComment[2], &p.FileComment[3]})
    out += *s + "\r\n";
  out += NumberField(static_cast<long long>(n)) + "\r\n";
  for (int i = 1; i <= n; ++i) {
    const ItemDef& d = app.Doc.ItemTable[static_cast<std::size_t>(i)];
    out += NumberField(static_cast<long long>(i));
    out += "," + Quoted(d.Name) + "," + Quoted(d.Comment) + ",";
    out += NumberField(static_cast<long long>(d.Type));
    out += "," + Quoted(d.Missing) + "," + Quoted(d.NotAppl) + ",";
    out += NumberField(static_cast<long long>(d.Width));
    out += d.Hidden ? ",True," : ",False,";
    out += NumberField(static_cast<long long>(d.NCode));
    for (int k = 1; k <= d.NCode; ++k) {
      if (d.Type == ItemType::SaFree) out += "," + Quoted(d.Code(k).CodeValue);
      out += "," + Quoted(d.Code(k).CodeLabel);
    }
    out += "\r\n";
  }
  return out;
}

void SetHeadings(App& app) {
  app.Doc.Cells.SetText(0, 0, "No.");
  for (int i = 1; i <= app.NMaxItem; ++i)
    app.Doc.Cells.SetText(0, i, ItemHeading(i, app.Doc.ItemTable[static_cast<std::size_t>(i)].Name));
}

CellAlign AlignOf(int type) { return IsLeftAligned(type) ? CellAlign::Left : CellAlign::Right; }

// After a save the grid shows its record rows again and, in the general
// system, all item columns with their headings, alignments and widths.
void RestoreGrid(App& app) {
  int rows = GridRowsFor(app.Doc.NEntRec, app.NMinRow, app.NMaxRec);
  if (app.Doc.Cells.Rows() != rows) app.Doc.Cells.SetRows(rows);
  if (IsGeneralSystem(app) && app.Doc.Cells.Cols() < app.NMaxItem + 1) {
    int from = app.Doc.Cells.Cols();
    app.Doc.Cells.SetCols(app.NMaxItem + 1);
    for (int i = std::max(from, 1); i <= app.NMaxItem; ++i) {
      const ItemDef& d = app.Doc.ItemTable[static_cast<std::size_t>(i)];
      app.Doc.Cells.SetText(0, i, ItemHeading(i, d.Name));
      app.Doc.Cells.SetColAlign(i, AlignOf(d.Type));
      app.Doc.Cells.SetColWidth(i, d.Width);
    }
  }
}

struct TextMemberData {
  FilePropertyData props;
  std::vector<ItemDef> items;  // items 1..n at [0..n-1]
};

// Offset just after the first `count` lines.
std::size_t AfterLines(std::string_view text, int count, int& found) {
  std::size_t pos = 0;
  found = 0;
  while (found < count && pos < text.size()) {
    std::size_t e = text.find_first_of("\r\n", pos);
    ++found;
    if (e == std::string_view::npos) return text.size();
    if (text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ++e;
    pos = e + 1;
  }
  return pos;
}

enum class TextResult { Ok, Foreign, Damaged };

TextResult ParseTextMember(const App& app, std::string_view text, TextMemberData& out, std::string& why) {
  int found = 0;
  std::size_t fieldsStart = AfterLines(text, 8, found);
  std::vector<std::string> head = SplitLines(text.substr(0, fieldsStart));
  head.resize(8);
  if (Trim(head[0]) != "TALO") {
    why = "データファイルではありません (1行目が TALO ではありません)";
    return TextResult::Foreign;
  }
  if (Trim(head[1]) != app.Doc.FileProperty.SystemName) {
    why = "他のシステムのデータファイルです (" + Trim(head[1]) + ")";
    return TextResult::Foreign;
  }
  if (found < 8) {
    why = "ファイルプロパティの行が足りません";
    return TextResult::Damaged;
  }
  std::string type = Trim(head[2]);
  out.props.SystemName = app.Doc.FileProperty.SystemName;
  out.props.FileType = (type == "KEMBO" || type == "SOLK" || type == "NORMAL") ? type : "NORMAL";
  out.props.UserName = Trim(head[3]);
  for (std::size_t k = 0; k < 4; ++k) out.props.FileComment[k] = Trim(head[4 + k]);

  FieldReader r(text.substr(fieldsStart));
  // Messages name the line where the count or the item record begins.
  r.AtEnd();
  int line = r.Line();
  auto damaged = [&](const std::string& what) {
    why = std::to_string(line + 8) + "行目: " + what;
    return TextResult::Damaged;
  };
  auto count = r.NextInteger();
  if (!count || *count < 0) return damaged("項目数が不正です");
  if (*count > kItemStorage - 1) return damaged("項目数が512を越えています");
  // The posture and fitness systems have a fixed item layout: a file of
  // another item count was not written by that system.
  if ((app.IsKembo() || app.IsSolk()) && *count != app.NMaxItem) {
    why = app.Doc.FileProperty.SystemName + "のデータファイルではありません (項目数 " + std::to_string(*count) + " / " +
          std::to_string(app.NMaxItem) + ")";
    return TextResult::Foreign;
  }
  out.items.resize(static_cast<std::size_t>(*count));
  for (long long i = 0; i < *count; ++i) {
    r.AtEnd();
    line = r.Line();
    std::string e = ReadItemRecord(r, i + 1, ItemRecordRules::DataFile(), out.items[static_cast<std::size_t>(i)]);
    if (!e.empty()) return damaged(e);
  }
  return TextResult::Ok;
}

enum class Outcome { Ok, Refused, Failed };

// Steps of the container: members, text member, grid member. Nothing of the
// program state changes unless everything could be read.
Outcome ReadContainer(App& app, int& itemCountRead, std::string& why) {
  std::string error;
  auto archive = ArchiveReader::Open(app.DataFilePath, error);
  if (!archive) {
    why = error;
    return Outcome::Failed;
  }
  int members = archive->MemberCount();
  bool hasText = false, hasGrid = false;
  for (int k = 0; k < members; ++k) {
    std::string name = archive->MemberName(k);
    if (name == kTextMember) hasText = !hasText;
    else if (name == kGridMember) hasGrid = !hasGrid;
  }
  if (members != 2 || !hasText || !hasGrid) {
    why = "データファイルのメンバーが wk1.tmp と wk2.tmp ではありません";
    return Outcome::Refused;
  }
  // The members are read in memory: nothing is written to disk, so any
  // number of readers can work side by side.
  std::string bytes;
  if (std::string e = archive->Read(kTextMember, bytes, kMaxTextMemberBytes); !e.empty()) {
    why = e;
    return Outcome::Failed;
  }
  std::string decodeError;
  std::optional<std::string> text = DecodeCp932(bytes, &decodeError);
  if (!text) {
    why = std::string(kTextMember) + ": " + decodeError;
    return Outcome::Failed;
  }
  TextMemberData data;
  TextResult tr = ParseTextMember(app, *text, data, why);
  if (tr == TextResult::Foreign) return Outcome::Refused;
  if (tr == TextResult::Damaged) {
    why = "wk1.tmp: " + why;
    return Outcome::Failed;
  }
  text.reset();
  bytes = std::string();
  // The grid member is decoded as it inflates, never held whole; a fault of
  // the archive (checked at the member's end) goes before one of the content.
  GridMemberDecoder decoder(archive->StatedSize(kGridMember));
  if (std::string e = archive->ReadPieces(kGridMember, kMaxGridMemberBytes,
                                          [&](std::string_view piece) { decoder.Feed(piece); });
      !e.empty()) {
    why = e;
    return Outcome::Failed;
  }
  CellStore grid;
  if (std::string e = decoder.Finish(grid); !e.empty()) {
    why = "wk2.tmp: " + e;
    return Outcome::Failed;
  }
  // Everything read: take it over.
  app.Doc.FileProperty = data.props;
  for (std::size_t i = 0; i < data.items.size(); ++i) app.Doc.ItemTable[i + 1] = std::move(data.items[i]);
  app.Doc.Cells = std::move(grid);
  itemCountRead = static_cast<int>(data.items.size());
  return Outcome::Ok;
}

// Steps after the grid holds the file's cells: column checks, headings,
// counts, record numbers and column display.
std::string FinishLoad(App& app, int itemCountRead, bool csv) {
  CellStore& g = app.Doc.Cells;
  app.Modified = false;
  const int c = g.Cols();
  int m;
  if (app.IsKembo() || app.IsSolk()) {
    m = app.IsKembo() ? 8 : 48;
    if (c != itemCountRead + 1)
      return "列数が項目数と合いません (" + std::to_string(c - 1) + "列 / " + std::to_string(itemCountRead) + "項目)";
  } else {
    if (c - 1 > app.NMaxItem) return "項目の列数が" + std::to_string(app.NMaxItem) + "を越えています";
    m = std::max(c - 1, 0);
  }
  if (csv) {
    for (int i = 1; i <= m && i < kItemStorage; ++i)
      app.Doc.ItemTable[static_cast<std::size_t>(i)].Name = Trim(g.Text(0, i));
  }
  if (m < app.NMaxItem) g.SetCols(app.NMaxItem + 1);
  SetHeadings(app);
  app.Doc.NEntItem = app.NMaxItem;

  // Every row after the heading is a record, blank or not: a data file
  // holds exactly the records it was saved with, and the CSV reader has
  // already left out an empty last line.
  app.Doc.NEntRec = std::max(g.Rows() - 1, 0);
  g.SetRows(app.Doc.NEntRec + 2);
  if (app.Doc.NEntRec < 1) {
    app.View.SetCurrent(1, 1);
    if (app.IsKembo()) g.SetText(1, 1, "00:00:00");
  }
  for (int r = 1; r <= app.Doc.NEntRec; ++r) g.SetText(r, 0, std::to_string(r));
  // The empty row after the last record carries no number.
  for (int r = app.Doc.NEntRec + 1; r < g.Rows(); ++r) g.SetText(r, 0, "");
  app.Doc.NHiddenItem = 0;
  for (int i = 0; i <= app.NMaxItem; ++i) {
    const ItemDef& d = app.Doc.ItemTable[static_cast<std::size_t>(i)];
    if (i >= 1) g.SetColAlign(i, AlignOf(d.Type));
    g.SetColWidth(i, d.Width);
    g.SetColHidden(i, d.Hidden);
    if (i >= 1 && d.Hidden) ++app.Doc.NHiddenItem;
  }
  g.SetRows(GridRowsFor(app.Doc.NEntRec, app.NMinRow, app.NMaxRec));
  app.View.SetCurrent(1, 1);
  return {};
}

// Lists in the status window every cell of the written part of the grid
// that a data file cannot hold, as the data check lists its errors, and
// returns how many there are.
int ListUnwritableCells(App& app, Ui& ui, int rows, int cols) {
  std::string lines;
  int count = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      std::string_view text = app.Doc.Cells.Text(r, c);
      if (FitsCp932(text)) continue;
      ++count;
      lines += (r == 0 ? "見出し " + std::to_string(c) + "列目" : CellPlace(app, r, c)) + ": 不適切文字 [";
      lines += text;
      lines += "]\r\n";
    }
  }
  if (count == 0) return 0;
  ShowStatusWindow(app, ui);
  StatusLogReplace(app, ui, lines + "\r\n\r\n<< " + std::to_string(count) + "個のエラーが見つかりました >>\r\n");
  return count;
}

}  // namespace

std::string SystemOfDataFile(const std::string& path) {
  std::string error;
  auto archive = ArchiveReader::Open(path, error);
  if (!archive) return {};
  // Only the first two lines are needed: the tag and the system name.
  std::string head;
  if (!archive->ReadPrefix(kTextMember, head, 256).empty()) return {};
  // Decode whole lines only: the prefix may end inside a character.
  const std::size_t first = head.find('\n');
  const std::size_t second = first == std::string::npos ? first : head.find('\n', first + 1);
  if (second == std::string::npos) return {};
  std::optional<std::string> text = DecodeCp932(std::string_view(head).substr(0, second));
  if (!text) return {};
  std::vector<std::string> lines = SplitLines(*text);
  if (lines.size() < 2 || Trim(lines[0]) != "TALO") return {};
  return Trim(lines[1]);
}

std::string CellPlace(const App& app, int record, int item) {
  const std::string& name = item >= 0 && item < static_cast<int>(app.Doc.ItemTable.size())
                                ? app.Doc.ItemTable[static_cast<std::size_t>(item)].Name
                                : std::string();
  return "第" + std::to_string(record) + "レコード / " + std::to_string(item) + ")" + name;
}

int ItemCountToWrite(const App& app) {
  if (!IsGeneralSystem(app) || app.Doc.NEntRec <= 0) return app.Doc.NEntItem;
  const int last = std::min(app.Doc.NEntItem, kItemStorage - 1);
  for (int i = last; i >= 1; --i) {
    if (!Trim(app.Doc.ItemTable[static_cast<std::size_t>(i)].Name).empty()) return i;
    for (int r = 1; r <= app.Doc.NEntRec; ++r)
      if (!TrimView(app.Doc.Cells.Text(r, i)).empty()) return i;
  }
  return app.Doc.NEntItem;
}

bool WriteDataFile(App& app, Ui& ui) {
  auto fail = [&](const std::string& detail) {
    ui.Message("データファイルを保存できません\r\n" + detail, kDataFileSaveErrorTitle, Icon::Warning);
    return false;
  };
  const std::string path = app.DataFilePath;
  if (Trim(path).empty()) return fail("ファイル名が指定されていません");
  if (IsReadOnlyFile(path)) return fail("読み取り専用のファイルです: " + path);

  // 1. Items to write.
  const int n = std::min(ItemCountToWrite(app), kItemStorage - 1);
  if (std::string where = CheckTextMember(app, n); !where.empty()) return fail(where);

  // 2.-3. The members, kept in memory.
  std::optional<std::string> textBytes = EncodeCp932(TextMember(app, n));
  if (!textBytes) return fail("ファイルプロパティまたは項目の定義に保存できない文字があります");
  const int cols = IsGeneralSystem(app) ? n + 1 : app.Doc.NEntItem + 1;
  GridMemberResult grid = EncodeGridMember(app.Doc.Cells, app.Doc.NEntRec + 1, cols);
  // 4. The grid shows all its rows and columns again.
  RestoreGrid(app);
  if (!grid.error.empty()) {
    std::string where = grid.badRow == 0 ? "見出し " + std::to_string(grid.badCol) + "列目"
                                         : CellPlace(app, grid.badRow, grid.badCol);
    // Every such cell at once, so that one look shows all there is to mend.
    const int count = ListUnwritableCells(app, ui, app.Doc.NEntRec + 1, cols);
    std::string detail = where + " に保存できない文字があります [" + grid.badChar + "]";
    if (count > 1) detail += "\r\nほか" + std::to_string(count - 1) + "個のセル (ステータスウィンドウに表示)";
    return fail(detail);
  }

  // 5. The container, written beside the data file under a temporary name of
  // this process and flushed before any rename.
  std::string archive;
  if (std::string e = BuildArchive({{kTextMember, *textBytes}, {kGridMember, grid.bytes}}, archive); !e.empty())
    return fail(e);
  grid.bytes = std::string();
  // 6. The previous version becomes ".bak", the container the data file.
  if (std::string e = ReplaceFileContents(path, archive, ReplaceLastThree(path, "tmp"), ReplaceLastThree(path, "bak"));
      !e.empty())
    return fail(e);
  return true;
}

namespace {

// The steps of a load, into app.Doc, which starts as a fresh document.
std::string ReadIntoFreshDocument(App& app, Ui& ui) {
  auto failed = [&](const std::string& why, bool cancelled) {
    app.LoadOk = false;
    if (cancelled) app.Cancelled = 1;
    return why.empty() ? std::string(kDataFileLoadError) : why;
  };

  const bool csv = app.DataFileKind != "crd";
  int itemCountRead = 0;
  bool csvFromCp932 = false;
  if (csv) {
    if (std::string e = LoadCsvIntoGrid(app.CsvFilePath, app.Doc.Cells, &csvFromCp932); !e.empty())
      return failed(e, true);
    app.DataFilePath = app.CsvFilePath;
    itemCountRead = app.Doc.NEntItem;
  } else {
    LoadPropertyFile(app, ui);
    if (app.Doc.FileProperty.SystemName.empty()) return failed(kTemplateUnreadable, false);
    if (AsciiLower(app.DataFilePath) == AsciiLower(app.ProgramFile("無題.crd"))) {
      app.Doc.Cells.ClearCells();
      app.Doc.Cells.SetRows(1);
      app.Doc.Cells.SetCols(app.Doc.NEntItem + 1);
      app.Doc.Cells.SetText(0, 0, "No.");
      for (int i = 1; i <= app.Doc.NEntItem; ++i)
        app.Doc.Cells.SetText(0, i, ItemHeading(i, app.Doc.ItemTable[static_cast<std::size_t>(i)].Name));
      itemCountRead = app.Doc.NEntItem;
    } else {
      std::string why;
      Outcome o = ReadContainer(app, itemCountRead, why);
      if (o != Outcome::Ok) return failed(why, o == Outcome::Failed);
    }
  }
  if (std::string e = FinishLoad(app, itemCountRead, csv); !e.empty()) return failed(e, true);
  // A UTF-8 CSV file may hold characters a data file cannot: they are
  // listed at once, all of them, to be mended before a save. A CP932 file
  // holds none, so its cells are not looked through again.
  if (csv && !csvFromCp932) ListUnwritableCells(app, ui, app.Doc.NEntRec + 1, std::min(app.Doc.Cells.Cols(), kItemStorage));
  return {};
}

}  // namespace

std::string ReadDataFileWithReason(App& app, Ui& ui) {
  app.LoadOk = true;
  // The file is read into a fresh document; the one held before comes back
  // whole when anything goes wrong, so a failed read leaves no half-read
  // item table or grid behind.
  // A CSV file takes the item definitions in use; a data file reloads
  // them from the template first.
  Document kept = std::move(app.Doc);
  app.Doc = Document{};
  app.Doc.FileProperty = kept.FileProperty;
  app.Doc.ItemTable = kept.ItemTable;
  app.Doc.NEntItem = kept.NEntItem;
  app.Doc.Cells.SetRows(1);
  app.Doc.Cells.SetCols(1);
  std::string why = ReadIntoFreshDocument(app, ui);
  if (!app.LoadOk) app.Doc = std::move(kept);
  return why;
}

void ReadDataFile(App& app, Ui& ui) { ReadDataFileWithReason(app, ui); }

}  // namespace talo
