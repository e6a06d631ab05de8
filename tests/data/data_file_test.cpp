/*
 * Tests reading and writing data files. A Fixture writes the template into a temporary program
 * folder and opens an untitled document from it. Tests fill the grid, save it with WriteDataFile
 * and read it back into a fresh App with ReadDataFileWithReason. A saved file is an archive:
 * member wk1.tmp holds the CP932 item-definition text, and wk2.tmp holds the grid text that starts
 * with "TALO-GRID 1". The helpers open that archive directly to check member names and bytes, or
 * to build damaged containers that the reader must refuse without changing the open document.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "data/DataFile.h"
#include "data/GridMember.h"
#include "platform/Archive.h"
#include "platform/Text.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

namespace talo {
namespace {

// Template in the general format: system lines, the user name and four comment lines, then the
// item count and one line per item. From the tests, the fourth field of an item line is its type,
// the fifth its missing value and the seventh its column width. The eighth is a count of that
// item's code or range entries that follow. The saved form adds a True/False hidden flag after the
// width.
constexpr const char* kTemplate =
    "TALO\nNORMAL\n作成者\nコメント\n補足1\n補足2\n補足3\n3\n"
    "1,\"身長\",\"cm\",2,\"\",\"\",800,3,\"\",\"\",\"\"\n"
    "2,\"性別\",\"\",3,\"9\",\"\",600,2,\"男\",\"女\"\n"
    "3,\"血液型\",\"\",4,\"\",\"\",700,2,\"A\",\"A型\",\"B\",\"B型\"\n";

// A program folder with the template, and an App opened on an untitled file
// as the data grid window would have it.
struct Fixture {
  // Serves as the program folder; data files are saved into it as well.
  TempDir dir;
  // Collects messages in ui.log, so tests can compare the exact warning text.
  FakeUi ui;
  // The document under test; each Save points its DataFilePath at the new name.
  App app;

  // Reads a data file path that was never written, so ReadDataFile lays out an untitled document
  // from the template alone; the first test shows this gives 512 item columns and 51 rows.
  explicit Fixture(const char* templ = kTemplate) {
    dir.WriteCp932("normal.ifp", templ);
    app.ProgramDir = dir.Path();
    app.Settings.PropFilePath = dir.File("normal.ifp");
    app.DataFilePath = dir.File("無題.crd");
    ReadDataFile(app, ui);
  }
  // Puts records into the grid as the editor does.
  void SetRecords(const std::vector<std::vector<std::string>>& records) {
    // Row count follows the loader's rule plus one heading row: under 50 records it is 50 record
    // rows, otherwise one empty row after the last. For example, 3 records give 51 rows and 60
    // records give 62.
    app.Doc.NEntRec = static_cast<int>(records.size());
    app.Doc.Cells.SetRows((app.Doc.NEntRec < 50 ? 50 : app.Doc.NEntRec + 1) + 1);
    for (int r = 1; r <= app.Doc.NEntRec; ++r) {
      // Column 0 carries the record number as text under the "No." heading.
      app.Doc.Cells.SetText(r, 0, std::to_string(r));
      const auto& rec = records[static_cast<std::size_t>(r) - 1];
      // Fields fill columns 1 onward; a shorter record leaves later columns of an existing row as
      // they were.
      for (std::size_t i = 0; i < rec.size(); ++i) app.Doc.Cells.SetText(r, static_cast<int>(i) + 1, rec[i]);
    }
  }
  // Retargets the open App, so later saves and the .bak name follow this file; messages land in
  // ui.log.
  bool Save(const std::string& name) {
    app.DataFilePath = dir.File(name);
    return WriteDataFile(app, ui);
  }
  // Reads a file into a fresh App on the same program folder.
  App Load(const std::string& name, std::string* why = nullptr) {
    // A separate App, so reading never touches the fixture's document; the reason text is copied
    // out only when the caller asks for it.
    App other;
    other.ProgramDir = dir.Path();
    other.Settings.PropFilePath = dir.File("normal.ifp");
    other.DataFilePath = dir.File(name);
    std::string reason = ReadDataFileWithReason(other, ui);
    if (why) *why = reason;
    return other;
  }
};

// Returns the member names in archive order, or a single "error: ..." entry when the archive does
// not open, so a failed comparison shows the reason.
std::vector<std::string> Members(const std::string& path) {
  std::string error;
  auto a = ArchiveReader::Open(path, error);
  std::vector<std::string> names;
  if (!a) return {"error: " + error};
  for (int k = 0; k < a->MemberCount(); ++k) names.push_back(a->MemberName(k));
  return names;
}

// Reads one member whole, capped at 1u << 30 bytes; an open or read error is recorded as a test
// failure.
std::string MemberBytes(const TempDir&, const std::string& archive, const std::string& member) {
  std::string error;
  auto a = ArchiveReader::Open(archive, error);
  EXPECT_TRUE(a) << error;
  std::string bytes;
  EXPECT_EQ(a->Read(member, bytes, 1u << 30), "");
  return bytes;
}

// An untitled document gets all 512 item columns although the template defines three. Defined
// items are headed "n)name" and the rest by their bare number. Alignment and width come from the
// item lines: item 1 is right-aligned, item 3 left-aligned, and item 2 is 600 wide as its template
// line says.
TEST(DataFile, UntitledFileShowsTheTemplateItemsInAllColumns) {
  Fixture f;
  ASSERT_TRUE(f.app.LoadOk);
  EXPECT_EQ(f.app.Doc.NEntItem, 512);
  EXPECT_EQ(f.app.Doc.NEntRec, 0);
  EXPECT_EQ(f.app.Doc.Cells.Cols(), 513);
  EXPECT_EQ(f.app.Doc.Cells.Rows(), 51);
  EXPECT_EQ(f.app.Doc.Cells.Text(0, 0), "No.");
  EXPECT_EQ(f.app.Doc.Cells.Text(0, 1), "1)身長");
  EXPECT_EQ(f.app.Doc.Cells.Text(0, 4), "4");
  EXPECT_EQ(f.app.Doc.Cells.Text(0, 512), "512");
  EXPECT_EQ(f.app.Doc.Cells.ColAlign(1), CellAlign::Right);
  EXPECT_EQ(f.app.Doc.Cells.ColAlign(3), CellAlign::Left);
  EXPECT_EQ(f.app.Doc.Cells.ColWidth(2), 600);
}

TEST(DataFile, TextMemberIsWrittenByteForByte) {
  Fixture f;
  // Hiding item 2 makes its saved line carry True in the hidden field.
  f.app.Doc.ItemTable[2].Hidden = true;
  f.SetRecords({{"170.5", "1", "A"}});
  ASSERT_TRUE(f.Save("a.crd")) << ::testing::PrintToString(f.ui.log);
  EXPECT_EQ(Members(f.dir.File("a.crd")), (std::vector<std::string>{"wk1.tmp", "wk2.tmp"}));
  // Expected wk1.tmp in UTF-8: an extra leading TALO line, CRLF line ends, numbers padded with a
  // space on each side and the hidden flag after the width. Only three items are written, because
  // ItemCountToWrite stops at the last named or filled item.
  const std::string expected =
      "TALO\r\nTALO\r\nNORMAL\r\n作成者\r\nコメント\r\n補足1\r\n補足2\r\n補足3\r\n 3 \r\n"
      " 1 ,\"身長\",\"cm\", 2 ,\"\",\"\", 800 ,False, 3 ,\"\",\"\",\"\"\r\n"
      " 2 ,\"性別\",\"\", 3 ,\"9\",\"\", 600 ,True, 2 ,\"男\",\"女\"\r\n"
      " 3 ,\"血液型\",\"\", 4 ,\"\",\"\", 700 ,False, 2 ,\"A\",\"A型\",\"B\",\"B型\"\r\n";
  // Compared after CP932 encoding, so the member must match the encoded text byte for byte.
  EXPECT_EQ(MemberBytes(f.dir, f.dir.File("a.crd"), "wk1.tmp"), *EncodeCp932(expected));
  // No work file is left anywhere: the members are built in memory.
  EXPECT_FALSE(f.dir.Exists("wk1.tmp"));
  EXPECT_FALSE(f.dir.Exists("wk2.tmp"));
  EXPECT_FALSE(f.dir.Exists("a.tmp"));
}

// Texts that would upset a naive comma, quote, line, tab or backslash format, plus an empty cell,
// half-width kana and code-page-specific symbols. Each text fills three columns of its own record.
TEST(DataFile, AwkwardCellsComeBackUnchanged) {
  Fixture f;
  const std::vector<std::string> awkward = {
      "a,b", "say \"hi\"", "line1\r\nline2", "lf\nonly", " lead", "trail ", "tab\there",
      "back\\slash", "ソ表能", "\\t literally", "", "ｶﾅ､｡", "①～￥"};
  std::vector<std::vector<std::string>> records;
  for (const auto& s : awkward) records.push_back({s, s, s});
  f.SetRecords(records);
  f.app.Doc.FileProperty.UserName = "山田";
  ASSERT_TRUE(f.Save("a.crd"));
  // The grid shows its rows and columns again after the save.
  EXPECT_EQ(f.app.Doc.Cells.Cols(), 513);
  EXPECT_EQ(f.app.Doc.Cells.Rows(), 51);

  App back = f.Load("a.crd");
  ASSERT_TRUE(back.LoadOk);
  EXPECT_EQ(back.Doc.NEntRec, static_cast<int>(awkward.size()));
  EXPECT_EQ(back.Doc.FileProperty.UserName, "山田");
  for (std::size_t r = 0; r < awkward.size(); ++r)
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(back.Doc.Cells.Text(static_cast<int>(r) + 1, i), awkward[r]) << "record " << r + 1;
  EXPECT_EQ(back.Doc.Cells.Text(5, 0), "5");
  EXPECT_EQ(back.Doc.Cells.Text(0, 3), "3)血液型");
  // A document that has just been read is not marked modified.
  EXPECT_FALSE(back.Modified);
}

// The number of items written is the later of the last named item and the last item holding data,
// or all 512 when there are no records. Each case is saved and read back, and the reader still
// shows 513 columns whatever count was written.
TEST(DataFile, ItemCountRule) {
  struct Case {
    const char* what;
    std::vector<std::string> names;  // names of items 1..3 (template)
    int dataItem;                    // item holding the only data, 0 for no records
    int expected;
  } cases[] = {
      {"three named items, data in item 2", {"身長", "性別", "血液型"}, 2, 3},
      {"no named item, data in item 7", {"", "", ""}, 7, 7},
      {"no names, data in item 1", {"", "", ""}, 1, 1},
      {"name beyond the data", {"", "", "血液型"}, 1, 3},
      {"no records", {"身長", "", ""}, 0, 512},
  };
  for (const Case& c : cases) {
    Fixture f;
    for (int i = 1; i <= 3; ++i) f.app.Doc.ItemTable[static_cast<std::size_t>(i)].Name = c.names[static_cast<std::size_t>(i) - 1];
    if (c.dataItem > 0) {
      // A record whose only filled field is in column dataItem, followed by a record with a single
      // space in column 1, so two records are written.
      std::vector<std::string> rec(static_cast<std::size_t>(c.dataItem));
      rec.back() = "1";
      f.SetRecords({rec, {" "}});
    }
    EXPECT_EQ(ItemCountToWrite(f.app), c.expected) << c.what;
    ASSERT_TRUE(f.Save("n.crd")) << c.what;
    std::string grid = MemberBytes(f.dir, f.dir.File("n.crd"), "wk2.tmp");
    // Rows in the header include the heading: two records give 3, none gives 1. Columns are the
    // written item count plus the number column.
    int rows = c.dataItem > 0 ? 3 : 1;
    // "TALO-GRID 1\r\n" is 13 bytes, so searching from 13 finds the end of the counts line and the
    // substring is the first two lines.
    EXPECT_EQ(grid.substr(0, grid.find("\r\n", 13)),
              "TALO-GRID 1\r\n" + std::to_string(rows) + " " + std::to_string(c.expected + 1))
        << c.what;
    App back = f.Load("n.crd");
    ASSERT_TRUE(back.LoadOk) << c.what;
    EXPECT_EQ(back.Doc.Cells.Cols(), 513) << c.what;
  }
  // Headings "1" to "7" for the unnamed items.
  Fixture f;
  // With no names at all, only the data in item 7 sets the written count.
  for (int i = 1; i <= 3; ++i) f.app.Doc.ItemTable[static_cast<std::size_t>(i)].Name.clear();
  f.SetRecords({{"", "", "", "", "", "", "x"}});
  ASSERT_TRUE(f.Save("h.crd"));
  App back = f.Load("h.crd");
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(back.Doc.Cells.Text(0, i), std::to_string(i));
  EXPECT_EQ(back.Doc.Cells.Text(1, 7), "x");
  // Items past the template's are written as the text items they are,
  // with their three range entries.
  const std::string text = *DecodeCp932(MemberBytes(f.dir, f.dir.File("h.crd"), "wk1.tmp"));
  // Item 7 lies past the template, so it is written with default fields: type 1, width 800, not
  // hidden and three empty range entries.
  EXPECT_NE(text.find("\r\n 7 ,\"\",\"\", 1 ,\"\",\"\", 800 ,False, 3 ,\"\",\"\",\"\"\r\n"), std::string::npos) << text;
}

// Each save after the first keeps the file it replaces as .bak. After three saves the backup holds
// the second version, and no .tmp work file remains.
TEST(DataFile, SecondSaveKeepsThePreviousVersionAsBak) {
  Fixture f;
  f.SetRecords({{"1"}});
  ASSERT_TRUE(f.Save("a.crd"));
  EXPECT_FALSE(f.dir.Exists("a.bak"));
  f.SetRecords({{"2"}});
  ASSERT_TRUE(f.Save("a.crd"));
  f.SetRecords({{"3"}});
  ASSERT_TRUE(f.Save("a.crd"));
  EXPECT_EQ(f.Load("a.crd").Doc.Cells.Text(1, 1), "3");
  EXPECT_EQ(f.Load("a.bak").Doc.Cells.Text(1, 1), "2");
  EXPECT_FALSE(f.dir.Exists("a.tmp"));
}

// A loaded grid shows at least 50 record rows and always one empty row after
// the last record.
TEST(DataFile, LoadedGridKeepsOneEmptyRowAfterTheLastRecord) {
  // Record count against expected rows: 1 and 49 records stay at the 50-row minimum plus the
  // heading; 50 records need a 51st empty row, giving 52.
  const std::pair<int, int> cases[] = {{1, 51}, {49, 51}, {50, 52}, {51, 53}};
  for (auto [records, rows] : cases) {
    Fixture f;
    f.SetRecords(std::vector<std::vector<std::string>>(static_cast<std::size_t>(records), {"1"}));
    ASSERT_TRUE(f.Save("a.crd"));
    App back = f.Load("a.crd");
    ASSERT_TRUE(back.LoadOk);
    EXPECT_EQ(back.Doc.NEntRec, records);
    EXPECT_EQ(back.Doc.Cells.Rows(), rows) << records << " records";
  }
}

// Occupational-health data is private: a data file readable by its owner
// only stays so after a save, and so does its backup.
TEST(DataFile, APrivateDataFileStaysPrivateAfterASave) {
  Fixture f;
  f.SetRecords({{"1"}});
  ASSERT_TRUE(f.Save("a.crd"));
  // Permissions are narrowed only after the first save; the second save must carry 0600 to both
  // the new file and the backup.
  ASSERT_EQ(::chmod(f.dir.File("a.crd").c_str(), 0600), 0);
  f.SetRecords({{"2"}});
  ASSERT_TRUE(f.Save("a.crd"));
  for (const char* name : {"a.crd", "a.bak"}) {
    struct stat st {};
    ASSERT_EQ(::stat(f.dir.File(name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
  }
  EXPECT_EQ(f.Load("a.crd").Doc.Cells.Text(1, 1), "2");
}

// A data file holds exactly the records it was saved with: blank records at
// the end survive any number of open and save cycles.
TEST(DataFile, BlankRecordsAreNeverDropped) {
  Fixture f;
  // The last three of five records are blank or hold a single space. Reading must keep NEntRec at
  // 5 and number row 5 while row 6 stays empty.
  f.SetRecords({{"1"}, {"2"}, {" "}, {""}, {""}});
  ASSERT_TRUE(f.Save("a.crd"));
  for (int cycle = 0; cycle < 3; ++cycle) {
    App back = f.Load("a.crd");
    ASSERT_TRUE(back.LoadOk);
    EXPECT_EQ(back.Doc.NEntRec, 5) << "cycle " << cycle;
    EXPECT_EQ(back.Doc.Cells.Rows(), 51);
    EXPECT_EQ(back.Doc.Cells.Text(5, 0), "5");
    EXPECT_EQ(back.Doc.Cells.Text(6, 0), "");
    // Each cycle writes the copy just read back over the same file, so any dropped record would
    // show in the next cycle.
    back.DataFilePath = f.dir.File("a.crd");
    ASSERT_TRUE(WriteDataFile(back, f.ui));
  }
}

// Reading and saving write nothing into the program folder: it may be
// read-only, shared by several program instances, or hold planted links.
TEST(DataFile, TheProgramFolderIsNeverWritten) {
  Fixture f;
  f.SetRecords({{"170", "1", "A"}});
  // The data file goes into a subfolder, so the program folder itself holds only the template and
  // the planted entries.
  std::filesystem::create_directory(f.dir.File("data"));
  f.dir.WriteBytes("victim", "keep");
  // No work file can be made under these names.
  std::filesystem::create_directory(f.dir.File("wk1.tmp"));
  std::filesystem::create_symlink(f.dir.File("victim"), f.dir.File("wk2.tmp"));
  // A directory and a link to victim hold the work-file names in the program folder, yet both
  // saves must succeed; the second also makes a backup inside the data folder.
  ASSERT_TRUE(f.Save("data/a.crd")) << ::testing::PrintToString(f.ui.log);
  ASSERT_TRUE(f.Save("data/a.crd")) << ::testing::PrintToString(f.ui.log);
  App back = f.Load("data/a.crd");
  ASSERT_TRUE(back.LoadOk);
  EXPECT_EQ(back.Doc.Cells.Text(1, 1), "170");
  EXPECT_EQ(f.dir.ReadBytes("victim"), "keep");
  std::vector<std::string> data;
  for (const auto& e : std::filesystem::directory_iterator(f.dir.File("data"))) data.push_back(e.path().filename().string());
  std::sort(data.begin(), data.end());
  // Only the data file and its backup are left in the data folder afterwards.
  EXPECT_EQ(data, (std::vector<std::string>{"a.bak", "a.crd"}));
}

TEST(DataFile, HiddenColumnsAndWidthsAreApplied) {
  Fixture f;
  f.app.Doc.ItemTable[3].Hidden = true;
  f.app.Doc.ItemTable[1].Width = 1234;
  f.app.Doc.ItemTable[2].Width = 40000;  // wider than a column can be: kept at the limit, not refused
  f.SetRecords({{"1"}});
  ASSERT_TRUE(f.Save("a.crd"));
  App back = f.Load("a.crd");
  ASSERT_TRUE(back.LoadOk);
  EXPECT_EQ(back.Doc.ItemTable[2].Width, 32767);
  EXPECT_TRUE(back.Doc.Cells.ColHidden(3));
  EXPECT_EQ(back.Doc.NHiddenItem, 1);
  EXPECT_EQ(back.Doc.Cells.ColWidth(1), 1234);
  // The template's missing value "9" for item 2 survives the round trip.
  EXPECT_EQ(back.Doc.ItemTable[2].Missing, "9");
}

// A character CP932 cannot hold stops the save before any file is touched. The warning names the
// record and item heading and shows only the offending character. The status window lists the
// whole cell text and an error count.
TEST(DataFile, TextOutsideTheCodePageIsRefusedNamingItsPlace) {
  Fixture f;
  f.SetRecords({{"1"}, {"2", "", ""}});
  ASSERT_TRUE(f.Save("a.crd"));  // a good previous version
  f.app.Doc.Cells.SetText(2, 3, "x😀");
  // Snapshot of the good file, to show that the refused saves leave it unchanged.
  const std::string before = f.dir.ReadBytes("a.crd");
  EXPECT_FALSE(f.Save("a.crd"));
  ASSERT_EQ(f.ui.log.size(), 1u);
  EXPECT_EQ(f.ui.log[0],
            "Message[Warning] ファイル保存エラー: データファイルを保存できません\r\n"
            "第2レコード / 3)血液型 に保存できない文字があります [😀]");
  EXPECT_EQ(f.dir.ReadBytes("a.crd"), before);
  EXPECT_FALSE(f.dir.Exists("a.bak"));
  EXPECT_TRUE(f.app.StatusWinShown);
  EXPECT_EQ(f.app.StatusLog, "第2レコード / 3)血液型: 不適切文字 [x😀]\r\n\r\n\r\n<< 1個のエラーが見つかりました >>\r\n");

  // Every such cell is listed at the first attempt, not one per save.
  f.ui.log.clear();
  // Three bad cells at once. The dialog names the first in grid order, heading row first, and
  // points to the status window for the others; the status log lists all three.
  f.app.Doc.Cells.SetText(1, 1, "é");
  f.app.Doc.Cells.SetText(0, 2, "性別😀");
  EXPECT_FALSE(f.Save("a.crd"));
  EXPECT_EQ(f.ui.log.at(0),
            "Message[Warning] ファイル保存エラー: データファイルを保存できません\r\n"
            "見出し 2列目 に保存できない文字があります [😀]\r\nほか2個のセル (ステータスウィンドウに表示)");
  EXPECT_EQ(f.app.StatusLog,
            "見出し 2列目: 不適切文字 [性別😀]\r\n"
            "第1レコード / 1)身長: 不適切文字 [é]\r\n"
            "第2レコード / 3)血液型: 不適切文字 [x😀]\r\n\r\n\r\n<< 3個のエラーが見つかりました >>\r\n");
  // Restores both cells so that each following check meets exactly one fault.
  f.app.Doc.Cells.SetText(1, 1, "1");
  f.app.Doc.Cells.SetText(0, 2, "2)性別");

  f.ui.log.clear();
  f.app.Doc.Cells.SetText(2, 3, "");
  // A bad code label is reported by item definition rather than by cell.
  f.app.Doc.ItemTable[2].Code(1).CodeLabel = "😀";
  EXPECT_FALSE(f.Save("a.crd"));
  EXPECT_EQ(f.ui.log.at(0),
            "Message[Warning] ファイル保存エラー: データファイルを保存できません\r\n"
            "項目 2)性別 の定義に保存できない文字があります [😀]");

  // A line break in a comment would cut the line of the text member.
  f.ui.log.clear();
  f.app.Doc.ItemTable[2].Code(1).CodeLabel = "男";
  // A CRLF inside a file comment is refused and shown as the bracketed word for line break.
  f.app.Doc.FileProperty.FileComment[0] = "一行目\r\n二行目";
  EXPECT_FALSE(f.Save("a.crd"));
  EXPECT_EQ(f.ui.log.at(0),
            "Message[Warning] ファイル保存エラー: データファイルを保存できません\r\n"
            "ファイルプロパティのコメントに保存できない文字があります [改行]");
  EXPECT_EQ(f.dir.ReadBytes("a.crd"), before);
}

// Neither a read-only target nor a missing target folder leaves a backup, a work file or a changed
// old file.
TEST(DataFile, FailedWritesLeaveTheOldFileUntouched) {
  Fixture f;
  f.SetRecords({{"1"}});
  ASSERT_TRUE(f.Save("a.crd"));
  const std::string before = f.dir.ReadBytes("a.crd");
  f.SetRecords({{"2"}});

  // A read-only target.
  ASSERT_EQ(::chmod(f.dir.File("a.crd").c_str(), 0444), 0);
  EXPECT_FALSE(f.Save("a.crd"));
  // rfind(..., 0) == 0 checks that the first message starts with the warning followed by the
  // read-only reason.
  EXPECT_EQ(f.ui.log.at(0).rfind("Message[Warning] ファイル保存エラー: データファイルを保存できません\r\n読み取り専用", 0), 0u);
  ::chmod(f.dir.File("a.crd").c_str(), 0644);

  // A target folder that does not exist.
  f.ui.log.clear();
  // A missing folder yields exactly one message.
  EXPECT_FALSE(f.Save("nowhere/a.crd"));
  EXPECT_EQ(f.ui.log.size(), 1u);

  EXPECT_EQ(f.dir.ReadBytes("a.crd"), before);
  EXPECT_FALSE(f.dir.Exists("a.bak"));
  EXPECT_FALSE(f.dir.Exists("a.tmp"));
}

// Writes a container with the given members (name, content bytes).
void WriteContainer(const TempDir& dir, const std::string& name,
                    const std::vector<std::pair<std::string, std::string>>& members) {
  // Builds the archive in memory with BuildArchive, which must report no error, then writes it
  // under the given name. The members are stored as given, so tests can plant duplicate, renamed
  // or path-like names.
  std::vector<ArchiveMember> list;
  for (const auto& [member, bytes] : members) list.push_back({member, bytes});
  std::string archive;
  ASSERT_EQ(BuildArchive(list, archive), "");
  dir.WriteBytes(name, archive);
}

// Every file here is a damaged version of good.crd, and each must fail to load with a non-empty
// reason. Cancelled must be 0 for the containers whose member set, member path or system line is
// wrong, and 1 for all other cases.
TEST(DataFile, BadInputIsRefusedWithoutChangingAnything) {
  Fixture f;
  f.SetRecords({{"170", "1", "A"}});
  ASSERT_TRUE(f.Save("good.crd"));
  const std::string good = f.dir.ReadBytes("good.crd");
  const std::string text = MemberBytes(f.dir, f.dir.File("good.crd"), "wk1.tmp");
  // The text member stays in raw CP932 bytes, while the grid is decoded to UTF-8 so replaceFirst
  // can edit it and enc can encode it again.
  const std::string grid = *DecodeCp932(MemberBytes(f.dir, f.dir.File("good.crd"), "wk2.tmp"));
  auto replaceFirst = [](std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
  };

  auto enc = [](const std::string& utf8) { return *EncodeCp932(utf8); };
  f.dir.WriteBytes("notzip.crd", "TALO\r\nTALO\r\n");
  f.dir.WriteBytes("truncated.crd", good.substr(0, good.size() / 2));
  f.dir.WriteBytes("empty.crd", "");
  WriteContainer(f.dir, "one.crd", {{"wk1.tmp", text}});
  WriteContainer(f.dir, "three.crd", {{"wk1.tmp", text}, {"wk2.tmp", enc(grid)}, {"x.txt", "x"}});
  WriteContainer(f.dir, "renamed.crd", {{"wk1.tmp", text}, {"wk3.tmp", enc(grid)}});
  WriteContainer(f.dir, "twice.crd", {{"wk1.tmp", text}, {"wk1.tmp", enc(grid)}});
  WriteContainer(f.dir, "escape.crd", {{"../wk1.tmp", text}, {"wk2.tmp", enc(grid)}});
  WriteContainer(f.dir, "nottalo.crd", {{"wk1.tmp", replaceFirst(text, "TALO", "TAL0")}, {"wk2.tmp", enc(grid)}});
  WriteContainer(f.dir, "kembo.crd", {{"wk1.tmp", replaceFirst(text, "TALO\r\nTALO", "TALO\r\nKEMBO")}, {"wk2.tmp", enc(grid)}});
  WriteContainer(f.dir, "badcp932.crd", {{"wk1.tmp", replaceFirst(text, "NORMAL", "\x85\x40")}, {"wk2.tmp", enc(grid)}});
  // Type 12 on item 1's line must be refused.
  WriteContainer(f.dir, "badtype.crd", {{"wk1.tmp", replaceFirst(text, ", 2 ,", ", 12 ,")}, {"wk2.tmp", enc(grid)}});
  // The count says four items while only three item lines follow.
  WriteContainer(f.dir, "shortitems.crd", {{"wk1.tmp", replaceFirst(text, " 3 \r\n", " 4 \r\n")}, {"wk2.tmp", enc(grid)}});
  // The grid header "2 4" is the heading plus one record by the number column plus three items;
  // changing either count breaks the match with the rows that follow.
  WriteContainer(f.dir, "rows.crd", {{"wk1.tmp", text}, {"wk2.tmp", enc(replaceFirst(grid, "2 4", "3 4"))}});
  WriteContainer(f.dir, "cols.crd", {{"wk1.tmp", text}, {"wk2.tmp", enc(replaceFirst(grid, "2 4", "2 5"))}});
  // A row count of two billion must be refused from the header alone.
  WriteContainer(f.dir, "huge.crd", {{"wk1.tmp", text}, {"wk2.tmp", enc(replaceFirst(grid, "2 4", "2000000000 4"))}});
  // Not a TALO-GRID header.
  WriteContainer(f.dir, "header.crd", {{"wk1.tmp", text}, {"wk2.tmp", "GRID\r\n"}});
  // Cut off before the END line.
  WriteContainer(f.dir, "noend.crd", {{"wk1.tmp", text}, {"wk2.tmp", enc(grid.substr(0, grid.size() - 5))}});
  // A backslash followed by x, which is not among the escapes the grid encoder writes.
  WriteContainer(f.dir, "escapes.crd", {{"wk1.tmp", text}, {"wk2.tmp", enc(replaceFirst(grid, "170", "17\\x"))}});
  // The same byte pair as in badcp932.crd, this time placed in the encoded grid bytes.
  WriteContainer(f.dir, "gridcp932.crd", {{"wk1.tmp", text}, {"wk2.tmp", replaceFirst(enc(grid), "170", "\x85\x40")}});
  // The header claims 514 columns, and the heading row and the record are each padded with 510
  // tabs to match: one column more than the 513 that 512 items allow.
  std::string wide = replaceFirst(grid, "2 4", "2 514");
  wide = replaceFirst(wide, "3)血液型", "3)血液型" + std::string(510, '\t'));
  wide = replaceFirst(wide, "\tA\r\n", "\tA" + std::string(510, '\t') + "\r\n");
  WriteContainer(f.dir, "wide.crd", {{"wk1.tmp", text}, {"wk2.tmp", enc(wide)}});

  struct Case {
    const char* file;
    int cancelled;
  } cases[] = {
      {"missing.crd", 1}, {"notzip.crd", 1},   {"truncated.crd", 1}, {"empty.crd", 1},
      {"one.crd", 0},     {"three.crd", 0},    {"renamed.crd", 0},   {"twice.crd", 0},
      {"escape.crd", 0},  {"nottalo.crd", 0},  {"kembo.crd", 0},     {"badcp932.crd", 1},
      {"badtype.crd", 1}, {"shortitems.crd", 1}, {"rows.crd", 1},    {"cols.crd", 1},
      {"huge.crd", 1},    {"header.crd", 1},   {"noend.crd", 1},     {"escapes.crd", 1},
      {"gridcp932.crd", 1}, {"wide.crd", 1},
  };
  for (const Case& c : cases) {
    std::string why;
    App back = f.Load(c.file, &why);
    EXPECT_FALSE(back.LoadOk) << c.file;
    // The reason is printed with a mismatch, so a failure shows which check refused the file.
    EXPECT_EQ(back.Cancelled, c.cancelled) << c.file << ": " << why;
    EXPECT_FALSE(why.empty()) << c.file;
  }
  // A failed read leaves the document that was open exactly as it was.
  const Document before = f.app.Doc;
  for (const Case& c : cases) {
    f.app.DataFilePath = f.dir.File(c.file);
    EXPECT_FALSE(ReadDataFileWithReason(f.app, f.ui).empty()) << c.file;
    EXPECT_TRUE(f.app.Doc.SameAs(before)) << c.file;
  }
  // The member named "../wk1.tmp" created nothing outside the folder.
  EXPECT_FALSE(f.dir.Exists("../wk1.tmp"));
  EXPECT_EQ(f.dir.ReadBytes("good.crd"), good);
  EXPECT_TRUE(f.Load("good.crd").LoadOk);
}

// Counts and sizes are checked against what a data set can hold before
// anything is allocated for them.
TEST(DataFile, SizesBeyondADataSetAreRefused) {
  // The limits are 9,999 records, so 10,000 grid rows with the heading. A grid claiming more rows,
  // a 10,000-record grid and a text member padded past 9 MiB (9 << 20) must all be refused.
  Fixture f;
  f.SetRecords({{"170", "1", "A"}});
  ASSERT_TRUE(f.Save("good.crd"));
  const std::string text = MemberBytes(f.dir, f.dir.File("good.crd"), "wk1.tmp");
  const std::string grid = MemberBytes(f.dir, f.dir.File("good.crd"), "wk2.tmp");

  // 1,000,001 rows made of empty lines: far over the limit yet cheap to build.
  std::string manyRows = "TALO-GRID 1\r\n1000001 1\r\nNo.\r\n";
  for (int r = 0; r < 1000000; ++r) manyRows += "\r\n";
  manyRows += "END\r\n";
  WriteContainer(f.dir, "rows.crd", {{"wk1.tmp", text}, {"wk2.tmp", manyRows}});
  // One record more than a data set holds: 10,000 records after the heading.
  auto gridOfRecords = [](int records) {
    // records + 1 rows counting the heading, and two columns: the number and item 1.
    std::string g = "TALO-GRID 1\r\n" + std::to_string(records + 1) + " 2\r\nNo.\t1)身長\r\n";
    for (int r = 1; r <= records; ++r) g += std::to_string(r) + "\t170\r\n";
    return g + "END\r\n";
  };
  WriteContainer(f.dir, "10000.crd", {{"wk1.tmp", text}, {"wk2.tmp", gridOfRecords(10000)}});
  // A text member far larger than 512 items need, blanks after its last line.
  WriteContainer(f.dir, "text.crd", {{"wk1.tmp", text + std::string(9 << 20, ' ')}, {"wk2.tmp", grid}});
  for (const char* name : {"rows.crd", "10000.crd", "text.crd"}) {
    std::string why;
    App back = f.Load(name, &why);
    EXPECT_FALSE(back.LoadOk) << name;
    EXPECT_NE(why, "") << name;
  }
  // The largest valid grid still loads.
  std::string full = "TALO-GRID 1\r\n10000 1\r\nNo.\r\n";
  // The heading plus 9,999 empty records in one column, the largest grid accepted.
  for (int r = 1; r < 10000; ++r) full += "\r\n";
  full += "END\r\n";
  WriteContainer(f.dir, "full.crd", {{"wk1.tmp", text}, {"wk2.tmp", full}});
  App back = f.Load("full.crd");
  EXPECT_TRUE(back.LoadOk);
  EXPECT_EQ(back.Doc.NEntRec, 9999);

  // 9,999 records: no row follows the last one, and a save writes exactly
  // those records, read back as they were.
  WriteContainer(f.dir, "9999.crd", {{"wk1.tmp", text}, {"wk2.tmp", gridOfRecords(9999)}});
  back = f.Load("9999.crd");
  ASSERT_TRUE(back.LoadOk);
  EXPECT_EQ(back.Doc.NEntRec, 9999);
  // At the record limit no empty row follows, so the grid has 10,000 rows rather than 10,001.
  EXPECT_EQ(back.Doc.Cells.Rows(), 10000);
  back.DataFilePath = f.dir.File("9999.crd");
  ASSERT_TRUE(WriteDataFile(back, f.ui));
  EXPECT_EQ(back.Doc.Cells.Rows(), 10000) << "the grid is laid out again without a row 10,000";
  // The written header gives 10000 rows and 4 columns: the heading plus 9,999 records, and the
  // number column plus the three items named in the text member.
  EXPECT_EQ(MemberBytes(f.dir, f.dir.File("9999.crd"), "wk2.tmp").substr(0, 22), "TALO-GRID 1\r\n10000 4\r\n");
  App again = f.Load("9999.crd");
  EXPECT_EQ(again.Doc.NEntRec, 9999);
  EXPECT_EQ(again.Doc.Cells.Text(9999, 1), "170");
}

// Read refuses a member larger than its limit and leaves the output empty even when it held text
// before; a limit equal to the size passes. ReadPrefix returns just the requested head.
TEST(DataFile, OversizedMemberIsRefused) {
  TempDir dir;
  WriteContainer(dir, "big.zip", {{"m", std::string(4096, 'x')}});
  std::string error;
  auto a = ArchiveReader::Open(dir.File("big.zip"), error);
  ASSERT_TRUE(a);
  std::string out = "old";
  EXPECT_NE(a->Read("m", out, 1000), "");
  EXPECT_EQ(out, "");
  EXPECT_EQ(a->Read("m", out, 4096), "");
  EXPECT_EQ(out, std::string(4096, 'x'));
  // Only the head of a member, whatever its size.
  EXPECT_EQ(a->ReadPrefix("m", out, 10), "");
  EXPECT_EQ(out, std::string(10, 'x'));
}

// With the KEMBO template, an untitled document has 9 columns and a first row starting at 00:00:00
// while NEntRec stays 0. A file saved that way reads back with the same start, but is refused when
// the program runs with the general template.
TEST(DataFile, KemboFileChecksColumnsAndStartsAtZeroTime) {
  TempDir dir;
  dir.CopyFromProgramDir("kembo.ifp");
  dir.CopyFromProgramDir("KemboACTbl1.csv");
  FakeUi ui;
  App app;
  app.ProgramDir = dir.Path();
  app.DataFilePath = dir.File("無題.crd");
  ReadDataFile(app, ui);
  ASSERT_TRUE(app.LoadOk) << ::testing::PrintToString(ui.log);
  ASSERT_EQ(app.Doc.FileProperty.SystemName, "KEMBO");
  EXPECT_EQ(app.Doc.Cells.Cols(), 9);
  EXPECT_EQ(app.Doc.Cells.Text(1, 1), "00:00:00");
  EXPECT_EQ(app.Doc.NEntRec, 0);

  app.DataFilePath = dir.File("k.crd");
  ASSERT_TRUE(WriteDataFile(app, ui));
  App back;
  back.ProgramDir = dir.Path();
  back.DataFilePath = dir.File("k.crd");
  ReadDataFile(back, ui);
  EXPECT_TRUE(back.LoadOk);
  EXPECT_EQ(back.Doc.Cells.Text(1, 1), "00:00:00");

  // The same file while the program runs as the general system.
  dir.WriteCp932("normal.ifp", kTemplate);
  App talo;
  talo.ProgramDir = dir.Path();
  talo.Settings.PropFilePath = dir.File("normal.ifp");
  talo.DataFilePath = dir.File("k.crd");
  ReadDataFile(talo, ui);
  EXPECT_FALSE(talo.LoadOk);
}

// The system line alone does not make a file of that system: its item table
// must fit the system's fixed layout.
TEST(DataFile, AFileWhoseItemsDoNotFitItsSystemIsRefused) {
  // A general file relabelled as KEMBO has three items against KEMBO's eight, and the reason
  // states both counts.
  Fixture f;
  f.SetRecords({{"170", "1", "A"}});
  ASSERT_TRUE(f.Save("talo.crd"));
  std::string text = MemberBytes(f.dir, f.dir.File("talo.crd"), "wk1.tmp");
  // 10 is the length of "TALO\r\nTALO".
  text.replace(text.find("TALO\r\nTALO"), 10, "TALO\r\nKEMBO");
  WriteContainer(f.dir, "relabelled.crd", {{"wk1.tmp", text}, {"wk2.tmp", MemberBytes(f.dir, f.dir.File("talo.crd"), "wk2.tmp")}});
  f.dir.CopyFromProgramDir("kembo.ifp");
  f.dir.CopyFromProgramDir("KemboACTbl1.csv");
  App kembo;
  kembo.ProgramDir = f.dir.Path();
  kembo.Settings.PropFilePath = f.dir.File("kembo.ifp");
  kembo.DataFilePath = f.dir.File("relabelled.crd");
  std::string why = ReadDataFileWithReason(kembo, f.ui);
  EXPECT_FALSE(kembo.LoadOk);
  EXPECT_EQ(why, "KEMBOのデータファイルではありません (項目数 3 / 8)");
}

// Messages about a damaged text member name the line where the count or the
// item record stands (line 9 holds the count, line 10 item 1).
TEST(DataFile, DamagedTextMembersNameTheirLine) {
  // Each case damages one line of the text member and stores it with the good grid.
  Fixture f;
  f.SetRecords({{"170", "1", "A"}});
  ASSERT_TRUE(f.Save("good.crd"));
  const std::string text = MemberBytes(f.dir, f.dir.File("good.crd"), "wk1.tmp");
  const std::string grid = MemberBytes(f.dir, f.dir.File("good.crd"), "wk2.tmp");
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = text;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const std::pair<std::string, std::string> cases[] = {
      {replaced("\r\n 3 \r\n", "\r\n x \r\n"), "wk1.tmp: 9行目: 項目数が不正です"},
      {replaced(", 3 ,\"", ", 9 ,\""), "wk1.tmp: 11行目: 第2項目の型が不正です"},
      {replaced(", 700 ,False", ", 700 ,Maybe"), "wk1.tmp: 12行目: 第3項目の非表示の指定が不正です"},
  };
  // The reason must match exactly: the member name, the line number and the fault.
  for (const auto& [member, message] : cases) {
    WriteContainer(f.dir, "bad.crd", {{"wk1.tmp", member}, {"wk2.tmp", grid}});
    std::string why;
    f.Load("bad.crd", &why);
    EXPECT_EQ(why, message);
  }
}

// Encoding escapes tab, backslash, CR and LF inside cells, separates cells with tabs and rows with
// CRLF, and writes the row and column counts after the TALO-GRID 1 line and END last. Non-ASCII
// text is written as CP932 bytes, and decoding gives every cell back.
TEST(GridMember, CountsAndEscapesAreExact) {
  CellStore g;
  g.SetCols(3);
  g.SetRows(2);
  g.SetText(0, 0, "No.");
  g.SetText(1, 1, "a\tb\\c\r\nd");
  g.SetText(1, 2, "体");
  GridMemberResult r = EncodeGridMember(g, 2, 3);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.bytes, "TALO-GRID 1\r\n2 3\r\nNo.\t\t\r\n\ta\\tb\\\\c\\r\\nd\t\x91\xcc\r\nEND\r\n");
  CellStore back;
  ASSERT_EQ(DecodeGridMember(r.bytes, back), "");
  EXPECT_EQ(back.Rows(), 2);
  EXPECT_EQ(back.Cols(), 3);
  EXPECT_EQ(back.Text(1, 1), "a\tb\\c\r\nd");
  EXPECT_EQ(back.Text(1, 2), "体");
}

}  // namespace
}  // namespace talo
