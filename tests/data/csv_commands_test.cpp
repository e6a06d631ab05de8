/*
 * Drives the CSV import and export commands end to end through a fake UI that holds queued file
 * choices and answers and logs what it shows. Each test sets up a data set, queues a path for the
 * open or save dialog, runs CsvFileLoad or CsvFileSave, and then checks the last logged message,
 * the app's path and kind fields, the grid and the files on disk. WindowUi backs the data window
 * hooks with a real DataWindow. That way, an import's load and the close check before a later
 * import run for real. Answers are queued before the call that asks for them.
 */
#include "data/CsvCommands.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "editor/DataWindow.h"
#include "editor/EditorFixture.h"
#include "platform/Text.h"
#include "support/TempDir.h"

namespace talo {
namespace {

// A FakeUi that also plays the data grid window, loading for real.
class WindowUi : public FakeUi {
 public:
  // Holds the app by reference; the fixture declares app before ui, so app is built first and
  // destroyed last.
  explicit WindowUi(App& app) : app_(app) {}
  // True only while the last OpenDataWindow's Load succeeded and no close has since gone through;
  // tests read it to see whether an import ended with the window shown.
  bool open = false;
  void OpenDataWindow() override {
    log.push_back("OpenDataWindow");
    // Each call builds a fresh DataWindow, destroying any earlier one, over the same recording
    // view.
    window_ = std::make_unique<DataWindow>(app_, *this, view_);
    // A failed Load leaves open false, so CloseDataWindow then treats the window as already gone.
    open = window_->Load();
  }
  bool CloseDataWindow() override {
    // With nothing open there is nothing to confirm, so closing succeeds at once.
    if (!open) return true;
    // QueryClose can refuse, as when the discard question is cancelled; the window then stays open
    // and the caller is told to stop.
    if (!window_->QueryClose()) return false;
    window_->Closed();
    open = false;
    return true;
  }

 private:
  App& app_;
  test::RecordingView view_;
  std::unique_ptr<DataWindow> window_;
};

class CsvCommandsTest : public ::testing::Test {
 protected:
  // The data folder is a fixed path distinct from the temp folder, so tests can tell which folder
  // a dialog starts in.
  CsvCommandsTest() {
    test::SetUpTalo(app, dir.Path());
    app.Settings.DataFolder = "/data/talo";
  }
  // An open general data set with the given records.
  void OpenWith(const std::vector<std::vector<std::string>>& rows) {
    // Marks a .crd file as open in the temp folder; export tests check these fields stay
    // unchanged.
    app.FileOpened = true;
    app.DataFileKind = "crd";
    app.DataFilePath = dir.File("survey.crd");
    test::PutRecords(app, rows);
    app.Doc.Cells.SetText(0, 0, "No.");
    // Column 0 holds record numbers 1 to NEntRec under "No.", the same layout an imported file's
    // grid gets.
    for (int r = 1; r <= app.Doc.NEntRec; ++r) app.Doc.Cells.SetText(r, 0, std::to_string(r));
  }
  // The last thing shown other than the file dialog.
  std::string Last() const {
    if (ui.log.empty()) return "";
    const std::string& l = ui.log.back();
    // Dialogs are logged as Open[title] or Save[title]; mapping them to "" lets a command that
    // shows no message return "".
    return l.starts_with("Open[") || l.starts_with("Save[") ? "" : l;
  }
  std::string Import(const std::string& name) {
    // Queues the path the open dialog will return; the result is whatever was shown after the
    // dialog.
    ui.openFiles.push_back(dir.File(name));
    CsvFileLoad(app, ui);
    return Last();
  }
  std::string Export(const std::string& name) {
    ui.saveFiles.push_back(dir.File(name));
    CsvFileSave(app, ui);
    return Last();
  }
  // Rows 1 to NEntRec only; row 0 is the heading row.
  std::vector<std::string> Column0() const {
    std::vector<std::string> out;
    for (int r = 1; r <= app.Doc.NEntRec; ++r) out.emplace_back(app.Doc.Cells.Text(r, 0));
    return out;
  }

  // Declared in this order so dir exists before SetUpTalo uses its path and app exists before ui
  // takes a reference to it.
  TempDir dir;
  App app;
  WindowUi ui{app};
};

TEST_F(CsvCommandsTest, ImportReplacesDataAndRenumbers) {
  // A heading with a trailing space, record numbers 7 and 3, a quoted comma and a final blank
  // line.
  dir.WriteCp932("in.csv", "番号,名前 ,身長\n7,佐藤,170\n3,\"鈴木, 一郎\",165.5\n\n");
  Import("in.csv");
  ASSERT_TRUE(ui.open);
  ASSERT_EQ(ui.dialogs.size(), 1u);
  const FileDialog& d = ui.dialogs[0];
  EXPECT_EQ(d.title, "CSV形式ファイルの読込");
  EXPECT_EQ(d.filter, "CSVファイル(*.csv;*.txt)|*.csv;*.txt");
  EXPECT_EQ(d.initialDir, "/data/talo");  // the data folder is taken over
  // CsvFolder is the chosen file's folder without the trailing separator that dir.Path() carries.
  EXPECT_EQ(app.CsvFolder, dir.Path().substr(0, dir.Path().size() - 1));
  EXPECT_EQ(app.CsvFilePath, dir.File("in.csv"));
  EXPECT_EQ(app.DataFilePath, dir.File("in.csv"));
  EXPECT_EQ(app.DataFileKind, "csv");
  EXPECT_TRUE(app.FileOpened);
  // The empty last line is no record.
  EXPECT_EQ(app.Doc.NEntRec, 2);
  // The file's numbers 7 and 3 are replaced by 1 and 2.
  EXPECT_EQ(Column0(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(app.Doc.ItemTable[1].Name, "名前");
  // A heading cell is the item number, ')', then the trimmed name.
  EXPECT_EQ(app.Doc.Cells.Text(0, 1), "1)名前");
  EXPECT_EQ(app.Doc.Cells.Text(0, 0), "No.");
  EXPECT_EQ(app.Doc.Cells.Text(2, 1), "鈴木, 一郎");
  EXPECT_EQ(app.Doc.ItemTable[3].Name, "性別");  // items beyond the file keep theirs
  EXPECT_NE(ui.caption.find("  - " + dir.File("in.csv")), std::string::npos);
  // The next dialog starts where the file was.
  dir.WriteCp932("other.csv", "No.,a\n1,x\n");
  // Cleared so the data window does not ask before being replaced.
  app.Modified = false;
  Import("other.csv");
  EXPECT_EQ(ui.dialogs.back().initialDir, app.CsvFolder);
  // The name box holds only the earlier file's name, not its path.
  EXPECT_EQ(ui.dialogs.back().fileName, "in.csv");
}

// The dialog joins its folder and name box: the folder is CsvFolder and the
// box holds the last file's name alone, for import and export alike.
TEST_F(CsvCommandsTest, LaterDialogsStartInTheCsvFolderWithTheLastName) {
  OpenWith({{"a"}});
  Export("first.csv");
  Export("second.csv");
  const FileDialog& d = ui.dialogs.at(1);
  EXPECT_EQ(d.initialDir + "/" + d.fileName, dir.File("first.csv"));
  EXPECT_EQ(d.fileName, "first.csv");
  app.Modified = false;
  // A nullopt cancels the open dialog; the dialog is still recorded, so its start folder and name
  // can be checked.
  ui.openFiles.push_back(std::nullopt);
  CsvFileLoad(app, ui);
  // After two exports the import dialog offers the last exported file, so import and export share
  // one remembered path.
  EXPECT_EQ(ui.dialogs.back().initialDir + "/" + ui.dialogs.back().fileName, dir.File("second.csv"));
}

TEST_F(CsvCommandsTest, ImportFailuresOpenNothing) {
  app.NMaxItem = 3;  // a small limit shows the column check
  dir.WriteCp932("wide.csv", "No.,a,b,c,d\n1,1,2,3,4\n");
  dir.WriteCp932("quote.csv", "No.,a\n1,\"open\n");
  // Written raw, not through CP932 encoding, so the file holds bytes that fail decoding.
  dir.WriteBytes("bad.csv", "No.,a\r\n1,\xff\xff\r\n");
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"missing.csv", "Message[Warning] ファイル指定エラー: ファイル名が正しく指定されていません"},
      {"wide.csv", "Message[Warning] ファイル読込エラー: 指定されたファイルは読み込めません"},
      {"quote.csv", "Message[Warning] ファイル読込エラー: 指定されたファイルは読み込めません"},
      {"bad.csv", "Message[Warning] ファイル読込エラー: 指定されたファイルは読み込めません"},
  };
  // Cancelled is not reset between cases; its staying at 1 shows each failure sets it rather than
  // adding to it.
  for (const Case& c : cases) {
    ui.log.clear();
    EXPECT_EQ(Import(c.file), c.message) << c.file;
    EXPECT_FALSE(app.FileOpened) << c.file;
    EXPECT_EQ(app.Cancelled, 1) << c.file;
    // 氏名 is the template's first item name, so any partial load would have replaced it.
    EXPECT_EQ(app.Doc.ItemTable[1].Name, "氏名") << c.file;
  }
  // Cancelling the dialog.
  ui.log.clear();
  ui.openFiles.push_back(std::nullopt);
  CsvFileLoad(app, ui);
  // Cancelling shows nothing after the dialog, and Cancelled still reads 1.
  EXPECT_EQ(ui.log, (std::vector<std::string>{"Open[CSV形式ファイルの読込]"}));
  EXPECT_EQ(app.Cancelled, 1);
}

TEST_F(CsvCommandsTest, KemboImportNeedsItsEightColumns) {
  test::SetUpKembo(app, dir.Path());
  // Three columns where the kembo layout needs eight.
  dir.WriteCp932("short.csv", "No.,時刻,背部\n1,00:00:00,1\n");
  EXPECT_EQ(Import("short.csv"), "Message[Warning] ファイル読込エラー: 指定されたファイルは読み込めません");
  EXPECT_FALSE(app.FileOpened);
}

TEST_F(CsvCommandsTest, ImportAsksBeforeDroppingChangedImportedData) {
  dir.WriteCp932("in.csv", "No.,a\n1,x\n");
  Import("in.csv");
  ASSERT_TRUE(ui.open);
  app.Modified = true;
  // Cancel answers the discard question, so the import stops before any file dialog.
  ui.answers.push_back(Answer::Cancel);
  ui.log.clear();
  CsvFileLoad(app, ui);
  EXPECT_EQ(ui.log, (std::vector<std::string>{
                        "Ask[YesNoCancel,No,Question] ファイルを閉じる: 現在のファイルは破棄してよろしいですか"}));
  EXPECT_TRUE(ui.open);
  // Only the first import's dialog was recorded, so no second one opened.
  EXPECT_EQ(ui.dialogs.size(), 1u);
}

TEST_F(CsvCommandsTest, ExportWritesUpToTheLastUsedItemAndRestoresTheGrid) {
  // Items 4 and 5 lose their names, yet item 5 still holds data.
  for (int i = 4; i <= 5; ++i) app.Doc.ItemTable[static_cast<std::size_t>(i)].Name.clear();
  OpenWith({{"佐藤", "170", "1", "", "x"}, {"a,b", "165", "", "", "say \"hi\""}});
  app.Modified = true;
  EXPECT_EQ(Export("out.csv"), "");
  const FileDialog& d = ui.dialogs.at(0);
  EXPECT_EQ(d.title, "CSV形式ファイルへの保存");
  EXPECT_EQ(d.filter, "CSVファイル(*.csv;*.txt)|*.csv;*.txt");
  // CRLF line ends; a field with a comma or quote is wrapped in quotes with inner quotes doubled;
  // columns run through item 5, the last with data, though it is unnamed.
  EXPECT_EQ(DecodeCp932(dir.ReadBytes("out.csv")).value_or("?"),
            "No.,氏名,身長,性別,,\r\n"
            "1,佐藤,170,1,,x\r\n"
            "2,\"a,b\",165,,,\"say \"\"hi\"\"\"\r\n");
  // No out.tmp may be left beside the result.
  EXPECT_FALSE(dir.Exists("out.tmp"));
  // Nothing else changes; the grid shows all item columns with headings.
  EXPECT_TRUE(app.Modified);
  EXPECT_EQ(app.DataFilePath, dir.File("survey.crd"));
  EXPECT_EQ(app.DataFileKind, "crd");
  // The grid is back to its full extent, the number column plus items 1 to 512, not the five
  // columns written.
  EXPECT_EQ(app.Doc.Cells.Cols(), 513);
  EXPECT_EQ(app.Doc.Cells.Rows(), 51);
  EXPECT_EQ(app.Doc.Cells.Text(0, 1), "1)氏名");
  // An unnamed item's heading is just its number.
  EXPECT_EQ(app.Doc.Cells.Text(0, 5), "5");
  // The item table keeps its default width; only the grid's column widths are fitted.
  EXPECT_EQ(app.Doc.ItemTable[1].Width, ItemDef{}.Width);
  EXPECT_GT(app.Doc.Cells.ColWidth(5), app.Doc.Cells.ColWidth(4));  // fitted to "say "hi""
}

TEST_F(CsvCommandsTest, ExportNamesAndOverwrite) {
  OpenWith({{"a"}});
  struct Case {
    const char* chosen;
    const char* written;
  } cases[] = {{"upper.TXT", "upper.TXT"}, {"plain", "plain.csv"}, {"data.dat", "data.dat.csv"}, {"x.Csv", "x.Csv"}};
  for (const Case& c : cases) {
    Export(c.chosen);
    EXPECT_TRUE(dir.Exists(c.written)) << c.chosen;
    EXPECT_EQ(app.CsvFilePath, dir.File(c.written));
  }
  // Twice to one name: the question, then the older file as ".bak".
  const std::string first = dir.ReadBytes("plain.csv");
  // Changing a cell makes the second write differ from the first.
  app.Doc.Cells.SetText(1, 1, "b");
  ui.answers.push_back(Answer::Yes);
  ui.log.clear();
  Export("plain.csv");
  EXPECT_EQ(ui.log, (std::vector<std::string>{"Save[CSV形式ファイルへの保存]", "Ask[YesNo,No,Question] CSVファイル保存: "
                                              "指定されたファイルは既に存在します。\r\n上書きしてよろしいですか"}));
  // The overwritten file is kept as its full name plus .bak.
  EXPECT_EQ(dir.ReadBytes("plain.csv.bak"), first);
  EXPECT_NE(dir.ReadBytes("plain.csv"), first);
  // Refused: nothing written.
  const std::string second = dir.ReadBytes("plain.csv");
  app.Doc.Cells.SetText(1, 1, "c");
  ui.answers.push_back(Answer::No);
  Export("plain.csv");
  // Refusing the overwrite counts as a cancellation and leaves both files as they were.
  EXPECT_EQ(app.Cancelled, 1);
  EXPECT_EQ(dir.ReadBytes("plain.csv"), second);
  EXPECT_EQ(dir.ReadBytes("plain.csv.bak"), first);
  // A cancelled dialog writes nothing either.
  ui.saveFiles.push_back(std::nullopt);
  ui.log.clear();
  CsvFileSave(app, ui);
  EXPECT_EQ(ui.log, (std::vector<std::string>{"Save[CSV形式ファイルへの保存]"}));
}

TEST_F(CsvCommandsTest, ExportFailuresKeepThePreviousFile) {
  OpenWith({{"a"}});
  Export("keep.csv");
  const std::string before = dir.ReadBytes("keep.csv");
  // A character CP932 cannot hold is named with its place.
  app.Doc.Cells.SetText(1, 3, "😀");
  ui.answers.push_back(Answer::Yes);
  // The message gives the record number, the item heading and the cell's text in brackets.
  EXPECT_EQ(Export("keep.csv"),
            "Message[Warning] CSVファイル保存: CSVファイルを保存できません\r\n第1レコード / 3)性別 に保存できない文字があります [😀]");
  // The earlier file stays intact though the overwrite was agreed to.
  EXPECT_EQ(dir.ReadBytes("keep.csv"), before);
  EXPECT_FALSE(dir.Exists("keep.tmp"));
  // The heading shows the grid was put back even though the export failed.
  EXPECT_EQ(app.Doc.Cells.Text(0, 3), "3)性別");  // the grid is restored all the same
  // A folder that does not exist.
  app.Doc.Cells.SetText(1, 3, "");
  // Only the start of the message is checked.
  const std::string msg = Export("no/such/folder.csv");
  EXPECT_EQ(msg.rfind("Message[Warning] CSVファイル保存: CSVファイルを保存できません", 0), 0u) << msg;
  // A read-only file is refused, as a read-only data file is.
  ASSERT_EQ(::chmod(dir.File("keep.csv").c_str(), 0444), 0);
  ui.answers.push_back(Answer::Yes);
  EXPECT_EQ(Export("keep.csv"), "Message[Warning] CSVファイル保存: CSVファイルを保存できません\r\n読み取り専用のファイルです: " +
                                    dir.File("keep.csv"));
  EXPECT_EQ(dir.ReadBytes("keep.csv"), before);
  // The refusal comes before any backup is made.
  EXPECT_FALSE(dir.Exists("keep.csv.bak"));
}

// "a.bak" is the data file's backup: exporting "a.csv" beside "a.crd" keeps
// it and names its own backup after the whole file name.
TEST_F(CsvCommandsTest, ExportLeavesTheDataFilesBackupAlone) {
  OpenWith({{"a"}});
  dir.WriteBytes("survey.bak", "the data file's backup");
  Export("survey.csv");
  const std::string first = dir.ReadBytes("survey.csv");
  app.Doc.Cells.SetText(1, 1, "b");
  ui.answers.push_back(Answer::Yes);
  Export("survey.csv");
  EXPECT_EQ(dir.ReadBytes("survey.bak"), "the data file's backup");
  EXPECT_EQ(dir.ReadBytes("survey.csv.bak"), first);
  EXPECT_NE(dir.ReadBytes("survey.csv"), first);
}

// Without records the heading row still ends at the last named item; with
// no name at all every item is written. An empty column keeps a usable width.
TEST_F(CsvCommandsTest, ExportWithoutRecordsEndsAtTheLastNamedItem) {
  struct Case {
    int lastNamed;
    std::size_t fields;
  } cases[] = {{5, 6}, {2, 3}, {0, 513}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastNamed);
    // Rebuilt each case because the previous case cleared names.
    test::SetUpTalo(app, dir.Path());
    for (int i = c.lastNamed + 1; i <= 5; ++i) app.Doc.ItemTable[static_cast<std::size_t>(i)].Name.clear();
    OpenWith({});
    const std::string name = "none" + std::to_string(c.lastNamed) + ".csv";
    EXPECT_EQ(Export(name), "");
    const std::string text = DecodeCp932(dir.ReadBytes(name)).value_or("?");
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1, c.fields) << text.substr(0, 60);
    EXPECT_EQ(text.find("\r\n"), text.size() - 2);  // the heading row only
    // With no data to fit to, columns 1, 7 and 512 must each be at least 600 wide.
    for (int col : {1, 7, 512}) EXPECT_GE(app.Doc.Cells.ColWidth(col), 600) << col;
  }
}

TEST_F(CsvCommandsTest, ExportedFileImportsToTheSameData) {
  const std::vector<std::vector<std::string>> rows = {
      {"改行\nあり", "170", "1", "2024/01/31", "1-3"}, {" 空白 ", "", "2", "", ""}, {"\"引用\"", "1", "", "", "2"}};
  OpenWith(rows);
  app.Doc.Cells.SetText(1, 0, "9");  // record numbers are renumbered anyway
  Export("round.csv");
  // Cleared so the import replaces the data without asking.
  app.Modified = false;
  Import("round.csv");
  ASSERT_TRUE(ui.open);
  ASSERT_EQ(app.Doc.NEntRec, 3);
  EXPECT_EQ(Column0(), (std::vector<std::string>{"1", "2", "3"}));
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 5; ++c)
      EXPECT_EQ(app.Doc.Cells.Text(r, c), rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]);
  EXPECT_EQ(app.Doc.ItemTable[2].Name, "身長");
  EXPECT_EQ(app.Doc.Cells.Text(0, 2), "2)身長");
}

TEST_F(CsvCommandsTest, KemboExportWritesAllEightItems) {
  test::SetUpKembo(app, dir.Path());
  OpenWith({{"00:00:00", "1", "1", "1", "1", "1", "", ""}});
  Export("k.csv");
  EXPECT_EQ(dir.ReadBytes("k.csv").substr(0, 4), "No.,");
  const std::string text = dir.ReadBytes("k.csv");
  const std::string second = text.substr(text.find("\r\n") + 2);
  // All eight item fields follow the record number, though the last two are empty.
  EXPECT_EQ(second, "1,00:00:00,1,1,1,1,1,,\r\n");
}

}  // namespace
}  // namespace talo
