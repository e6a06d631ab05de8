/*
 * Tests the file commands NewFile, OpenFile, CloseFile, SaveFile and SaveFileAs against a fake UI
 * that logs questions, dialogs and messages and takes its answers from queues filled beforehand.
 * WindowUi stands in for the data grid window: opening builds a DataWindow and runs a replaceable
 * load step, and closing asks that window through QueryClose. The fixture points the app at a
 * temporary folder and swaps in a load that shows an empty grid built from the template. NewEdited
 * leaves an untitled file holding one committed edit, which is where most tests start. The
 * round-trip tests load a real template file instead and check the saved cells after reopening.
 */
#include "data/FileCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "editor/DataWindow.h"
#include "editor/EditorFixture.h"
#include "support/TempDir.h"

namespace talo {
namespace {

// A FakeUi that also plays the data grid window.
class WindowUi : public FakeUi {
 public:
  // Keeps only a reference to the App, so the App must outlive this object; the fixture declares
  // app before ui, so that order holds.
  explicit WindowUi(App& app) : app_(app) {}
  // How the window loads; the default reads the data file.
  std::function<void(DataWindow&)> load = [](DataWindow& w) { w.Load(); };
  // Tracks whether the window is showing; while it is false, CloseDataWindow succeeds at once
  // without consulting the window.
  bool open = false;
  int focused = 0;

  // Each call logs itself, replaces any earlier DataWindow with a new one and sets open before
  // load runs, so a load that fails still leaves open true.
  void OpenDataWindow() override {
    log.push_back("OpenDataWindow");
    window_ = std::make_unique<DataWindow>(app_, *this, view_);
    open = true;
    load(*window_);
  }
  // A closed window closes trivially. Otherwise QueryClose may veto, and then false is returned
  // and the window stays open. Closed is called and open cleared only after QueryClose agrees.
  bool CloseDataWindow() override {
    if (!open) return true;
    if (!window_->QueryClose()) return false;
    window_->Closed();
    open = false;
    return true;
  }
  void FocusDataWindow() override { ++focused; }
  // Dereferences window_ without a check, so call it only after OpenDataWindow has run at least
  // once.
  DataWindow& Window() { return *window_; }

 private:
  App& app_;
  // The view the DataWindow draws into, owned here so it lives as long as the window.
  test::RecordingView view_;
  std::unique_ptr<DataWindow> window_;
};

class FileCommandsTest : public ::testing::Test {
 protected:
  // SetUpTalo runs once here and again inside every load, so each opened window starts from the
  // template's items. The replacement load sets LoadOk itself, where the default load would read
  // the data file.
  FileCommandsTest() {
    test::SetUpTalo(app, dir.Path());
    // The window shows the template's items in an empty grid.
    ui.load = [this](DataWindow& w) {
      test::SetUpTalo(app, dir.Path());
      w.ShowLoadedGrid();
      app.LoadOk = true;
    };
  }
  // Opens an untitled file and commits "170" at row 1, item 2, which marks the file modified.
  // Clearing the log afterwards lets a test index ui.log from its own command. An ASSERT failing
  // here returns only from this helper.
  void NewEdited() {
    NewFile(app, ui);
    ASSERT_TRUE(app.FileOpened);
    std::string text = "170";
    ASSERT_TRUE(ui.Window().CommitEdit(1, 2, text));
    ASSERT_TRUE(app.Modified);
    ui.log.clear();
  }

  // Declared first, so the folder exists before SetUpTalo runs in the constructor and is destroyed
  // after app and ui.
  TempDir dir;
  App app;
  WindowUi ui{app};
};

// The first log entry CloseFile writes for a modified untitled file, in the fake UI's
// Ask[buttons,default,icon] form; the answer Yes means discard.
const char* kDiscard = "Ask[YesNoCancel,No,Question] ファイルを閉じる: 現在のファイルは破棄してよろしいですか";

TEST_F(FileCommandsTest, NewFileOpensTheUntitledFile) {
  NewFile(app, ui);
  // The untitled file sits in the folder given to SetUpTalo and has the kind crd even though
  // nothing has been written yet.
  EXPECT_EQ(app.DataFilePath, dir.File("無題.crd"));
  EXPECT_EQ(app.DataFileKind, "crd");
  EXPECT_TRUE(app.FileOpened);
  EXPECT_FALSE(app.Modified);
  EXPECT_TRUE(ui.open);
  // The caption ends with two spaces, a dash and the full path of the open file.
  EXPECT_NE(ui.caption.find("  - " + dir.File("無題.crd")), std::string::npos) << ui.caption;
}

TEST_F(FileCommandsTest, ClosingModifiedUntitledData) {
  struct Case {
    std::string kind;
    Answer answer;
    std::optional<std::string> saveAs;  // the save dialog's answer after No
    bool staysOpen;
  };
  const Case cases[] = {
      {"crd", Answer::Yes, std::nullopt, false},     // discard
      {"crd", Answer::Cancel, std::nullopt, true},
      {"crd", Answer::No, std::nullopt, true},       // save dialog cancelled
      {"csv", Answer::Yes, std::nullopt, false},
      {"csv", Answer::Cancel, std::nullopt, true},
  };
  // Each case starts from a freshly edited untitled file. The Yes close at the end of the loop
  // clears any file that stayed open, so the next case begins with nothing open.
  for (const Case& c : cases) {
    NewEdited();
    // A csv file gets a real name here and is still asked the discard question, so csv files are
    // asked to discard rather than to save, even when named.
    if (c.kind == "csv") app.DataFilePath = dir.File("import.csv");
    app.DataFileKind = c.kind;
    ui.answers = {c.answer};
    ui.saveFiles = {c.saveAs};
    CloseFile(app, ui);
    ASSERT_FALSE(ui.log.empty());
    EXPECT_EQ(ui.log[0], kDiscard);
    EXPECT_EQ(ui.open, c.staysOpen) << c.kind << FakeUi::Name(c.answer);
    EXPECT_EQ(app.Cancelled, c.staysOpen ? 1 : 0);
    EXPECT_EQ(app.FileOpened, c.staysOpen);
    EXPECT_EQ(app.Modified, c.staysOpen) << "the changes stay marked while the file stays open";
    // With No, the save dialog follows the question and is logged as a second entry; Yes and
    // Cancel end after the question.
    EXPECT_EQ(ui.log.size(), c.answer == Answer::No ? 2u : 1u) << "no second question after a discard";
    if (!c.staysOpen) {
      EXPECT_EQ(app.DataFilePath, "");
      EXPECT_EQ(ui.caption.find("  - "), std::string::npos);
    }
    ui.answers = {Answer::Yes};
    CloseFile(app, ui);
  }
}

// A Cancel to the discard question stops NewFile and OpenFile before they do anything more: no
// file dialog, the untitled path stays and the changes stay marked.
TEST_F(FileCommandsTest, CancelledCloseAbandonsNewAndOpen) {
  NewEdited();
  ui.answers = {Answer::Cancel};
  NewFile(app, ui);
  EXPECT_EQ(app.Cancelled, 1);
  EXPECT_TRUE(app.Modified);
  ui.answers = {Answer::Cancel};
  OpenFile(app, ui);
  EXPECT_TRUE(app.Modified);
  EXPECT_TRUE(ui.dialogs.empty()) << "no file dialog after a cancelled close";
  EXPECT_EQ(app.DataFilePath, dir.File("無題.crd"));
}

TEST_F(FileCommandsTest, OpenDialogAndItsFailures) {
  app.Settings.DataFolder = "/data";
  // Only a.crd exists; nothing.crd stays absent for the unreadable case.
  dir.WriteBytes("a.crd", "x");
  // Cancelled dialog: nothing changes.
  ui.openFiles = {std::nullopt};
  OpenFile(app, ui);
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].title, "データファイルの指定");
  EXPECT_EQ(ui.dialogs[0].filter, "TALOファイル(*.crd)");
  EXPECT_EQ(ui.dialogs[0].initialDir, "/data");
  EXPECT_EQ(app.Cancelled, 1);
  EXPECT_EQ(app.Settings.DataFolder, "/data");
  EXPECT_FALSE(ui.open);

  // A file that cannot be read.
  ui.openFiles = {dir.File("nothing.crd")};
  OpenFile(app, ui);
  // The missing file gives a warning and leaves the folder setting, the path and the Cancelled
  // count as they were.
  EXPECT_EQ(ui.Messages().back(), "Message[Warning] ファイル指定エラー: ファイル名が正しく指定されていません");
  EXPECT_EQ(app.Settings.DataFolder, "/data");
  EXPECT_EQ(app.DataFilePath, "");
  EXPECT_EQ(app.Cancelled, 1);

  // A readable one is handed to the window; the folder loses its slash.
  ui.openFiles = {dir.File("a.crd")};
  OpenFile(app, ui);
  EXPECT_TRUE(ui.open);
  EXPECT_EQ(app.DataFilePath, dir.File("a.crd"));
  // DataFolder takes the chosen file's folder without its trailing slash; dir.Path() ends in one,
  // hence the substring that is one character shorter.
  EXPECT_EQ(app.Settings.DataFolder, dir.Path().substr(0, dir.Path().size() - 1));
}

// The folder is what precedes the last slash, except that a file at the root keeps "/" and a bare
// name with no slash gives an empty string.
TEST(FolderOfChosenPathTest, RootKeepsItsSlash) {
  EXPECT_EQ(FolderOfChosenPath("/home/u/data/a.crd"), "/home/u/data");
  EXPECT_EQ(FolderOfChosenPath("/a.crd"), "/");
  EXPECT_EQ(FolderOfChosenPath("a.crd"), "");
}

TEST_F(FileCommandsTest, SaveAsNamesTheFileAndAsksBeforeOverwriting) {
  struct Case {
    std::string chosen;
    std::string expected;
  };
  // A name without an extension gets ".crd", as b becomes b.crd. An upper-case ".CRD" is kept. Any
  // other extension gets ".crd" appended, as b.txt becomes b.txt.crd.
  const Case names[] = {
      {"b", "b.crd"}, {"b.CRD", "b.CRD"}, {"b.txt", "b.txt.crd"}};
  for (const Case& c : names) {
    NewEdited();
    ui.saveFiles = {dir.File(c.chosen)};
    SaveFileAs(app, ui);
    EXPECT_EQ(app.DataFilePath, dir.File(c.expected));
    EXPECT_EQ(app.Cancelled, 0);
    EXPECT_FALSE(app.Modified);
    EXPECT_TRUE(dir.Exists(c.expected)) << c.expected;
    CloseFile(app, ui);
  }
  // Only the last dialog is checked here; every dialog in the loop came from SaveFileAs.
  EXPECT_EQ(ui.dialogs.back().title, "保存ファイルの指定");

  // The save dialog of the untitled file starts in the data folder with the
  // untitled name preset, not the program folder's path.
  app.Settings.DataFolder = "/data";
  NewEdited();
  ui.saveFiles = {std::nullopt};
  SaveFileAs(app, ui);
  EXPECT_EQ(ui.dialogs.back().initialDir, "/data");
  EXPECT_EQ(ui.dialogs.back().fileName, "無題.crd");
  EXPECT_EQ(ui.dialogs.back().filter, "TALOファイル(*.crd)");
  EXPECT_EQ(app.Cancelled, 1);
  EXPECT_TRUE(app.Modified);
  ui.answers = {Answer::Yes};  // discard
  CloseFile(app, ui);
  ASSERT_FALSE(ui.open);

  // b.crd exists from the first loop, so saving as "b" asks to overwrite. No cancels the save,
  // keeping the untitled path and the marked changes.
  NewEdited();
  ui.saveFiles = {dir.File("b")};
  ui.answers = {Answer::No};
  SaveFileAs(app, ui);
  ASSERT_EQ(ui.log.size(), 2u);
  EXPECT_EQ(ui.log[1], "Ask[YesNo,No,Question] 保存: 指定されたファイルは既に存在します。\r\n上書きしてよろしいですか");
  EXPECT_EQ(app.Cancelled, 1);
  EXPECT_EQ(app.DataFilePath, dir.File("無題.crd"));
  EXPECT_TRUE(app.Modified);
}

TEST_F(FileCommandsTest, SaveOfUntitledCsvAndNamedFiles) {
  NewEdited();
  ui.saveFiles = {std::nullopt};
  SaveFile(app, ui);
  // An untitled crd file has no name of its own, so SaveFile opens the save dialog.
  EXPECT_EQ(ui.log[0], "Save[保存ファイルの指定]");
  EXPECT_TRUE(app.Modified) << "a cancelled save dialog keeps the changes marked";
  EXPECT_EQ(app.Cancelled, 1);
  EXPECT_TRUE(app.FileOpened);

  // A csv file is refused with a warning and opens no dialog.
  app.DataFileKind = "csv";
  ui.log.clear();
  SaveFile(app, ui);
  EXPECT_EQ(ui.log, std::vector<std::string>{"Message[Warning] 上書き保存エラー: CSV形式ファイルは上書き保存できません！"});

  app.DataFileKind = "crd";
  ui.saveFiles = {dir.File("c.crd")};
  // The first save names the file c.crd. The second save writes in place without a dialog and
  // leaves the previous contents as c.bak.
  SaveFile(app, ui);
  ASSERT_FALSE(app.Modified);
  std::string text = "180";
  ASSERT_TRUE(ui.Window().CommitEdit(1, 2, text));
  ui.log.clear();
  SaveFile(app, ui);
  EXPECT_TRUE(ui.log.empty()) << "a named file is saved without a dialog";
  EXPECT_FALSE(app.Modified);
  EXPECT_TRUE(dir.Exists("c.bak"));
}

TEST_F(FileCommandsTest, ClosingANamedFileAsksToSave) {
  NewEdited();
  ui.saveFiles = {dir.File("d.crd")};
  SaveFileAs(app, ui);
  std::string text = "175";
  ASSERT_TRUE(ui.Window().CommitEdit(1, 2, text));
  ui.log.clear();
  ui.answers = {Answer::Cancel};
  CloseFile(app, ui);
  // A named crd file gets the save question instead of the discard question, and Cancel keeps the
  // window open.
  EXPECT_EQ(ui.log, std::vector<std::string>{"Ask[YesNoCancel,Yes,Question] データ保存: 変更内容を保存してよろしいですか"});
  EXPECT_TRUE(ui.open);
  EXPECT_EQ(app.Cancelled, 1);

  // Yes saves over d.crd, leaving d.bak, and then closes the window.
  ui.answers = {Answer::Yes};
  CloseFile(app, ui);
  EXPECT_FALSE(ui.open);
  EXPECT_FALSE(app.FileOpened);
  EXPECT_TRUE(dir.Exists("d.bak")) << "the answer Yes wrote the file again";
}

// The whole road with the real data file: new, type, save as, close, open.
TEST(FileCommandsRoundTrip, NewTypeSaveReopen) {
  TempDir dir;
  // A three-item template with a text name, a continuous height whose missing value is 999, and a
  // date, written in CP932.
  dir.WriteCp932("normal.ifp",
                 "TALO\nNORMAL\n\n\n\n\n\n3\n"
                 "1,\"氏名\",\"\",1,\"\",\"\",1200,3,\"\",\"\",\"\"\n"
                 "2,\"身長\",\"cm\",2,\"999\",\"\",800,3,\"\",\"\",\"\"\n"
                 "3,\"検査日\",\"\",7,\"\",\"\",1000,3,\"\",\"\",\"\"\n");
  App app;
  app.ProgramDir = dir.Path();
  app.Settings.PropFilePath = dir.File("normal.ifp");
  WindowUi ui(app);
  NewFile(app, ui);
  ASSERT_TRUE(ui.open);
  ASSERT_TRUE(app.LoadOk) << (ui.log.empty() ? "" : ui.log.back());
  ASSERT_EQ(app.Doc.NEntItem, 512);
  DataWindow& w = ui.Window();
  // Moves the cursor first and then commits at the row and column the view reports, so each edit
  // lands where MoveTo put the cursor.
  auto type = [&](int row, int col, std::string text) {
    w.MoveTo(row, col);
    return w.CommitEdit(app.View.Row(), app.View.Col(), text);
  };
  ASSERT_TRUE(type(1, 1, "山田　太郎"));
  ASSERT_TRUE(type(1, 2, "１７０．０"));
  // 2023 has no 29 February, so this date is refused. The next line's "2024.2.29" is accepted and
  // stored as "2024/02/29".
  ASSERT_FALSE(type(1, 3, "2023/02/29"));
  ASSERT_TRUE(type(1, 3, "2024.2.29"));
  ASSERT_TRUE(type(2, 2, "165"));  // the new-record row: starts at item 2
  ASSERT_EQ(app.Doc.NEntRec, 2);

  // The save dialog returns a name without an extension. After No to the discard question, the
  // file is saved as 健診.crd and the window closes.
  ui.saveFiles = {dir.File("健診")};
  ui.answers = {Answer::No};  // not discarded: saved under a name
  CloseFile(app, ui);
  ASSERT_FALSE(ui.open);
  ASSERT_TRUE(dir.Exists("健診.crd"));

  ui.openFiles = {dir.File("健診.crd")};
  OpenFile(app, ui);
  ASSERT_TRUE(app.LoadOk);
  EXPECT_EQ(app.Doc.NEntRec, 2);
  EXPECT_EQ(app.Doc.Cells.TextCopy(1, 1), "山田　太郎");
  EXPECT_EQ(app.Doc.Cells.TextCopy(1, 2), "170");
  EXPECT_EQ(app.Doc.Cells.TextCopy(1, 3), "2024/02/29");
  EXPECT_EQ(app.Doc.Cells.TextCopy(2, 1), "");
  EXPECT_EQ(app.Doc.Cells.TextCopy(2, 2), "165");
  EXPECT_EQ(app.Doc.Cells.TextCopy(2, 3), "");
  // Row 0 holds the headings: item number, a parenthesis and the name.
  EXPECT_EQ(app.Doc.Cells.TextCopy(0, 2), "2)身長");
  EXPECT_FALSE(app.Modified);
}

TEST(FileCommandsRoundTrip, ADamagedFileIsReportedAndNothingStaysOpen) {
  TempDir dir;
  dir.CopyFromProgramDir("kembo.ifp");
  dir.CopyFromProgramDir("KemboACTbl1.csv");
  // Bytes that begin like a container but are not one, so reading fails after the file is found.
  dir.WriteBytes("壊れた.crd", "PK\x03\x04 not a container");
  App app;
  app.ProgramDir = dir.Path();
  app.Settings.PropFilePath = dir.File("kembo.ifp");
  WindowUi ui(app);
  ui.openFiles = {dir.File("壊れた.crd")};
  OpenFile(app, ui);
  // Loading fails with a warning, and the file does not count as opened even though the window was
  // opened.
  ASSERT_FALSE(app.LoadOk);
  EXPECT_EQ(ui.Messages().back(), "Message[Warning] ファイル読込エラー: 指定されたファイルは読み込めません");
  EXPECT_FALSE(app.FileOpened);
  // The window closes itself without a question.
  ui.log.clear();
  EXPECT_TRUE(ui.CloseDataWindow());
  EXPECT_TRUE(ui.log.empty());
  EXPECT_EQ(app.DataFilePath, "");
}

}  // namespace
}  // namespace talo
