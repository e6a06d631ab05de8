/*
 * A widget that keeps the last PostureDrawing and paints it through PaintPosture. PaintPosture
 * maps figure units onto any rectangle. A drawing whose codes were refused is kept but hidden.
 */
#include "posture/ui/PosturePicture.h"

#include <QPainter>
#include <QPen>

namespace talo {

PosturePicture::PosturePicture(QWidget* parent, int sideTwips) : QWidget(parent) {
  setAutoFillBackground(true);
  // The window-background colour of a picture box: white in the usual
  // scheme, not the grey of dialogs.
  setBackgroundRole(QPalette::Base);
  setForegroundRole(QPalette::WindowText);
  // Converts twips to pixels at 1440 per inch: 915 twips at 96 dpi gives 61 pixels, never less
  // than 1.
  sidePixels_ = std::max(1, sideTwips * logicalDpiX() / 1440);
}

std::string PosturePicture::DrawPosture(std::string_view back, std::string_view arms, std::string_view legs,
                                        std::string_view load) {
  drawing_ = talo::DrawPosture(back, arms, legs, load);
  // A failed drawing hides the picture, so no figure from an earlier call remains visible.
  shown_ = drawing_.Drawn();
  update();
  return drawing_.Error;
}

void PosturePicture::Clear() {
  drawing_ = PostureDrawing{};
  shown_ = false;
  update();
}

void PaintPosture(QPainter& painter, const QRectF& area, const PostureDrawing& drawing, const QColor& color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Figure units to pixels: x -200..200 across, y 350 (top) .. -50 (bottom).
  const double sx = area.width() / kFigScaleWidth;
  // kFigScaleHeight is negative, which flips y: figure y 350 maps to the top edge and -50 to the
  // bottom.
  const double sy = area.height() / kFigScaleHeight;
  auto map = [&](const FigPoint& p) {
    return QPointF(area.left() + (p.x - kFigScaleLeft) * sx, area.top() + (p.y - kFigScaleTop) * sy);
  };
  QPen pen(color);
  pen.setWidth(1);
  // A cosmetic pen stays one pixel wide whatever the scale.
  pen.setCosmetic(true);
  painter.setPen(pen);
  for (const FigLine& line : drawing.Lines) painter.drawLine(map(line.from), map(line.to));

  painter.setBrush(Qt::white);
  // Using sx for both axes keeps the head round.
  const double r = kFigHeadRadius * sx;  // a round head whatever the aspect
  painter.drawEllipse(map(drawing.Head), r, r);

  if (drawing.LoadSide > 0) {
    painter.setBrush(Qt::NoBrush);
    const FigPoint& hand = drawing.Points[14];
    const double h = drawing.LoadSide / 2;
    // A square of side LoadSide centred on point 14.
    painter.drawRect(QRectF(map({hand.x - h, hand.y + h}), map({hand.x + h, hand.y - h})));
  }
  painter.restore();
}

void PosturePicture::paintEvent(QPaintEvent* /*event*/) {
  // When hidden, only the auto-filled background shows.
  if (!shown_) return;
  QPainter painter(this);
  PaintPosture(painter, QRectF(rect()), drawing_, palette().color(foregroundRole()));
}

}  // namespace talo
