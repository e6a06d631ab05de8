/*
 * Checks the action-category table of the posture system. One test confirms that the shipped file
 * judges all 252 combinations of back, arms, legs and load as the published table does. Others
 * show that ParseAcTable reads comma-separated values wherever the line breaks fall and ignores
 * anything after the 252nd value. A damaged table is rejected with a message that names the first
 * bad value, and the output is left unchanged. LoadAcTable warns and switches the posture system
 * off when the file is missing, damaged or not CP932, and the shipped template loads only together
 * with the table.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "data/PropertyFile.h"
#include "posture/AcTable.h"
#include "posture/Owas.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

namespace talo {
namespace {

// The published OWAS action categories (Karhu, Kansi and Kuorinka): one row
// per (back, arms), legs 1 to 7 left to right, each triple loads 1, 2, 3.
const char* const kOwasCategories[12] = {
    "111 111 111 222 222 111 111",  // back 1, arms 1
    "111 111 111 222 222 111 111",  // back 1, arms 2
    "111 111 111 223 223 111 112",  // back 1, arms 3
    "223 223 223 333 333 222 233",  // back 2, arms 1
    "223 223 233 344 344 334 234",  // back 2, arms 2
    "334 223 333 344 444 444 234",  // back 2, arms 3
    "111 111 112 333 444 111 111",  // back 3, arms 1
    "223 111 112 444 444 333 111",  // back 3, arms 2
    "223 111 233 444 444 444 111",  // back 3, arms 3
    "233 223 223 444 444 444 234",  // back 4, arms 1
    "334 234 334 444 444 444 234",  // back 4, arms 2
    "444 234 334 444 444 444 234",  // back 4, arms 3
};

// The program folder is the temporary folder, so LoadAcTable reads the table placed there; the
// system name is set beforehand so a failed load can be seen clearing it.
App KemboApp(const TempDir& dir) {
  App app;
  app.ProgramDir = dir.Path();
  app.Doc.FileProperty.SystemName = "KEMBO";
  return app;
}

TEST(AcTable, ShippedTableHoldsThePublishedCategoriesForAll252Postures) {
  TempDir dir;
  dir.CopyFromProgramDir(kAcTableFileName);
  App app = KemboApp(dir);
  FakeUi ui;
  // Any message logged by the fake UI means the load failed; the assertion prints the first one.
  LoadAcTable(app, ui);
  ASSERT_TRUE(ui.log.empty()) << ui.log.front();
  ASSERT_TRUE(app.Kembo.AcTableLoaded);
  int checked = 0;
  for (int back = 1; back <= 4; ++back)
    for (int arms = 1; arms <= 3; ++arms) {
      // The published rows go back first, then arms, so back 2 with arms 3 is row (2-1)*3 + (3-1)
      // = 5; each space-separated triple belongs to one legs code, and its characters are loads 1
      // to 3.
      std::istringstream row(kOwasCategories[(back - 1) * 3 + (arms - 1)]);
      std::string triple;
      for (int legs = 1; legs <= 7; ++legs) {
        row >> triple;
        for (int load = 1; load <= 3; ++load) {
          EXPECT_EQ(JudgeAc(app.Kembo, std::to_string(back), std::to_string(arms), std::to_string(legs),
                            std::to_string(load)),
                    std::string(1, triple[static_cast<std::size_t>(load - 1)]))
              << "back " << back << " arms " << arms << " legs " << legs << " load " << load;
          ++checked;
        }
      }
    }
  EXPECT_EQ(checked, 252);
  // The shipped file itself is 84 lines of three, CR LF.
  std::string bytes = dir.ReadBytes(kAcTableFileName);
  EXPECT_EQ(bytes.substr(0, 7), "1,1,1\r\n");
  // Each line holds three one-digit values, two commas and CR LF, which is seven bytes, and 252
  // values at three per line make 84 lines.
  EXPECT_EQ(bytes.size(), 84u * 7u);
}

// 252 values counting 1,2,3,4,1,2,... so that every position is told apart
// from its neighbours.
std::vector<std::string> CyclingValues() {
  std::vector<std::string> v;
  // Value k is k % 4 + 1, so neighbours always differ and any shift of one position changes the
  // parsed table.
  for (int k = 0; k < 252; ++k) v.push_back(std::to_string(k % 4 + 1));
  return v;
}

// Puts perLine values on each line, joined by sep, and ends every line, the last one included,
// with LF; six values at three per line give "1,2,3\n4,1,2\n".
std::string Join(const std::vector<std::string>& v, int perLine, const char* sep = ",") {
  std::string s;
  for (std::size_t k = 0; k < v.size(); ++k) {
    s += v[k];
    s += (static_cast<int>(k % static_cast<std::size_t>(perLine)) == perLine - 1) ? "\n" : sep;
  }
  return s;
}

TEST(AcTable, LineBreaksMayFallAnywhere) {
  const std::vector<std::string> values = CyclingValues();
  std::array<int, kAcTableSize> threes{}, ones{}, sevens{};
  // The same values parse to the same table whether there are three, one or seven values per line.
  ASSERT_EQ(ParseAcTable(Join(values, 3), threes), "");
  ASSERT_EQ(ParseAcTable(Join(values, 1), ones), "");
  ASSERT_EQ(ParseAcTable(Join(values, 7, " , "), sevens), "");
  EXPECT_EQ(threes, ones);
  EXPECT_EQ(threes, sevens);
  // A comma that ends a line ("1,2,3,") leaves no value after it.
  std::string trailing = Join(values, 3);
  // Replaces each LF with " ,\r\n"; the next search starts four past the replaced position, beyond
  // the inserted text, so the new LF is not found again.
  for (std::size_t p = trailing.find('\n'); p != std::string::npos; p = trailing.find('\n', p + 4))
    trailing.replace(p, 1, " ,\r\n");
  std::array<int, kAcTableSize> commas{};
  ASSERT_EQ(ParseAcTable(trailing, commas), "");
  EXPECT_EQ(commas, threes);
  // k-th value: back k/63+1, arms (k/21)%3+1, legs (k/3)%7+1, load k%3+1.
  EXPECT_EQ(threes[0], 1);
  // AcTableIndex(2,1,1,1) is position 63, the first of back 2, so it holds 63 % 4 + 1 = 4;
  // (3,2,5,2) is 126 + 21 + 12 + 1 = 160, which holds 1.
  EXPECT_EQ(threes[static_cast<std::size_t>(AcTableIndex(2, 1, 1, 1))], 63 % 4 + 1);
  EXPECT_EQ(threes[static_cast<std::size_t>(AcTableIndex(3, 2, 5, 2))], (126 + 21 + 12 + 1) % 4 + 1);
}

TEST(AcTable, OneValuePerLineFileLoadsLikeTheShippedLayout) {
  TempDir dir;
  const std::vector<std::string> values = CyclingValues();
  // One CP932 value per line with a blank line at the start and at the end; only the values are
  // counted.
  dir.WriteCp932(kAcTableFileName, "\n" + Join(values, 1) + "\n");  // blank lines carry no value
  App app = KemboApp(dir);
  FakeUi ui;
  LoadAcTable(app, ui);
  EXPECT_TRUE(ui.log.empty());
  EXPECT_EQ(app.Doc.FileProperty.SystemName, "KEMBO");
  EXPECT_EQ(JudgeAc(app.Kembo, "1", "1", "1", "1"), "1");   // the first value
  EXPECT_EQ(JudgeAc(app.Kembo, "4", "3", "7", "3"), "4");   // the 252nd: 251 % 4 + 1
  EXPECT_EQ(JudgeAc(app.Kembo, "1", "1", "1", "2"), "2");
}

TEST(AcTable, ValuesAfterThe252ndAreIgnored) {
  std::vector<std::string> values = CyclingValues();
  std::array<int, kAcTableSize> table{};
  // Once 252 values have been read, the rest are not checked, even when they are out of range or
  // not numbers, and position 251 still holds 4.
  EXPECT_EQ(ParseAcTable(Join(values, 3) + "9,x\nanything\n", table), "");
  EXPECT_EQ(table[251], 4);
  // Also on the line of the 252nd value.
  std::string text = Join(values, 3);
  // Inserts ",99" before the final LF, so the extra value shares the line of the 252nd.
  text.insert(text.size() - 1, ",99");
  EXPECT_EQ(ParseAcTable(text, table), "");
}

TEST(AcTable, DamagedTableNamesTheFirstBadValue) {
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  };
  std::vector<std::string> values = CyclingValues();
  auto with = [&](std::size_t k, std::string v) {
    auto copy = values;
    copy[k] = std::move(v);
    return Join(copy, 3);
  };
  const Case cases[] = {
      {"too few", Join(std::vector<std::string>(values.begin(), values.begin() + 249), 3),
       "値が249個しかありません（252個必要です）"},
      {"empty file", "", "値が0個しかありません（252個必要です）"},
      {"out of range 5", with(4, "5"), "2行目: 5番目の値 [5] が1～4の整数ではありません"},
      {"zero", with(0, "0"), "1行目: 1番目の値 [0] が1～4の整数ではありません"},
      {"not a number", with(100, "A"), "34行目: 101番目の値 [A] が1～4の整数ではありません"},
      {"decimal", with(251, "2.0"), "84行目: 252番目の値 [2.0] が1～4の整数ではありません"},
      {"empty field", with(7, ""), "3行目: 8番目の値 [] が1～4の整数ではありません"},
      // A message quotes a short excerpt, never a whole field.
      {"10 MB field", with(3, std::string(10 << 20, '9')),
       "2行目: 4番目の値 [" + std::string(40, '9') + "…] が1～4の整数ではありません"},
  };
  for (const Case& c : cases) {
    std::array<int, kAcTableSize> table{};
    // Filling the table with 2 shows whether a failing parse wrote anything: every case except
    // "zero" would put 1 into table[0].
    table.fill(2);
    EXPECT_EQ(ParseAcTable(c.text, table), c.expected) << c.what;
    EXPECT_EQ(table[0], 2) << c.what << ": a damaged table changes nothing";
  }
}

TEST(AcTable, FailureShowsTheMessageAndStopsThePostureSystem) {
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // nullopt: no file
    std::string expected;
  };
  const std::string good = Join(CyclingValues(), 3);
  // The damaged file keeps only its first 20 bytes, far fewer than 252 values; the third file
  // cannot be decoded as CP932.
  const Case cases[] = {
      {"missing", std::nullopt, "Message[Warning] KEMBOシステムエラー: AC表ファイルが存在しません"},
      {"damaged", good.substr(0, 20), "Message[Warning] KEMBOシステムエラー: AC表ファイルが読み込めません\n"},
      {"not CP932", std::string("1,1,\x85\x40\r\n"), "Message[Warning] KEMBOシステムエラー: AC表ファイルが読み込めません\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (c.bytes) dir.WriteBytes(kAcTableFileName, *c.bytes);
    App app = KemboApp(dir);
    // The flag starts true so the test can see a failed load reset it.
    app.Kembo.AcTableLoaded = true;
    FakeUi ui;
    LoadAcTable(app, ui);
    ASSERT_EQ(ui.log.size(), 1u) << c.what;
    // Only the start of the message is compared; for a file that exists, the message continues
    // after a line break and includes the table path.
    EXPECT_EQ(ui.log[0].substr(0, c.expected.size()), c.expected) << c.what;
    if (c.bytes) {
      EXPECT_NE(ui.log[0].find(dir.File(kAcTableFileName)), std::string::npos) << c.what;
    }
    EXPECT_EQ(app.Doc.FileProperty.SystemName, "") << c.what;
    EXPECT_FALSE(app.Kembo.AcTableLoaded) << c.what;
    // With the table unloaded, judging even the first posture gives an empty category.
    EXPECT_EQ(JudgeAc(app.Kembo, "1", "1", "1", "1"), "") << c.what;
  }
}

// Loading the shipped template through LoadPropertyFile also loads the AC table copied next to it,
// and no message may appear.
TEST(KemboTemplate, ShippedTemplateLoadsAsThePostureSystem) {
  TempDir dir;
  dir.CopyFromProgramDir("kembo.ifp");
  dir.CopyFromProgramDir(kAcTableFileName);
  App app;
  app.ProgramDir = dir.Path();
  app.Settings.PropFilePath = dir.File("kembo.ifp");
  FakeUi ui;
  LoadPropertyFile(app, ui);
  ASSERT_TRUE(ui.Messages().empty()) << ui.Messages().front();
  EXPECT_EQ(app.Doc.FileProperty.SystemName, "KEMBO");
  EXPECT_EQ(app.Doc.FileProperty.FileType, "KEMBO");
  EXPECT_EQ(app.Doc.FileProperty.FileComment[1], "00:00:30");
  EXPECT_EQ(app.Doc.NEntItem, 8);
  EXPECT_EQ(app.NMaxItem, 8);
  EXPECT_TRUE(app.Kembo.AcTableLoaded);

  const int types[9] = {0, ItemType::Time, ItemType::SaFixed, ItemType::SaFixed, ItemType::SaFixed,
                        ItemType::SaFixed, ItemType::SaFixed, ItemType::SaFixed, ItemType::Text};
  // Index 0 of types is unused because items count from 1: item 1 is a time, items 2 to 7 are
  // SaFixed and item 8 is text.
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(app.Doc.ItemTable[static_cast<std::size_t>(i)].Type, types[i]) << i;
  // One code label per OWAS code of back, arms, legs and load; four categories.
  const int codes[] = {4, 3, 7, 3};
  // Items 2 to 5 have 4, 3, 7 and 3 codes, and each needs a missing mark and a label for every
  // code; item 6 holds the four categories.
  for (int i = 2; i <= 5; ++i) {
    const ItemDef& d = app.Doc.ItemTable[static_cast<std::size_t>(i)];
    EXPECT_EQ(d.NCode, codes[i - 2]) << i;
    EXPECT_FALSE(d.Missing.empty()) << i;
    for (int k = 1; k <= d.NCode; ++k) EXPECT_FALSE(d.Code(k).CodeLabel.empty()) << i << "/" << k;
  }
  EXPECT_EQ(app.Doc.ItemTable[6].NCode, 4);
  EXPECT_EQ(app.Doc.ItemTable[2].Code(1).CodeLabel, "まっすぐ");
  EXPECT_EQ(app.Doc.ItemTable[5].Code(3).CodeLabel, "20kg以上");
  EXPECT_GT(app.Doc.ItemTable[7].NCode, 0);
  const std::string bytes = dir.ReadBytes("kembo.ifp");
  EXPECT_EQ(bytes.substr(0, 7), "KEMBO\r\n");
  // Counts every LF and every CR LF pair; equal counts mean there is no bare LF, and the template
  // has 16 lines.
  std::size_t lf = 0, crlf = 0;
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    if (bytes[k] == '\n') ++lf;
    if (bytes.compare(k, 2, "\r\n") == 0) ++crlf;
  }
  EXPECT_EQ(lf, crlf);
  EXPECT_EQ(lf, 16u);
  // The work item may not have more codes than the app allows per item.
  EXPECT_LE(app.Doc.ItemTable[7].NCode, app.NMaxCode);
}

}  // namespace
}  // namespace talo

namespace talo {
namespace {

// Only the template is copied, not the table: the load stops with a single warning, the system
// name stays empty and no caption is set.
TEST(KemboTemplate, MissingTableStopsTheTemplateLoad) {
  TempDir dir;
  dir.CopyFromProgramDir("kembo.ifp");
  App app;
  app.ProgramDir = dir.Path();
  app.Settings.PropFilePath = dir.File("kembo.ifp");
  FakeUi ui;
  LoadPropertyFile(app, ui);
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Message[Warning] KEMBOシステムエラー: AC表ファイルが存在しません"});
  EXPECT_EQ(app.Doc.FileProperty.SystemName, "");
  EXPECT_EQ(ui.caption, "");  // the loader stopped before the caption
}

}  // namespace
}  // namespace talo
