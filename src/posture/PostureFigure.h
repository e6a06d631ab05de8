#pragma once
// Geometry of the OWAS stick figure: 14 points in figure units (y upwards,
// the figure faces left), the lines between them, the head and the load box.
// The Qt picture only scales and paints what this returns.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace talo {

struct FigPoint {
  double x = 0;
  double y = 0;
};

struct FigLine {
  FigPoint from;
  FigPoint to;
};

// The picture's coordinate system: x from -200 (left edge) to +200 (right
// edge), y from +350 (top edge) to -50 (bottom edge).
inline constexpr double kFigScaleLeft = -200;
inline constexpr double kFigScaleTop = 350;
inline constexpr double kFigScaleWidth = 400;
inline constexpr double kFigScaleHeight = -400;
inline constexpr double kFigHeadRadius = 10;

// Side of the square pictures, in twips: picKembo of the data window and
// picPosture of the tablet.
inline constexpr int kPicKemboTwips = 915;
inline constexpr int kPicPostureTwips = 1575;

struct PostureDrawing {
  // "" when the figure was drawn, else the error text of the first invalid
  // code ("背部コードエラー", "上肢コードエラー", "下肢コードエラー",
  // "重さコードエラー"); the picture then stays empty.
  std::string Error;
  // Points 1..14 at [1..14], normalised: centred on their mean x, the
  // lowest on y = 0. [0] is unused.
  std::array<FigPoint, 15> Points{};
  // Legs, trunk, shoulders, arms and, last, the neck, in drawing order.
  std::vector<FigLine> Lines;
  FigPoint Head;          // centre of the head circle (point 10)
  double LoadSide = 0;    // side of the load box centred on point 14; 0 for load 1

  bool Drawn() const { return Error.empty(); }
};

// The figure of a posture; the four values follow the validity rule of the
// posture codes (numbers or record texts).
PostureDrawing DrawPosture(std::string_view back, std::string_view arms, std::string_view legs,
                           std::string_view load);

}  // namespace talo
