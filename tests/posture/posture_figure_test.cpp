/*
 * Tests DrawPosture, which turns four code strings into a PostureDrawing with points 1–14, lines,
 * a head, a load side and an error text. The cases check exact coordinates for two postures, that
 * the points are centred on x = 0, and the order of the lines. They also check that every valid
 * posture fits the picture and that the first invalid code names its body part and draws nothing.
 */
#include <gtest/gtest.h>

#include "posture/PostureFigure.h"

namespace talo {
namespace {

// x is checked to 1e-3 since its expected values are given to three decimals; y values are exact,
// so 1e-9.
void ExpectAt(const FigPoint& p, double x, double y, const char* what) {
  EXPECT_NEAR(p.x, x, 1e-3) << what;
  EXPECT_NEAR(p.y, y, 1e-9) << what;
}

TEST(PostureFigure, StandingStraightIsCentredAndStandsOnTheGround) {
  PostureDrawing d = DrawPosture("1", "1", "2", "1");
  ASSERT_TRUE(d.Drawn());
  const auto& p = d.Points;
  // Points 1, 2, 4 and 5 lie on y = 0, with 3 and 6 at 60.
  for (int i : {1, 2, 4, 5}) EXPECT_DOUBLE_EQ(p[static_cast<std::size_t>(i)].y, 0) << i;
  EXPECT_DOUBLE_EQ(p[3].y, 60);
  EXPECT_DOUBLE_EQ(p[6].y, 60);
  ExpectAt(p[7], 21.857, 120, "hip");
  ExpectAt(p[8], 21.857, 190, "shoulder 1");
  ExpectAt(p[9], 21.857, 190, "shoulder 2");
  ExpectAt(p[10], 21.857, 220, "head");
  ExpectAt(p[12], -78.143, 163, "hand 1");
  ExpectAt(p[14], -90.143, 160, "hand 2");
  // The points' x values sum to zero, which puts the figure's mean on x = 0 and gives the hip its
  // unround 21.857.
  double sumX = 0;
  for (int i = 1; i <= 14; ++i) sumX += p[static_cast<std::size_t>(i)].x;
  EXPECT_NEAR(sumX, 0, 1e-9);
  EXPECT_EQ(d.LoadSide, 0);
  ExpectAt(d.Head, 21.857, 220, "head circle");
}

TEST(PostureFigure, BentWithArmsUpAndHeavyLoad) {
  PostureDrawing d = DrawPosture("2", "3", "4", "3");
  ASSERT_TRUE(d.Drawn());
  ExpectAt(d.Points[10], -14.571, 168, "head");
  ExpectAt(d.Points[14], -85.571, 204, "hand with the load");
  EXPECT_EQ(d.LoadSide, 40);
  // The load side is 40 for load 3, 20 for load 2 and 0 for load 1.
  EXPECT_EQ(DrawPosture("2", "3", "4", "2").LoadSide, 20);
}

TEST(PostureFigure, LinesRunLegsTrunkShouldersArmsThenNeck) {
  PostureDrawing d = DrawPosture("3", "2", "7", "1");
  ASSERT_EQ(d.Lines.size(), 14u);
  const auto& p = d.Points;
  // The first thirteen lines join these numbered points in this order.
  const int pairs[13][2] = {{1, 2}, {2, 3}, {3, 7}, {4, 5}, {5, 6},   {6, 7},  {7, 8},
                            {7, 9}, {8, 9}, {8, 11}, {11, 12}, {9, 13}, {13, 14}};
  for (std::size_t k = 0; k < 13; ++k) {
    ExpectAt(d.Lines[k].from, p[static_cast<std::size_t>(pairs[k][0])].x, p[static_cast<std::size_t>(pairs[k][0])].y, "from");
    ExpectAt(d.Lines[k].to, p[static_cast<std::size_t>(pairs[k][1])].x, p[static_cast<std::size_t>(pairs[k][1])].y, "to");
  }
  // The neck runs from between the shoulders (twisted back: apart) to the head.
  ExpectAt(d.Lines[13].from, (p[8].x + p[9].x) / 2, (p[8].y + p[9].y) / 2, "neck");
  ExpectAt(d.Lines[13].to, p[10].x, p[10].y, "neck to head");
  EXPECT_NE(p[8].x, p[9].x);
}

// Load 3 has the widest load side, so if each point plus half of it stays inside the scale, every
// load fits; the head radius is checked below the top.
TEST(PostureFigure, EveryPostureFitsThePicture) {
  for (int b = 1; b <= 4; ++b)
    for (int a = 1; a <= 3; ++a)
      for (int l = 1; l <= 7; ++l) {
        PostureDrawing d = DrawPosture(std::to_string(b), std::to_string(a), std::to_string(l), "3");
        ASSERT_TRUE(d.Drawn());
        for (int i = 1; i <= 14; ++i) {
          const FigPoint& q = d.Points[static_cast<std::size_t>(i)];
          EXPECT_GE(q.y, 0);
          EXPECT_GT(q.x - d.LoadSide / 2, kFigScaleLeft);
          EXPECT_LT(q.x + d.LoadSide / 2, kFigScaleLeft + kFigScaleWidth);
          EXPECT_LT(q.y + kFigHeadRadius, kFigScaleTop);
        }
      }
}

TEST(PostureFigure, FirstInvalidCodeNamesItsBodyPartAndDrawsNothing) {
  struct Case {
    const char *back, *arms, *legs, *load, *error;
  };
  // Codes are checked as back, arms, legs, then load, and the first failure names its part.
  const Case cases[] = {
      {"1", "4", "1", "1", "上肢コードエラー"},
      {"9", "4", "9", "9", "背部コードエラー"},  // back is checked first
      {"-", "1", "1", "1", "背部コードエラー"},  // missing-value text in the back cell
      {"", "", "", "", "背部コードエラー"},       // the empty row after the last record
      {"1", "1", "0", "1", "下肢コードエラー"},
      {"1", "1", "7", "x", "重さコードエラー"},
  };
  for (const Case& c : cases) {
    PostureDrawing d = DrawPosture(c.back, c.arms, c.legs, c.load);
    EXPECT_EQ(d.Error, c.error);
    EXPECT_FALSE(d.Drawn());
    EXPECT_TRUE(d.Lines.empty());
  }
  // Spaced or decimal codes are accepted by their value.
  EXPECT_EQ(DrawPosture(" 2", "1.0", "7", "1").Error, "");
}

}  // namespace
}  // namespace talo
