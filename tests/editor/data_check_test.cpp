/*
 * Tests the whole-data check. CheckAllData walks every record and item of the open grid and writes
 * one status-log line per rejected value, in record order, followed by an error count; with no
 * errors it writes a single sentence instead. It changes no cell and does not move the cursor. The
 * tests cover the abort flag, which is polled through the UI's event processing once per record,
 * and a run over many records with second-core use forced on. They also cover the DataCheck entry
 * point, which needs an open file, and DataCheckLinePlace, which parses a log line back to its
 * record and item.
 */
#include <gtest/gtest.h>

#include "editor/DataCheck.h"
#include "editor/Validate.h"
#include "platform/SecondCore.h"
#include "support/FakeUi.h"

namespace talo {
namespace {

// Sets up four items: a text item, a two-code single answer without labels, a continuous item with
// missing text "-" whose code values 1 and 2 hold "0" and "250", and an unnamed date item. Column
// 0 plus items 1..4 make five columns.
struct CheckFixture {
  App app;
  FakeUi ui;
  CheckFixture() {
    app.Doc.NEntItem = 4;
    app.Doc.ItemTable[1].Name = "氏名";
    app.Doc.ItemTable[1].Type = ItemType::Text;
    app.Doc.ItemTable[2].Name = "性別";
    app.Doc.ItemTable[2].Type = ItemType::SaFixed;
    app.Doc.ItemTable[2].NCode = 2;
    app.Doc.ItemTable[3].Name = "身長";
    app.Doc.ItemTable[3].Type = ItemType::Continuous;
    app.Doc.ItemTable[3].Missing = "-";
    app.Doc.ItemTable[3].Code(1).CodeValue = "0";
    app.Doc.ItemTable[3].Code(2).CodeValue = "250";
    app.Doc.ItemTable[4].Name = "";
    app.Doc.ItemTable[4].Type = ItemType::Date;
    app.Doc.Cells.SetCols(5);
  }
  // Sizes the grid to the record count plus two rows, covering the heading row and one spare.
  // Inner vectors shorter than four leave the later cells empty.
  void Records(const std::vector<std::vector<std::string>>& recs) {
    app.Doc.NEntRec = static_cast<int>(recs.size());
    app.Doc.Cells.SetRows(app.Doc.NEntRec + 2);
    for (int r = 1; r <= app.Doc.NEntRec; ++r)
      for (std::size_t i = 0; i < recs[static_cast<std::size_t>(r) - 1].size(); ++i)
        app.Doc.Cells.SetText(r, static_cast<int>(i) + 1, recs[static_cast<std::size_t>(r) - 1][i]);
  }
};

TEST(CheckAllData, ListsEveryRejectedValueAndCounts) {
  CheckFixture f;
  // Record 3's empty sex and "-" height pass without a line, and so does record 4's "1,5".
  // Rejected text is shown upper-cased in brackets, so "x" is reported as [X].
  f.Records({{"山田", "1", "170.5", "2004/1/1"},
             {"", "3", "250", ""},
             {"佐藤", "", "-", "2001/2/29"},
             {"", "", "1,5", ""},
             {"", "x", "abc", "1"}});
  f.app.View.SetCurrent(3, 2);
  CheckAllData(f.app, f.ui);
  EXPECT_EQ(f.app.StatusLog,
            "第2レコード / 2)性別: 指定外コード [3]\r\n"
            "第2レコード / 3)身長: 範囲外データ [250]\r\n"
            "第3レコード / 4): 日付書式エラー [2001/2/29]\r\n"
            "第5レコード / 2)性別: 不適切文字 [X]\r\n"
            "第5レコード / 3)身長: 不適切文字 [ABC]\r\n"
            "第5レコード / 4): 日付書式エラー [1]\r\n"
            "\r\n\r\n<< 6個のエラーが見つかりました >>\r\n");
  // Nothing changes, the cursor included.
  EXPECT_EQ(f.app.Doc.Cells.Text(4, 3), "1,5");
  EXPECT_EQ(f.app.Doc.Cells.Text(1, 4), "2004/1/1");
  EXPECT_EQ(f.app.View.Row(), 3);
  EXPECT_EQ(f.app.View.Col(), 2);
  EXPECT_EQ(f.ui.processEventsCalls, 5);  // once per record
}

TEST(CheckAllData, CleanDataSaysSo) {
  CheckFixture f;
  f.Records({{"山田", "2", "-", "20040101"}});
  f.app.StatusLog = "old text";
  CheckAllData(f.app, f.ui);
  // The earlier log text is replaced rather than appended to.
  EXPECT_EQ(f.app.StatusLog, "データエラーは見つかりませんでした.\r\n");
  // Zero records give the same no-error sentence.
  f.Records({});
  CheckAllData(f.app, f.ui);
  EXPECT_EQ(f.app.StatusLog, "データエラーは見つかりませんでした.\r\n");
}

TEST(CheckAllData, AbortKeepsThePartialListWithoutSummary) {
  CheckFixture f;
  f.Records({{"", "9"}, {"", "9"}, {"", "9"}});
  // This hook runs inside the check's per-record event processing. Setting the flag on the second
  // call stops the check right after record 2's line, and no count summary follows.
  f.ui.onProcessEvents = [&] {
    if (f.ui.processEventsCalls == 2) f.app.AbortRequested = 1;
  };
  f.app.AbortRequested = 1;  // a stale request does not stop a new check
  CheckAllData(f.app, f.ui);
  EXPECT_EQ(f.app.StatusLog,
            "第1レコード / 2)性別: 指定外コード [9]\r\n"
            "第2レコード / 2)性別: 指定外コード [9]\r\n");
  EXPECT_EQ(f.ui.processEventsCalls, 2);
}

// Many records are checked two pieces at a time; the list is the one a
// check of value after value gives, in record order, and an abort in a
// later piece keeps exactly the records before it.
TEST(CheckAllData, ManyRecordsListInRecordOrder) {
  // Forces the second-core path even for a test run; the setting is put back to WhenIdle at the
  // end.
  SetSecondCoreUse(SecondCoreUse::Always);
  CheckFixture f;
  f.app.Doc.NEntItem = 40;  // text items without values after the four
  f.app.Doc.Cells.SetCols(41);
  std::vector<std::vector<std::string>> recs;
  std::string expected;
  std::size_t upTo25000 = 0;
  int errors = 0;
  const char* sexes[] = {"1", "2", "3", "x", ""};
  const char* heights[] = {"170.5", "250", "-", "abc", "1E400"};
  // The expected log is built by calling ValidateValue on each value in the same order the check
  // uses. upTo25000 keeps the log length after record 25000 for the abort run.
  for (int r = 1; r <= 30000; ++r) {
    // Sex cycles with r mod 5 and height with (r/5) mod 5. For example, r = 13 gets sex "x" and
    // height "-", since 13/5 = 2.
    recs.push_back({r % 7 == 0 ? "山田" : "", sexes[r % 5], heights[(r / 5) % 5], r % 11 == 0 ? "2001/2/29" : ""});
    for (int i = 1; i <= 4; ++i) {
      std::string value = recs.back()[static_cast<std::size_t>(i) - 1];
      const std::string error = ValidateValue(f.app.Doc.ItemTable, value, i);
      if (error.empty()) continue;
      ++errors;
      expected += "第" + std::to_string(r) + "レコード / " + std::to_string(i) + ")" +
                  f.app.Doc.ItemTable[static_cast<std::size_t>(i)].Name + ": " + error + "\r\n";
    }
    if (r == 25000) upTo25000 = expected.size();
  }
  f.Records(recs);
  CheckAllData(f.app, f.ui);
  EXPECT_EQ(f.app.StatusLog, expected + "\r\n\r\n<< " + std::to_string(errors) + "個のエラーが見つかりました >>\r\n");
  EXPECT_EQ(f.ui.processEventsCalls, 30000);

  f.ui.processEventsCalls = 0;
  // An abort raised on the 25000th event call must yield exactly the lines of records 1..25000,
  // even though that record lies in a later piece of the split.
  f.ui.onProcessEvents = [&] {
    if (f.ui.processEventsCalls == 25000) f.app.AbortRequested = 1;
  };
  CheckAllData(f.app, f.ui);
  EXPECT_EQ(f.app.StatusLog, expected.substr(0, upTo25000));
  EXPECT_EQ(f.ui.processEventsCalls, 25000);
  SetSecondCoreUse(SecondCoreUse::WhenIdle);
}

// Without an open file DataCheck does nothing. With one, it runs the check and shows the status
// window.
TEST(DataCheck, RunsOnlyWithAnOpenFileAndShowsTheStatusWindow) {
  CheckFixture f;
  f.Records({{"", "9"}});
  DataCheck(f.app, f.ui);
  EXPECT_TRUE(f.app.StatusLog.empty());
  EXPECT_FALSE(f.app.StatusWinShown);
  f.app.FileOpened = true;
  DataCheck(f.app, f.ui);
  EXPECT_TRUE(f.app.StatusWinShown);
  EXPECT_NE(f.app.StatusLog.find("<< 1個のエラーが見つかりました >>"), std::string::npos);
}

TEST(DataCheckLinePlace, ErrorLinesNameTheirCell) {
  struct Case {
    const char* line;
    bool place;
    int record, item;
  } cases[] = {
      {"第12レコード / 3)身長: 範囲外データ [250]", true, 12, 3},
      {"第1レコード / 512): 日付書式エラー [2024/2/30]", true, 1, 512},
      {"第9999レコード / 1)a)b: 不適切文字 [X]", true, 9999, 1},
      {"<< 3個のエラーが見つかりました >>", false, 0, 0},
      {"データエラーは見つかりませんでした.", false, 0, 0},
      {"", false, 0, 0},
      {"第レコード / 3)身長: x", false, 0, 0},
      {"第0レコード / 3)身長: x", false, 0, 0},
      {"第2レコード / )身長: x", false, 0, 0},
      {"第99999999999レコード / 3)x", false, 0, 0},
      {" 第2レコード / 3)身長: x", false, 0, 0},
  };
  // A line parses only if it starts exactly with 第, then a positive record number that fits, then
  // レコード / , a non-empty item number and ). The item name after ) may itself contain ). Zero, an
  // empty number, an oversized number or a leading space all fail.
  for (const Case& c : cases) {
    int record = 0, item = 0;
    EXPECT_EQ(DataCheckLinePlace(c.line, record, item), c.place) << c.line;
    if (c.place) {
      EXPECT_EQ(record, c.record) << c.line;
      EXPECT_EQ(item, c.item) << c.line;
    }
  }
  // Every line the check writes about a value is one.
  CheckFixture f;
  // Round trip: the first line the check writes must parse back to record 1, item 2.
  f.Records({{"", "3", "abc"}});
  CheckAllData(f.app, f.ui);
  const std::string first = f.app.StatusLog.substr(0, f.app.StatusLog.find("\r\n"));
  int record = 0, item = 0;
  ASSERT_TRUE(DataCheckLinePlace(first, record, item)) << first;
  EXPECT_EQ(record, 1);
  EXPECT_EQ(item, 2);
}

}  // namespace
}  // namespace talo
