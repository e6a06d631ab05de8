/*
 * Checks how CSV bytes are decoded on import and how cells are encoded on export. DecodeCsvBytes
 * takes valid UTF-8 as UTF-8 and anything else as CP932, dropping a leading mark and then
 * requiring UTF-8. LoadCsvIntoGrid uses that decoding and leaves the grid untouched when it fails.
 * ExportCsv writes CP932 by default and refuses a cell CP932 cannot hold, naming that cell, while
 * its UTF-8 encodings keep every character. CsvFileSave writes UTF-8 with the mark when the
 * dialog's second file type is chosen.
 */
#include <gtest/gtest.h>

#include "data/Csv.h"
#include "data/CsvCommands.h"
#include "editor/EditorFixture.h"
#include "platform/Text.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

namespace talo {
namespace {

// The mark LoadCsvIntoGrid drops and a Utf8Bom export writes first.
const std::string kBom = "\xEF\xBB\xBF";
// Has a quoted comma and characters only some encodings hold, so the three files below can be
// compared cell by cell.
const std::string kCsv = "氏名,身長,メモ\r\n山田,170,\"①, ㈱\"\r\nＡ,165,髙\r\n";

// Every cell, heading row included, for whole-grid comparison.
std::vector<std::vector<std::string>> Cells(const CellStore& g) {
  std::vector<std::vector<std::string>> out;
  for (int r = 0; r < g.Rows(); ++r) {
    out.emplace_back();
    for (int c = 0; c < g.Cols(); ++c) out.back().emplace_back(g.Text(r, c));
  }
  return out;
}

TEST(CsvEncoding, Utf8WithAndWithoutMarkAndCp932LoadToTheSameCells) {
  TempDir dir;
  dir.WriteBytes("bom.csv", kBom + kCsv);
  dir.WriteBytes("plain.csv", kCsv);
  // EncodeCp932 returns an optional; this text is expected to encode.
  dir.WriteBytes("sjis.csv", *EncodeCp932(kCsv));
  const std::vector<std::vector<std::string>> want = {
      {"氏名", "身長", "メモ"}, {"山田", "170", "①, ㈱"}, {"Ａ", "165", "髙"}};
  for (const char* name : {"bom.csv", "plain.csv", "sjis.csv"}) {
    CellStore g;
    EXPECT_EQ(LoadCsvIntoGrid(dir.File(name), g), "") << name;
    EXPECT_EQ(Cells(g), want) << name;
  }
}

TEST(CsvEncoding, DetectionFromTheBytes) {
  struct {
    std::string bytes;
    std::optional<std::string> text;
    std::string error;
  } cases[] = {
      {"a,b\r\n", "a,b\r\n", ""},
      {kBom + "a,b\r\n", "a,b\r\n", ""},       // the mark is dropped, ASCII or not
      {kBom, "", ""},
      {"\xE6\xB0\x8F", "氏", ""},               // valid UTF-8 with a non-ASCII byte
      {"\x8E\x81\x96\xBC", "氏名", ""},         // not UTF-8: CP932
      {"\x82\xA0", "あ", ""},                   // CP932 bytes that are no UTF-8 sequence
      {"ab\xFF", std::nullopt, "シフトJIS(CP932)として読めないバイトがあります (位置 2)"},
      {kBom + "a\x82\xA0", std::nullopt, "UTF-8として読めないバイトがあります (位置 4)"},
      {"\xC0\xAF", "ﾀｯ", ""},                 // an overlong form is no UTF-8
  };
  // The error is filled only on failure, with the position counted from the file's start, mark
  // included: three mark bytes and 'a' put the first bad byte at 4.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(DecodeCsvBytes(c.bytes, &error), c.text) << c.bytes;
    EXPECT_EQ(error, c.error) << c.bytes;
  }
  // A damaged file names the byte and loads nothing.
  TempDir dir;
  dir.WriteBytes("bad.csv", "a,b\r\n\xFF\xFF\r\n");
  CellStore g;
  // Prefilled so a failed load can be seen to leave existing cells alone.
  g.SetRows(2);
  g.SetCols(1);
  g.SetText(1, 0, "kept");
  const std::string e = LoadCsvIntoGrid(dir.File("bad.csv"), g);
  // Position 5 is the first byte after "a,b\r\n".
  EXPECT_NE(e.find("として読めないバイトがあります (位置 5)"), std::string::npos) << e;
  EXPECT_EQ(g.Text(1, 0), "kept");
}

class CsvExportEncodingTest : public ::testing::Test {
 protected:
  CsvExportEncodingTest() {
    test::SetUpTalo(app, dir.Path());
    app.FileOpened = true;
    app.DataFileKind = "crd";
    app.DataFilePath = dir.File("survey.crd");
    test::PutRecords(app, {{"①", "170"}, {"ⓐ", "160"}});
    app.Doc.Cells.SetText(0, 0, "No.");
    for (int r = 1; r <= app.Doc.NEntRec; ++r) app.Doc.Cells.SetText(r, 0, std::to_string(r));
  }
  TempDir dir;
  App app;
  FakeUi ui;
};

TEST_F(CsvExportEncodingTest, Cp932RefusesByCellWhileUtf8KeepsEveryCharacter) {
  // "①" fits CP932; "ⓐ" does not, and the export names its cell.
  EXPECT_EQ(ExportCsv(app, dir.File("out.csv")), "第2レコード / 1)氏名 に保存できない文字があります [ⓐ]");
  EXPECT_FALSE(dir.Exists("out.csv"));
  EXPECT_EQ(ExportCsv(app, dir.File("out.csv"), CsvEncoding::Utf8Bom), "");
  const std::string bytes = dir.ReadBytes("out.csv");
  EXPECT_TRUE(bytes.starts_with(kBom + "No.,氏名,身長")) << bytes;
  EXPECT_NE(bytes.find("\r\n1,①,170,"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\r\n2,ⓐ,160,"), std::string::npos) << bytes;
  EXPECT_EQ(ExportCsv(app, dir.File("plain.csv"), CsvEncoding::Utf8), "");
  // Utf8 and Utf8Bom differ only by the leading mark.
  EXPECT_EQ(dir.ReadBytes("plain.csv"), bytes.substr(kBom.size()));
  // What was written reads back to the same cells.
  CellStore g;
  ASSERT_EQ(LoadCsvIntoGrid(dir.File("out.csv"), g), "");
  EXPECT_EQ(g.Text(1, 1), "①");
  EXPECT_EQ(g.Text(2, 1), "ⓐ");
  // Without the character CP932 cannot hold, the default stays CP932.
  app.Doc.Cells.SetText(2, 1, "あ");
  EXPECT_EQ(ExportCsv(app, dir.File("sjis.csv")), "");
  EXPECT_NE(dir.ReadBytes("sjis.csv").find("\r\n1,\x87\x40,170,"), std::string::npos);
  EXPECT_NE(dir.ReadBytes("sjis.csv").find("\r\n2,\x82\xA0,160,"), std::string::npos);
}

TEST_F(CsvExportEncodingTest, TheDialogsSecondFileTypeWritesUtf8WithTheMark) {
  ui.saveFiles.push_back(dir.File("menu.csv"));
  // File type index 1 is the dialog's second filter, the UTF-8 one listed in moreFilters.
  ui.saveFileTypes.push_back(1);
  CsvFileSave(app, ui);
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].filter, "CSVファイル(*.csv;*.txt)|*.csv;*.txt");
  EXPECT_EQ(ui.dialogs[0].moreFilters, (std::vector<std::string>{"CSVファイル UTF-8 (*.csv)|*.csv"}));
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{});
  EXPECT_TRUE(dir.ReadBytes("menu.csv").starts_with(kBom + "No.,")) << dir.ReadBytes("menu.csv");
  // The first type stays CP932 and refuses.
  ui.saveFiles.push_back(dir.File("menu2.csv"));
  CsvFileSave(app, ui);
  EXPECT_EQ(ui.Messages().back(),
            "Message[Warning] CSVファイル保存: CSVファイルを保存できません\r\n第2レコード / 1)氏名 "
            "に保存できない文字があります [ⓐ]");
  EXPECT_FALSE(dir.Exists("menu2.csv"));
}

}  // namespace
}  // namespace talo
