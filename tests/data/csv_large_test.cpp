// A large CSV file is read in two halves at once; whatever the bytes, the
// grid or the error is the one a reading from the start gives.
#include <gtest/gtest.h>

#include <functional>

#include "data/Csv.h"
#include "data/DataLimits.h"
#include "platform/SecondCore.h"
#include "support/TempDir.h"

namespace talo {
namespace {

// The cells the whole-text parser gives, padded to the longest record,
// without the empty record of an empty last line.
std::vector<std::vector<std::string>> Expected(std::string_view utf8) {
  std::vector<std::vector<std::string>> rows;
  std::size_t cols = 0;
  EXPECT_EQ(ParseCsv(utf8, [&](std::vector<std::string>& f) {
              for (std::string& v : f) v = FoldCp932Variants(v);
              rows.push_back(f);
              cols = std::max(cols, f.size());
            }),
            "");
  if (!rows.empty() && rows.back() == std::vector<std::string>{""}) rows.pop_back();
  for (auto& r : rows) r.resize(cols);
  return rows;
}

std::vector<std::vector<std::string>> Cells(const CellStore& g) {
  std::vector<std::vector<std::string>> out;
  for (int r = 0; r < g.Rows(); ++r) {
    out.emplace_back();
    for (int c = 0; c < g.Cols(); ++c) out.back().emplace_back(g.Text(r, c));
  }
  return out;
}

// Records of the given shape, record r from line r + 1.
std::string Records(int count, const std::function<std::string(int)>& record) {
  std::string text = "No.,氏名,身長,メモ\r\n";
  for (int r = 1; r <= count; ++r) text += record(r) + "\r\n";
  return text;
}

std::string Plain(int r) {
  return std::to_string(r) + ",山田〜太郎" + std::to_string(r % 97) + ",170." + std::to_string(r % 10) +
         ",\"所見: 異常なし, 再検査不要。経過観察とする。所見: 異常なし, 再検査不要。経過観察とする。\"," +
         "所見は異常なし。再検査は不要。経過観察とする。所見は異常なし。再検査は不要。経過観察とする。";
}

// Lines of a quoted field.
std::string QuotedLines() {
  std::string s;
  for (int i = 0; i < 40; ++i) s += "line\r\n";
  return s;
}
const std::string kLines = QuotedLines();

// Whether the first line start after the middle of the bytes lies inside
// one of those fields.
bool MiddleInsideQuotes(std::string_view bytes) { return bytes.substr(bytes.find('\n', bytes.size() / 2) + 1, 4) == "line"; }

// Reads with the second core always taken, whatever the machine's load.
struct TwoHalves {
  TwoHalves() { SetSecondCoreUse(SecondCoreUse::Always); }
  ~TwoHalves() { SetSecondCoreUse(SecondCoreUse::WhenIdle); }
};

TEST(CsvLarge, BothHalvesGiveTheCellsOfOneReading) {
  TwoHalves always;
  TempDir dir;
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"plain", Records(9000, Plain)},
      // Quoted line ends all around the middle: the line start after it
      // lies inside a field (checked below).
      {"quoted", Records(9000, [](int r) { return r > 3000 && r < 6000 ? Plain(r) + ",\"" + kLines + "\"\"c\"" : Plain(r); })},
      // The first half ends in a record of one long field.
      {"long", Records(9000, [](int r) { return r == 4500 ? "x," + std::string(400000, 'a') : Plain(r); })},
      {"empty last line", Records(9000, Plain) + "\r\n"},
      {"no last line end", Records(9000, Plain) + "9001,a"},
  };
  for (const Case& c : cases) {
    const std::string utf8 = dir.File(std::string(c.name) + ".csv"), sjis = dir.File(std::string(c.name) + "-sjis.csv");
    dir.WriteBytes(std::string(c.name) + ".csv", c.text);
    ASSERT_GT(c.text.size(), 1u << 20) << c.name;
    if (std::string_view(c.name) == "quoted") {
      ASSERT_TRUE(MiddleInsideQuotes(c.text));
    }
    const auto want = Expected(c.text);
    CellStore g;
    ASSERT_EQ(LoadCsvIntoGrid(utf8, g), "") << c.name;
    EXPECT_TRUE(Cells(g) == want) << c.name;
    // In CP932 the wave dash is written as CP932 holds it.
    std::string folded = FoldCp932Variants(c.text);
    dir.WriteBytes(std::string(c.name) + "-sjis.csv", EncodeCp932(folded).value());
    if (std::string_view(c.name) == "quoted") {
      ASSERT_TRUE(MiddleInsideQuotes(*EncodeCp932(folded)));
    }
    CellStore s;
    bool fromCp932 = false;
    ASSERT_EQ(LoadCsvIntoGrid(sjis, s, &fromCp932), "") << c.name;
    EXPECT_TRUE(fromCp932);
    EXPECT_TRUE(Cells(s) == want) << c.name;
  }
}

TEST(CsvLarge, AFaultInTheSecondHalfIsNamedAsFromTheStart) {
  TwoHalves always;
  TempDir dir;
  struct Case {
    std::string text;
    std::string error;  // the end of the message
  } cases[] = {
      {Records(9000, Plain) + "9001,\"open", "9002行目: 引用符が閉じていません"},
      {Records(kMaxRecords + 1, [](int r) { return std::to_string(r) + ",ab,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49"; }),
       "レコード数が9999を越えています"},
      {Records(9000, [](int r) { return r == 7000 ? std::string(600, ',') : Plain(r); }), "7001行目: 列数が513を越えています"},
  };
  for (const Case& c : cases) {
    ASSERT_GT(c.text.size(), 1u << 20);
    dir.WriteBytes("fault.csv", c.text);
    CellStore g;
    const std::string e = LoadCsvIntoGrid(dir.File("fault.csv"), g);
    EXPECT_TRUE(e.ends_with(c.error)) << e;
    EXPECT_EQ(g.Rows(), 0);
  }
  // The largest count of records with an empty last line is taken.
  const std::string full = Records(kMaxRecords, [](int r) { return std::to_string(r) + std::string(120, ',') + "x"; });
  ASSERT_GT(full.size(), 1u << 20);
  dir.WriteBytes("full.csv", full + "\r\n");
  CellStore g;
  ASSERT_EQ(LoadCsvIntoGrid(dir.File("full.csv"), g), "");
  EXPECT_EQ(g.Rows(), kMaxRecords + 1);
  EXPECT_EQ(g.Text(kMaxRecords, 120), "x");
  // A byte that is no CP932 in the second half names its place.
  std::string bytes = EncodeCp932(FoldCp932Variants(Records(9000, Plain))).value();
  const std::size_t at = bytes.rfind("170.");
  bytes[at] = '\xFD';
  dir.WriteBytes("bad.csv", bytes);
  const std::string e = LoadCsvIntoGrid(dir.File("bad.csv"), g);
  EXPECT_NE(e.find("(位置 " + std::to_string(at) + ")"), std::string::npos) << e;
  EXPECT_EQ(g.Rows(), kMaxRecords + 1);
}

}  // namespace
}  // namespace talo
