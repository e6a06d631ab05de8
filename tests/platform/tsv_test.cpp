/*
 * Tests the tab-separated clipboard format. EncodeTsv ends every row with CR LF and quotes only
 * cells that hold a tab, a quote or a line break, doubling the quotes inside them. DecodeTsv
 * accepts LF, CR or CR LF row ends and reads a quote as plain text unless it opens and closes a
 * whole cell.
 */
#include "platform/Tsv.h"

#include <gtest/gtest.h>

namespace talo {
namespace {

TEST(Tsv, EncodesRowsWithCrLfAndQuotesCellsThatNeedIt) {
  // The second row has one cell for each kind of character that forces quoting, and the rows
  // differ in length.
  const TextBlock rows = {{"a", "", "値"}, {"tab\there", "say \"hi\"", "two\r\nlines"}, {"lf\nonly", "plain"}};
  EXPECT_EQ(EncodeTsv(rows),
            "a\t\t値\r\n"
            "\"tab\there\"\t\"say \"\"hi\"\"\"\t\"two\r\nlines\"\r\n"
            "\"lf\nonly\"\tplain\r\n");
  // Decoding the encoded text must give back exactly the same rows, row lengths included.
  EXPECT_EQ(DecodeTsv(EncodeTsv(rows)), rows);
  EXPECT_EQ(EncodeTsv({}), "");
}

TEST(Tsv, DecodesWhatSpreadsheetsAndEditorsPutOnTheClipboard) {
  struct Case {
    const char* what;
    std::string text;
    TextBlock rows;
  };
  const Case cases[] = {
      {"one cell without a line end", "5", {{"5"}}},
      {"LF rows, last line end makes no row", "1\t2\n3\t4\n", {{"1", "2"}, {"3", "4"}}},
      {"CR rows", "1\r2", {{"1"}, {"2"}}},
      {"an empty line is a row of one empty cell", "1\r\n\r\n2\r\n", {{"1"}, {""}, {"2"}}},
      {"empty cells between and at the end", "\ta\t\r\n", {{"", "a", ""}}},
      {"rows keep their own lengths", "a\tb\tc\nd\n", {{"a", "b", "c"}, {"d"}}},
      {"quoted line break and tab", "\"x\ny\"\t\"p\tq\"\n", {{"x\ny", "p\tq"}}},
      {"doubled quotes", "\"a\"\"b\"", {{"a\"b"}}},
      {"a quote inside a cell is text", "5\"\t1", {{"5\"", "1"}}},
      {"a quote that does not close the cell is text", "\"A\" is\tx", {{"\"A\" is", "x"}}},
      {"an unclosed quote is text up to the line end", "\"abc\tx\ny", {{"\"abc", "x"}, {"y"}}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeTsv(c.text), c.rows);
  }
}

}  // namespace
}  // namespace talo
