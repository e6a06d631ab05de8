#include "posture/PostureFigure.h"

#include <algorithm>
#include <optional>

#include "posture/Owas.h"

namespace talo {
namespace {

struct Offset {
  double x, y;
};

// Shoulders (points 8, 9) and head centre (10) relative to the hip, by back code.
constexpr Offset kBack[4][3] = {
    {{0, 70}, {0, 70}, {0, 100}},
    {{-49, 49}, {-49, 49}, {-70, 70}},
    {{-20, 70}, {20, 70}, {0, 100}},
    {{-63, 35}, {-35, 63}, {-70, 70}},
};

// By arms code: elbow 11 and hand 12 from shoulder 8, elbow 13 and hand 14 from shoulder 9.
constexpr Offset kArms[3][4] = {
    {{-42, -42}, {-100, -27}, {-52, -30}, {-112, -30}},
    {{-42, -42}, {-100, -27}, {-50, 15}, {-92, 57}},
    {{-60, 0}, {-102, 42}, {-50, 15}, {-92, 57}},
};

// By legs code, relative to the hip: points 3, 2, 1 (first leg: knee,
// ankle, toe) and 6, 5, 4 (second leg).
constexpr Offset kLegs[7][6] = {
    {{-60, 0}, {-60, -60}, {-65, -60}, {-50, -15}, {-35, -65}, {-40, -65}},
    {{-2.5, -60}, {-10, -120}, {-15, -120}, {2.5, -60}, {10, -120}, {15, -120}},
    {{0, -60}, {0, -120}, {-5, -120}, {-30, -52}, {26, -73}, {26, -78}},
    {{-42, -42}, {-21, -98}, {-26, -98}, {-30, -52}, {8, -98}, {3, -98}},
    {{-42, -42}, {0, -82}, {-5, -82}, {10, -60}, {66, -40}, {66, -45}},
    {{-42, -42}, {18, -52}, {18, -56}, {-20, -56}, {40, -51}, {40, -56}},
    {{-15, -43.5}, {-30, -87}, {-34, -84}, {15, -43.5}, {30, -87}, {26, -90}},
};

constexpr double kLoadSide[3] = {0, 20, 40};

// Lines drawn before the neck, as pairs of point numbers.
constexpr int kLines[13][2] = {
    {1, 2}, {2, 3}, {3, 7}, {4, 5}, {5, 6}, {6, 7},  // legs
    {7, 8}, {7, 9},                                  // trunk
    {8, 9},                                          // shoulders
    {8, 11}, {11, 12}, {9, 13}, {13, 14},            // arms
};

FigPoint At(const FigPoint& base, Offset o) { return {base.x + o.x, base.y + o.y}; }

}  // namespace

PostureDrawing DrawPosture(std::string_view back, std::string_view arms, std::string_view legs,
                           std::string_view load) {
  PostureDrawing d;
  std::optional<int> b = PostureCodeOf(BodyPart::Back, back);
  if (!b) {
    d.Error = "背部コードエラー";
    return d;
  }
  std::optional<int> a = PostureCodeOf(BodyPart::Arms, arms);
  if (!a) {
    d.Error = "上肢コードエラー";
    return d;
  }
  std::optional<int> l = PostureCodeOf(BodyPart::Legs, legs);
  if (!l) {
    d.Error = "下肢コードエラー";
    return d;
  }
  std::optional<int> w = PostureCodeOf(BodyPart::Load, load);
  if (!w) {
    d.Error = "重さコードエラー";
    return d;
  }

  auto& p = d.Points;
  const FigPoint hip = p[7];  // the origin of the construction
  const auto& bk = kBack[*b - 1];
  p[8] = At(hip, bk[0]);
  p[9] = At(hip, bk[1]);
  p[10] = At(hip, bk[2]);
  const auto& ar = kArms[*a - 1];
  p[11] = At(p[8], ar[0]);
  p[12] = At(p[8], ar[1]);
  p[13] = At(p[9], ar[2]);
  p[14] = At(p[9], ar[3]);
  const auto& lg = kLegs[*l - 1];
  p[3] = At(hip, lg[0]);
  p[2] = At(hip, lg[1]);
  p[1] = At(hip, lg[2]);
  p[6] = At(hip, lg[3]);
  p[5] = At(hip, lg[4]);
  p[4] = At(hip, lg[5]);

  // Centre on the mean x of all 14 points and stand the lowest point on y = 0.
  double sumX = 0;
  double minY = p[1].y;
  for (int i = 1; i <= 14; ++i) {
    sumX += p[static_cast<std::size_t>(i)].x;
    minY = std::min(minY, p[static_cast<std::size_t>(i)].y);
  }
  const double meanX = sumX / 14;
  for (int i = 1; i <= 14; ++i) {
    p[static_cast<std::size_t>(i)].x -= meanX;
    p[static_cast<std::size_t>(i)].y -= minY;
  }

  for (const auto& ln : kLines)
    d.Lines.push_back({p[static_cast<std::size_t>(ln[0])], p[static_cast<std::size_t>(ln[1])]});
  const FigPoint neck{(p[8].x + p[9].x) / 2, (p[8].y + p[9].y) / 2};
  d.Lines.push_back({neck, p[10]});
  d.Head = p[10];
  d.LoadSide = kLoadSide[*w - 1];
  return d;
}

}  // namespace talo
