#pragma once
// The square posture picture (picKembo on the data window, picPosture on
// the tablet): paints the stick figure of DrawPosture in the foreground
// colour on the window background, scaled to the widget's size, and keeps
// the drawing across repaints.
#include <QWidget>
#include <string>
#include <string_view>

#include "posture/PostureFigure.h"

class QPainter;
class QRectF;
class QColor;

namespace talo {

// Paints a drawing into `area` (x -200..200 across, y 350..-50 down) with
// lines of `color`; used by the pictures and the tablet's pictograms.
void PaintPosture(QPainter& painter, const QRectF& area, const PostureDrawing& drawing, const QColor& color);

class PosturePicture : public QWidget {
  Q_OBJECT

 public:
  // sideTwips: the picture's side at the screen's resolution (915 for
  // picKembo, 1575 for picPosture).
  explicit PosturePicture(QWidget* parent = nullptr, int sideTwips = kPicKemboTwips);

  // Clears the picture and draws the posture; returns "" when drawn, else
  // the error text of the first invalid code (the picture stays empty).
  std::string DrawPosture(std::string_view back, std::string_view arms, std::string_view legs,
                          std::string_view load);
  // The figure of a record's cells of items 2 to 5.
  std::string DrawRecordPosture(std::string_view back, std::string_view arms, std::string_view legs,
                                std::string_view load) {
    return DrawPosture(back, arms, legs, load);
  }
  // Empties the picture.
  void Clear();

  const PostureDrawing& Drawing() const { return drawing_; }
  QSize sizeHint() const override { return {sidePixels_, sidePixels_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PostureDrawing drawing_;
  bool shown_ = false;
  int sidePixels_;
};

}  // namespace talo
