/*
 * Checks loading of the SOLK comment list. ParseCommentList fills a CommentList from text and
 * returns an empty string on success, or else a message. LoadCommentList reads the CP932 file from
 * the program folder, reports problems through the UI and clears the system name when it fails.
 * The tests cover the shipped list loaded with the property file, block layouts, the padding of
 * names and labels, damaged and truncated lists, and text that does not decode. A failed load must
 * keep the list that was in memory before.
 */
#include <gtest/gtest.h>

#include "data/PropertyFile.h"
#include "fitness/CommentList.h"
#include "platform/Text.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"
#include "fitness/SolkFixtures.h"

namespace talo {
namespace {

using solktest::CommentListText;

// A program folder holding the given comment list.
struct Folder {
  TempDir dir;
  App app;
  FakeUi ui;
  // The system name is preset to "SOLK" so each test can see a failed load clear it. The list is
  // written in CP932 under the file name the error messages are expected to show.
  explicit Folder(const std::string& list) {
    app.ProgramDir = dir.Path();
    app.Doc.FileProperty.SystemName = "SOLK";
    dir.WriteCp932("SolkCmtLst.csv", list);
  }
};

TEST(CommentList, DeliveredTemplateStartsTheFitnessSystem) {
  TempDir dir;
  dir.CopyFromProgramDir("solk.ifp");
  dir.CopyFromProgramDir("SolkCmtLst.csv");
  App app;
  FakeUi ui;
  app.ProgramDir = dir.Path();
  app.Settings.PropFilePath = dir.File("solk.ifp");
  // Loading the shipped property file is expected to load the comment list as well. The streamed
  // ui.log.front() is evaluated only when the assertion fails, so an empty log is never read.
  LoadPropertyFile(app, ui);
  ASSERT_TRUE(ui.log.empty()) << ui.log.front();
  EXPECT_EQ(app.Doc.FileProperty.SystemName, "SOLK");
  EXPECT_EQ(app.Doc.FileProperty.FileType, "SOLK");
  EXPECT_EQ(app.Doc.NEntItem, 48);
  EXPECT_EQ(app.NMaxItem, 48);
  ASSERT_TRUE(app.Solk.CommentListLoaded);

  const CommentList& cl = app.Solk.Comments;
  // The answer items' codes match the factors' categories.
  const int answerItem[24] = {0, 4, 0, 9, 10, 11, 12, 13, 14, 15, 0, 0, 0, 0,
                              20, 21, 22, 23, 24, 25, 26, 27, 28, 46};
  // answerItem[f] is the item number answering factor f, or 0 where no answer item is checked.
  // Index 0 is unused because factors count from 1.
  for (int f = 1; f <= 23; ++f) {
    SCOPED_TRACE(f);
    // Every factor name is padded to the same length in code points, not in bytes.
    EXPECT_EQ(CodePointCount(cl.FactorName(f)), CodePointCount(cl.FactorName(1)));
    if (answerItem[f] == 0) continue;
    const ItemDef& item = app.Doc.ItemTable[static_cast<std::size_t>(answerItem[f])];
    EXPECT_EQ(item.Type, ItemType::SaFixed);
    // The answer item must be a fixed single-answer item with exactly as many codes as the factor
    // has categories.
    EXPECT_EQ(item.NCode, cl.CatCount(f));
  }
  // These items are expected to hold ranges rather than codes.
  for (int item : {6, 7, 8, 16, 17, 18, 19, 29, 35, 40, 45})
    EXPECT_TRUE(IsRangeType(app.Doc.ItemTable[static_cast<std::size_t>(item)].Type)) << item;
  EXPECT_EQ(cl.FactorGroup(23), Exercise);
  EXPECT_EQ(cl.RefCat(23), 2);  // not exercising is the reference
  // ... but those who exercise are the ones told to keep it up.
  for (int s = 1; s <= 3; ++s) {
    // AdviceText takes category, score kind, factor. Category 1 of factor 23 gets the same
    // keep-it-up text in every kind, while category 2 gets advice that opens by suggesting weekly
    // exercise.
    EXPECT_EQ(cl.AdviceText(1, s, 23), "現在の良い状態をこのまま続けましょう。");
    EXPECT_EQ(cl.AdviceText(2, s, 23).rfind("週１回以上の運動をすると、", 0), 0u) << cl.AdviceText(2, s, 23);
  }
  EXPECT_EQ(cl.CatCount(2), 3);  // the body-mass index classes
  EXPECT_EQ(app.Doc.ItemTable[5].Code(1).CodeLabel, "男性");
}

TEST(CommentList, ReadsBlocksAndPadsNamesAndLabels) {
  // Shortest name 2, longest 7 characters; a half-width blank counts as one.
  std::vector<std::string> names = {"体格", "週 回以上運動"};
  std::string text = CommentListText(names, 23, "<start>\n");  // no free header
  // Factor 3: three categories over two lines, a quoted label with a comma.
  std::string three = "3,\"F3\",3,3,2\n\"少ない\",\n\"半々,多め\",\"多い\"\n";
  // Advice lines go score kind by score kind, with categories inside each kind, so the line for
  // kind s and category c reads 三 followed by s and c.
  for (int s = 1; s <= 3; ++s)
    for (int c = 1; c <= 3; ++c) three += "三" + std::to_string(s) + std::to_string(c) + ", 読点も含む\n";
  // 7 is the length of "---- 3\n". The fixture's body after that marker, up to the "---- 4"
  // marker, is replaced.
  std::size_t from = text.find("---- 3\n") + 7, to = text.find("---- 4\n");
  text.replace(from, to - from, three);
  // Factor 4: the labels on the line of the numbers; the advice follows.
  std::string four = "4,\"喫煙\",2,1,1,\"吸わない\",\"吸う\"\n";
  for (int s = 1; s <= 3; ++s)
    for (int c = 1; c <= 2; ++c) four += "四" + std::to_string(s) + std::to_string(c) + "\n";
  from = text.find("---- 4\n") + 7, to = text.find("---- 5\n");
  text.replace(from, to - from, four);

  CommentList cl;
  // Success is reported as an empty message.
  ASSERT_EQ(ParseCommentList(text, cl), "");
  // Names are padded with full-width blanks to the longest name, 7 characters here. 体格 has 2
  // characters and gets 5 blanks; the 7-character name, whose half-width blank counts as one, is
  // left as it is.
  EXPECT_EQ(cl.FactorName(1), "体格　　　　　");
  EXPECT_EQ(cl.FactorName(2), "週 回以上運動");
  EXPECT_EQ(cl.FactorName(3), "F3　　　　　");
  EXPECT_EQ(cl.CatCount(3), 3);
  // The header 3,"F3",3,3,2 gives category count 3, reference category 3 and group 2, which must
  // read as Work.
  EXPECT_EQ(cl.RefCat(3), 3);
  EXPECT_EQ(cl.FactorGroup(3), Work);
  EXPECT_EQ(cl.CatLabel(1, 3), "少ない　　");  // the longest label "半々,多め" has 5 characters
  // The quoted label keeps its comma.
  EXPECT_EQ(cl.CatLabel(2, 3), "半々,多め");
  // Padding uses the longest label over all factors, so factor 1's 3-character label also gets 2
  // blanks to reach factor 3's width of 5.
  EXPECT_EQ(cl.CatLabel(2, 1), "いいえ　　");
  // An unquoted advice line keeps its comma and everything after it as one text.
  EXPECT_EQ(cl.AdviceText(3, 2, 3), "三23, 読点も含む");
  EXPECT_EQ(cl.FactorName(4), "喫煙　　　　　");
  EXPECT_EQ(cl.CatLabel(1, 4), "吸わない　");
  EXPECT_EQ(cl.CatLabel(2, 4), "吸う　　　");
  EXPECT_EQ(cl.AdviceText(1, 1, 4), "四11");
  EXPECT_EQ(cl.AdviceText(2, 3, 4), "四32");
  // Blocks left from the fixture keep its advice, named factor-kind-category.
  EXPECT_EQ(cl.AdviceText(2, 3, 23), "助言23-3-2");
  EXPECT_EQ(cl.AdviceText(1, 1, 5), "助言5-1-1");
}

TEST(CommentList, MissingFileStopsTheSystem) {
  TempDir dir;
  App app;
  FakeUi ui;
  app.ProgramDir = dir.Path();
  app.Doc.FileProperty.SystemName = "SOLK";
  // A missing file gives exactly one warning and clears the system name.
  LoadCommentList(app, ui);
  ASSERT_EQ(ui.log.size(), 1u);
  EXPECT_EQ(ui.log[0], "Message[Warning] SOLKシステムエラー: コメントリストファイルが存在しません");
  EXPECT_EQ(app.Doc.FileProperty.SystemName, "");
}

TEST(CommentList, DamagedListsAreReportedAndTheFormerListStays) {
  struct Case {
    const char* what;
    std::string text;
    std::string place;
  };
  // Each case pairs a damaged list with the part of the message that must locate the problem. The
  // last case puts a 100000-digit count in block 5, and the message must quote only its first 40
  // digits followed by an ellipsis.
  const Case cases[] = {
      {"no marker", CommentListText({}, 23, "見出し\n"), "<start>"},
      {"indented marker", CommentListText({}, 23, " <start>\n"), "<start>"},
      {"22 blocks", CommentListText({}, 22), "第23要因"},
      {"4 categories", CommentListText({}, 23, "<start>\n", 5, "5,\"F5\",4,1,1"), "39行目: 第5要因のカテゴリ数"},
      {"1 category", CommentListText({}, 23, "<start>\n", 5, "5,\"F5\",1,1,1"), "第5要因のカテゴリ数"},
      {"reference 3 of 2", CommentListText({}, 23, "<start>\n", 2, "2,\"F2\",2,3,1"), "第2要因の基準カテゴリ"},
      {"group 4", CommentListText({}, 23, "<start>\n", 7, "7,\"F7\",2,1,4"), "第7要因の要因グループ"},
      {"group not a number", CommentListText({}, 23, "<start>\n", 7, "7,\"F7\",2,1,健康"), "第7要因の要因グループ"},
      {"a long count", CommentListText({}, 23, "<start>\n", 5, "5,\"F5\"," + std::string(100000, '2') + ",1,1"),
       "第5要因のカテゴリ数 [" + std::string(40, '2') + "…] が"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder folder(c.text);
    // A name set before loading must still be there afterwards, which shows the failed load left
    // the former list in place.
    folder.app.Solk.Comments.FactorName(1) = "前の名前";
    LoadCommentList(folder.app, folder.ui);
    ASSERT_EQ(folder.ui.log.size(), 1u);
    const std::string& msg = folder.ui.log[0];
    // The message must begin with the warning and a line break, then name the file path and the
    // place.
    EXPECT_EQ(msg.rfind("Message[Warning] SOLKシステムエラー: コメントリストファイルが読み込めません\n", 0), 0u) << msg;
    EXPECT_NE(msg.find(folder.dir.File("SolkCmtLst.csv")), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.place), std::string::npos) << msg;
    // The 1000-byte limit must hold even for the 100000-digit field.
    EXPECT_LT(msg.size(), 1000u);
    EXPECT_EQ(folder.app.Doc.FileProperty.SystemName, "");
    EXPECT_EQ(folder.app.Solk.Comments.FactorName(1), "前の名前");
  }
}

TEST(CommentList, EveryTruncationOfTheDeliveredListIsReported) {
  TextFile file = ReadCp932File(std::string(TALO_SOURCE_DIR) + "/programdir/SolkCmtLst.csv");
  ASSERT_TRUE(file.ok);
  std::vector<std::string> lines = SplitLines(file.text);
  CommentList cl;
  ASSERT_EQ(ParseCommentList(file.text, cl), "");
  std::string prefix;
  // Each prefix of the shipped list that stops at a line end must fail. n runs up to lines.size()
  // - 2, so the prefixes hold from 1 line up to all but the last. For a 3-line list these are the
  // 1-line and 2-line prefixes; the whole list is the one expected to parse above.
  for (std::size_t n = 0; n + 1 < lines.size(); ++n) {
    prefix += lines[n] + "\r\n";
    EXPECT_NE(ParseCommentList(prefix, cl), "") << n + 1 << " lines";
  }
}

TEST(CommentList, TextThatIsNotCp932IsReported) {
  Folder folder("");
  folder.dir.WriteBytes("SolkCmtLst.csv", std::string("<start>\r\n\x85\x40\r\n", 10));
  // Content that does not decode as CP932 must be reported as unreadable, and the system name must
  // be cleared as well.
  LoadCommentList(folder.app, folder.ui);
  ASSERT_EQ(folder.ui.log.size(), 1u);
  EXPECT_NE(folder.ui.log[0].find("コメントリストファイルが読み込めません"), std::string::npos);
  EXPECT_EQ(folder.app.Doc.FileProperty.SystemName, "");
}

}  // namespace
}  // namespace talo
