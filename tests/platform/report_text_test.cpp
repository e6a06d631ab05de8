// Text export of a page document and the result window's "テキスト保存".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/App.h"
#include "app/ResultCommands.h"
#include "platform/ReportView.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

namespace talo {
namespace {

TEST(ReportTextExport, ReadingOrderOfRunsPlacedTextsTablesAndPages) {
  ReportView doc;
  doc.StartDoc();
  doc.Text("title ");
  doc.Text("ver.1\r\n\r\n");
  // A run longer than a line wraps on paper but stays one line of text.
  const std::string longRun(120, 'x');
  doc.Text(longRun + "\r\n");
  // ...also where it broke at a blank, which is not drawn.
  const std::string words = "(改善スコア " + std::string(100, 'y') + " 0.30点)";
  doc.Text(words + "\r\n");
  doc.StartTable();
  doc.SetTableRows(2);
  doc.SetTableCols(3);
  doc.SetTableCell(1, 1, "作業");
  doc.SetTableCell(1, 3, "計");
  doc.SetTableCell(2, 1, "two\r\nlines");
  doc.SetTableCell(2, 2, "a");
  doc.SetTableCell(2, 3, "b");
  doc.EndTable();
  doc.Text("\r\n");
  doc.Text("after");
  // Placed texts stand on lines of their own; a run after one joins it.
  doc.SetCurrentX(5000);
  doc.Text("placed1");
  doc.SetCurrentY(doc.CurrentY() + 300);
  doc.Text("placed2");
  doc.Text(" joined");
  doc.SetCurrentX(3000);
  doc.Text("placed3\r\nflow");
  doc.NewPage();
  doc.Text("page2");
  doc.EndDoc();
  ASSERT_GT(doc.Page(0).items.size(), 3u);

  EXPECT_EQ(ExportText(doc.Output()),
            "title ver.1\r\n\r\n" + longRun + "\r\n" + words +
                "\r\n作業\t\t計\r\ntwo lines\ta\tb\r\n\r\nafter\r\nplaced1\r\nplaced2 joined\r\n"
                "placed3\r\nflow\r\n\f\r\npage2\r\n");
  EXPECT_EQ(ExportText(doc.Output(), "\n"),
            "title ver.1\n\n" + longRun + "\n" + words +
                "\n作業\t\t計\ntwo lines\ta\tb\n\nafter\nplaced1\nplaced2 joined\nplaced3\nflow\n\f\npage2\n");

  ReportView empty;
  empty.StartDoc();
  empty.NewPage();
  EXPECT_EQ(ExportText(empty.Output(), "\n"), "\f\n");
}

TEST(ReportTextExport, SavedFromTheResultWindowWithBomAndCrLf) {
  TempDir dir;
  App app;
  FakeUi ui;
  app.Settings.DataFolder = dir.Path();
  SaveShownReportText(app, ui);  // nothing shown: no dialog
  EXPECT_TRUE(ui.dialogs.empty());

  ReportView doc;
  doc.StartDoc();
  doc.Text("ＯＷＡＳ\r\nline");
  doc.EndDoc();
  app.Reports.Put("OWAS評価", doc.TakeOutput());

  ui.saveFiles.push_back(dir.File("結果"));  // ".txt" is added
  SaveShownReportText(app, ui);
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].title, "テキストファイルへの保存");
  EXPECT_EQ(ui.dialogs[0].filter, "テキストファイル (*.txt)");
  EXPECT_EQ(ui.dialogs[0].initialDir, dir.Path());
  EXPECT_EQ(dir.ReadBytes("結果.txt"), "\xEF\xBB\xBFＯＷＡＳ\r\nline\r\n");

  ui.saveFiles.push_back(std::nullopt);  // cancelled
  SaveShownReportText(app, ui);
  EXPECT_TRUE(ui.Messages().empty());

  // A folder in the way: a message, the folder stays, no temporary file left.
  ASSERT_TRUE(std::filesystem::create_directory(dir.File("taken.TXT")));
  ui.saveFiles.push_back(dir.File("taken.TXT"));
  SaveShownReportText(app, ui);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].rfind("Message[Warning] テキスト保存エラー: テキストファイルに保存できません [" +
                                       dir.File("taken.TXT") + "]",
                                   0),
            0u)
      << ui.Messages()[0];
  EXPECT_FALSE(dir.Exists("taken.tmp"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken.TXT")));
}

}  // namespace
}  // namespace talo
