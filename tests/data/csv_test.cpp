#include <gtest/gtest.h>

#include "data/Csv.h"
#include "data/DataFile.h"
#include "platform/Text.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

namespace talo {
namespace {

std::vector<std::vector<std::string>> Parse(std::string_view text, std::string* error = nullptr) {
  std::vector<std::vector<std::string>> records;
  std::string e = ParseCsv(text, [&](std::vector<std::string>& f) { records.push_back(f); });
  if (error) *error = e;
  return records;
}

TEST(Csv, ParsesQuotedFieldsAndLineEnds) {
  using R = std::vector<std::vector<std::string>>;
  struct {
    const char* text;
    R records;
  } cases[] = {
      {"", {}},
      {"a,b\r\n", {{"a", "b"}}},
      {"a,b", {{"a", "b"}}},
      {"a,b\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
      {"a\r\n\r\n", {{"a"}, {""}}},
      {",\r\n", {{"", ""}}},
      {"\"a,b\",\"say \"\"hi\"\"\"\r\n", {{"a,b", "say \"hi\""}}},
      {"\"two\r\nlines\",x\r\n", {{"two\r\nlines", "x"}}},
      {" lead , trail \r\n", {{" lead ", " trail "}}},
      {"\"\"\r\n", {{""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.records) << c.text;
  std::string error;
  Parse("a,\"open\r\nb\r\n", &error);
  EXPECT_EQ(error, "1行目: 引用符が閉じていません");
}

TEST(Csv, FieldsRoundTrip) {
  const std::vector<std::string> fields = {"plain", "a,b", "q\"q", "cr\rlf\n", " x", "y ", "", "体重"};
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + CsvField(fields[i]);
  auto back = Parse(line + "\r\n");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0], fields);
  EXPECT_EQ(CsvField("plain"), "plain");
  EXPECT_EQ(CsvField("q\"q"), "\"q\"\"q\"");
}

// The CSV branch of the data-file reader: the template's items, the names
// from the heading line, record numbers rewritten, one empty last line
// dropped, ragged lines padded.
TEST(Csv, ImportThroughTheDataFileReader) {
  TempDir dir;
  dir.WriteCp932("normal.ifp",
                 "TALO\nNORMAL\n\n\n\n\n\n2\n"
                 "1,\"性別\",\"\",3,\"9\",\"\",600,2,\"男\",\"女\"\n"
                 "2,\"身長\",\"\",2,\"\",\"\",800,3,\"\",\"\",\"\"\n");
  dir.WriteBytes("a.csv", *EncodeCp932("x, 男女 ,身長,備考\r\n7,1,170\r\n8,2,160,\"a,b\"\r\n\r\n"));
  FakeUi ui;
  App app;
  app.ProgramDir = dir.Path();
  app.Settings.PropFilePath = dir.File("normal.ifp");
  app.DataFilePath = dir.File("無題.crd");
  ReadDataFile(app, ui);
  app.DataFileKind = "csv";
  app.CsvFilePath = dir.File("a.csv");
  std::string why = ReadDataFileWithReason(app, ui);
  ASSERT_TRUE(app.LoadOk) << why;
  EXPECT_EQ(app.DataFilePath, dir.File("a.csv"));
  EXPECT_EQ(app.Doc.NEntRec, 2);
  EXPECT_EQ(app.Doc.ItemTable[1].Name, "男女");
  EXPECT_EQ(app.Doc.ItemTable[1].Type, ItemType::SaFixed);
  EXPECT_EQ(app.Doc.ItemTable[3].Name, "備考");
  EXPECT_EQ(app.Doc.Cells.Text(0, 1), "1)男女");
  EXPECT_EQ(app.Doc.Cells.Text(1, 0), "1");
  EXPECT_EQ(app.Doc.Cells.Text(2, 3), "a,b");
  EXPECT_EQ(app.Doc.Cells.Text(1, 3), "");

  // Only a truly empty last line is left out: a last line of blank fields
  // is a record like any other.
  dir.WriteBytes("blank.csv", "No.,a,b\r\n1,x,y\r\n2, ,\r\n");
  app.CsvFilePath = dir.File("blank.csv");
  ASSERT_EQ(ReadDataFileWithReason(app, ui), "");
  EXPECT_EQ(app.Doc.NEntRec, 2);

  // Too many columns, an open quote and invalid CP932 are refused.
  std::string wide = "No.";
  for (int i = 1; i <= 513; ++i) wide += "," + std::to_string(i);
  dir.WriteBytes("wide.csv", wide + "\r\n");
  dir.WriteBytes("open.csv", "No.,a\r\n1,\"x\r\n");
  dir.WriteBytes("bytes.csv", "No.,a\r\n1,\x85\x40\r\n");
  // More records than a data set holds, or a line of a million fields.
  std::string many = "No.,a\r\n";
  for (int r = 1; r <= 1000000; ++r) many += "1\r\n";
  dir.WriteBytes("many.csv", many);
  dir.WriteBytes("commas.csv", "No." + std::string(1000000, ',') + "\r\n");
  for (const char* name : {"wide.csv", "open.csv", "bytes.csv", "none.csv", "many.csv", "commas.csv"}) {
    app.CsvFilePath = dir.File(name);
    EXPECT_NE(ReadDataFileWithReason(app, ui), "") << name;
    EXPECT_FALSE(app.LoadOk) << name;
    EXPECT_EQ(app.Cancelled, 1) << name;
  }
}

// A UTF-8 file brings 〜 and the like in as CP932 holds them; what a data
// file cannot hold at all is kept and listed, every cell at once.
TEST(Csv, ImportFoldsCodePageVariantsAndListsWhatADataFileCannotHold) {
  TempDir dir;
  dir.WriteCp932("normal.ifp", "TALO\nNORMAL\n\n\n\n\n\n1\n1,\"期間\",\"\",1,\"\",\"\",800,3,\"\",\"\",\"\"\n");
  dir.WriteBytes("a.csv", "No.,期間,メモ\r\n1,4月〜6月,−5\r\n2,ⓐ,x😀\r\n");
  FakeUi ui;
  App app;
  app.ProgramDir = dir.Path();
  app.Settings.PropFilePath = dir.File("normal.ifp");
  app.DataFilePath = dir.File("無題.crd");
  ReadDataFile(app, ui);
  app.DataFileKind = "csv";
  app.CsvFilePath = dir.File("a.csv");
  ASSERT_EQ(ReadDataFileWithReason(app, ui), "");
  EXPECT_EQ(app.Doc.Cells.Text(1, 1), "4月～6月");
  EXPECT_EQ(app.Doc.Cells.Text(1, 2), "－5");
  EXPECT_EQ(app.Doc.Cells.Text(2, 1), "ⓐ");
  EXPECT_TRUE(app.StatusWinShown);
  EXPECT_EQ(app.StatusLog,
            "第2レコード / 1)期間: 不適切文字 [ⓐ]\r\n第2レコード / 2)メモ: 不適切文字 [x😀]\r\n"
            "\r\n\r\n<< 2個のエラーが見つかりました >>\r\n");
}

}  // namespace
}  // namespace talo
