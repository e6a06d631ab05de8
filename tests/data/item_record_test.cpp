/*
 * Checks ReadItemRecord, which reads one item definition from a FieldReader under either template
 * rules or data-file rules. It returns an error text, or an empty string on success, and fills an
 * ItemDef. A last test shows how code pairs are read and where the reader stops.
 */
#include <gtest/gtest.h>

#include "data/ItemRecord.h"

namespace talo {
namespace {

// The template and a data file share one item-record reader; these are the
// places where their layouts and rules differ.
TEST(ItemRecord, TemplateAndDataFileRules) {
  // Data-file records carry a hidden flag between the width and the code count; template records
  // have none. That is why the two layouts differ in the table rows.
  struct Case {
    const char* what;
    bool dataFile;
    const char* record;
    const char* error;
    const char* name;
    int width;
    bool hidden;
    int nCode;
  } cases[] = {
      {"template trims", false, "1,\" 身長 \",\"cm\",2,\"\",\"\",800,3,\"\",\"\",\"\"", "", "身長", 800, false, 3},
      {"data file keeps blanks", true, "1,\" 身長 \",\"cm\",2,\"\",\"\",800,False,3,\"\",\"\",\"\"", "", " 身長 ", 800, false, 3},
      {"hidden flag in any case", true, "1,\"a\",\"\",3,\"\",\"\",800, TRUE ,1,\"x\"", "", "a", 800, true, 1},
      {"bad hidden flag", true, "1,\"a\",\"\",3,\"\",\"\",800,yes,1,\"x\"", "第1項目の非表示の指定が不正です", "", 0, false, 0},
      {"template refuses a wide column", false, "1,\"a\",\"\",3,\"\",\"\",40000,1,\"x\"", "第1項目の幅が不正です", "", 0, false, 0},
      {"template refuses a negative width", false, "1,\"a\",\"\",3,\"\",\"\",-1,1,\"x\"", "第1項目の幅が不正です", "", 0, false, 0},
      {"data file clamps the width", true, "1,\"a\",\"\",3,\"\",\"\",40000,False,1,\"x\"", "", "a", 32767, false, 1},
      {"template code limit", false, "1,\"a\",\"\",3,\"\",\"\",800,51", "第1項目のコード数が50を越えています", "", 0, false, 0},
      {"data file code limit", true, "1,\"a\",\"\",3,\"\",\"\",800,False,51", "第1項目のコード数が不正です", "", 0, false, 0},
      {"bad type", false, "1,\"a\",\"\",9,\"\",\"\",800,0", "第1項目の型が不正です", "", 0, false, 0},
      {"short record", false, "1,\"a\",\"\"", "第1項目の定義が足りません", "", 0, false, 0},
      {"missing codes", false, "1,\"a\",\"\",3,\"\",\"\",800,2,\"x\"", "第1項目のコードが足りません", "", 0, false, 0},
  };
  // Worked rows: width 40000 is refused under template rules but clamped to 32767 in a data file.
  // 51 codes fail under both rules, with different messages. The hidden flag is read regardless of
  // case and surrounding blanks.
  for (const Case& c : cases) {
    FieldReader r(c.record);
    ItemDef d;
    const std::string e =
        ReadItemRecord(r, 1, c.dataFile ? ItemRecordRules::DataFile() : ItemRecordRules::Template(), d);
    EXPECT_EQ(e, c.error) << c.what;
    // On an error the expected fields are not compared.
    if (!e.empty()) continue;
    EXPECT_EQ(d.Name, c.name) << c.what;
    EXPECT_EQ(d.Width, c.width) << c.what;
    EXPECT_EQ(d.Hidden, c.hidden) << c.what;
    EXPECT_EQ(d.NCode, c.nCode) << c.what;
  }
}

TEST(ItemRecord, FreeCodesComeAsValueAndLabelPairs) {
  // Free-code items list each code as a value then a label; the trailing "5," starts a second
  // record.
  FieldReader r("4,\"血液型\",\"\",4,\"\",\"\",700,2,\"A\",\"A型\",\"B\",\"B型\"\n5,");
  ItemDef d;
  ASSERT_EQ(ReadItemRecord(r, 4, ItemRecordRules::Template(), d), "");
  ASSERT_EQ(d.NCode, 2);
  EXPECT_EQ(d.Code(2).CodeValue, "B");
  EXPECT_EQ(d.Code(2).CodeLabel, "B型");
  EXPECT_EQ(r.Next(), "5");  // the reader stops at the next record
}

}  // namespace
}  // namespace talo
