/*
 * Tests the file property form. FilePropertyOpen copies the document's file property into display
 * fields: texts trimmed, counts as text, the file type as an index, and comment labels chosen by
 * that type. FilePropertyDecide checks the edited fields and, when they pass, writes them back,
 * setting Modified only when a stored text changes. KemboFile builds a KEMBO file whose user name
 * carries blanks and whose second comment holds a recording interval.
 */
#include "data/FilePropertyForm.h"

#include <gtest/gtest.h>

#include "support/FakeUi.h"

namespace talo {
namespace {

App KemboFile() {
  App app;
  app.Doc.FileProperty.SystemName = "KEMBO";
  app.Doc.FileProperty.FileType = "KEMBO";
  app.Doc.FileProperty.UserName = "  観察者 ";
  app.Doc.FileProperty.FileComment = {"工場A", "00:00:30", "", ""};
  app.Doc.NEntItem = 8;
  app.Doc.NEntRec = 12;
  return app;
}

TEST(FilePropertyFormTest, ShowsTrimmedTextsAndTheLabelsOfTheFileType) {
  App app = KemboFile();
  FilePropertyFields f = FilePropertyOpen(app);
  EXPECT_EQ(f.itemCount, "8");
  EXPECT_EQ(f.recordCount, "12");
  // KEMBO shows as index 1; a type the form does not know falls back to index 0 and gets the
  // general labels.
  EXPECT_EQ(f.fileTypeIndex, 1);
  EXPECT_EQ(f.userName, "観察者");
  EXPECT_EQ(f.commentLabels[0], "記録間隔(hh:mm:ss)");
  EXPECT_EQ(f.commentLabels[2], "補　足　情　報　Ｂ");

  app.Doc.FileProperty.FileType = "ODD";
  f = FilePropertyOpen(app);
  EXPECT_EQ(f.fileTypeIndex, 0) << "an unknown type shows as general";
  EXPECT_EQ(f.commentLabels[0], "補　足　情　報　１");
}

TEST(FilePropertyFormTest, DecideNormalisesTheIntervalOrStaysOpen) {
  App app = KemboFile();
  FakeUi ui;
  FilePropertyFields f = FilePropertyOpen(app);
  // "0030" is read as hours and minutes and written back as 00:30:00, into both the field and the
  // document.
  f.comments[1] = "0030";
  f.comments[2] = " 晴れ ";
  ASSERT_TRUE(FilePropertyDecide(app, ui, f));
  EXPECT_EQ(f.comments[1], "00:30:00");
  EXPECT_EQ(app.Doc.FileProperty.FileComment[1], "00:30:00");
  EXPECT_EQ(app.Doc.FileProperty.FileComment[2], "晴れ");
  EXPECT_EQ(app.Doc.FileProperty.UserName, "観察者") << "the trimmed name differs from the stored one";
  EXPECT_TRUE(app.Modified);

  app.Modified = false;
  f = FilePropertyOpen(app);
  // Sixty minutes is out of range, so Decide refuses with one warning. It takes over none of the
  // fields, not even the valid change to comment 0, and leaves Modified false.
  f.comments[1] = "1:60:00";
  f.comments[0] = "変更";
  EXPECT_FALSE(FilePropertyDecide(app, ui, f));
  EXPECT_EQ(ui.log, std::vector<std::string>{"Message[Warning] 設定エラー: 記録間隔のデータ書式が不正です"});
  EXPECT_EQ(app.Doc.FileProperty.FileComment[0], "工場A") << "nothing else is taken over";
  EXPECT_FALSE(app.Modified);
}

TEST(FilePropertyFormTest, UnchangedTextsLeaveTheFileUnmodified) {
  App app = KemboFile();
  app.Doc.FileProperty.UserName = "観察者";
  FakeUi ui;
  FilePropertyFields f = FilePropertyOpen(app);
  // The stored texts already equal their trimmed forms, so deciding without edits changes nothing.
  ASSERT_TRUE(FilePropertyDecide(app, ui, f));
  EXPECT_FALSE(app.Modified);

  app.Doc.FileProperty.FileType = "NORMAL";
  f = FilePropertyOpen(app);
  f.comments[1] = "自由な文";
  ASSERT_TRUE(FilePropertyDecide(app, ui, f)) << "comment 1 is free text outside KEMBO files";
  EXPECT_EQ(app.Doc.FileProperty.FileComment[1], "自由な文");
}

}  // namespace
}  // namespace talo
