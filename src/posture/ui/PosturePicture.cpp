#include "posture/ui/PosturePicture.h"

#include <QPainter>
#include <QPen>

namespace talo {

PosturePicture::PosturePicture(QWidget* parent, int sideTwips) : QWidget(parent) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
  setForegroundRole(QPalette::WindowText);
  sidePixels_ = std::max(1, sideTwips * logicalDpiX() / 1440);
}

std::string PosturePicture::DrawPosture(std::string_view back, std::string_view arms, std::string_view legs,
                                        std::string_view load) {
  drawing_ = talo::DrawPosture(back, arms, legs, load);
  shown_ = drawing_.Drawn();
  update();
  return drawing_.Error;
}

void PosturePicture::Clear() {
  drawing_ = PostureDrawing{};
  shown_ = false;
  update();
}

void PosturePicture::paintEvent(QPaintEvent* /*event*/) {
  if (!shown_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Figure units to pixels: x -200..200 across, y 350 (top) .. -50 (bottom).
  const double sx = width() / kFigScaleWidth;
  const double sy = height() / kFigScaleHeight;
  auto map = [&](const FigPoint& p) { return QPointF((p.x - kFigScaleLeft) * sx, (p.y - kFigScaleTop) * sy); };

  QPen pen(palette().color(foregroundRole()));
  pen.setWidth(1);
  pen.setCosmetic(true);
  painter.setPen(pen);
  for (const FigLine& line : drawing_.Lines) painter.drawLine(map(line.from), map(line.to));

  painter.setBrush(Qt::white);
  const double r = kFigHeadRadius * sx;  // a round head whatever the aspect
  painter.drawEllipse(map(drawing_.Head), r, r);

  if (drawing_.LoadSide > 0) {
    painter.setBrush(Qt::NoBrush);
    const FigPoint& hand = drawing_.Points[14];
    const double h = drawing_.LoadSide / 2;
    painter.drawRect(QRectF(map({hand.x - h, hand.y + h}), map({hand.x + h, hand.y - h})));
  }
}

}  // namespace talo
