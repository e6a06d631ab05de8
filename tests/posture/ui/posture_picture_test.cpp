#include <QApplication>
#include <QImage>
#include <QtTest>

#include "posture/ui/PosturePicture.h"

namespace talo {

class PosturePictureTest : public QObject {
  Q_OBJECT

  // Renders the picture at a square size on a known palette: the grey of
  // dialogs as the window colour, and a background colour of text and
  // picture boxes that differs from it.
  static QImage Render(PosturePicture& pic, int side) {
    QPalette pal = pic.palette();
    pal.setColor(QPalette::Window, QColor(212, 208, 200));
    pal.setColor(QPalette::Base, QColor(250, 250, 240));
    pal.setColor(QPalette::WindowText, Qt::black);
    pic.setPalette(pal);
    pic.resize(side, side);
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::red);
    pic.render(&image);
    return image;
  }

  // Pixel of a figure point.
  static QPoint At(const FigPoint& p, int side) {
    return {static_cast<int>((p.x - kFigScaleLeft) * side / kFigScaleWidth),
            static_cast<int>((p.y - kFigScaleTop) * side / kFigScaleHeight)};
  }

  // TALO_PICTURE_DIR=folder keeps the rendered figures as PNG files to look at.
  static void Keep(const QImage& image, const char* name) {
    const QByteArray dir = qgetenv("TALO_PICTURE_DIR");
    if (!dir.isEmpty()) image.save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
  }

  static bool IsDark(QRgb c) { return qGray(c) < 120; }

  // Dark pixels within a small square around a point.
  static int DarkAround(const QImage& image, QPoint p, int radius) {
    int n = 0;
    for (int y = p.y() - radius; y <= p.y() + radius; ++y)
      for (int x = p.x() - radius; x <= p.x() + radius; ++x)
        if (image.valid(x, y) && IsDark(image.pixel(x, y))) ++n;
    return n;
  }

  static int DarkPixels(const QImage& image) { return DarkAround(image, {image.width() / 2, image.height() / 2}, image.width()); }

 private slots:
  void drawsAPersonScaledToTheSquare() {
    for (int side : {61, 105, 300}) {
      PosturePicture pic(nullptr, kPicPostureTwips);
      QCOMPARE(pic.DrawPosture("2", "3", "4", "3"), std::string());
      QImage image = Render(pic, side);
      if (side == 300) Keep(image, "posture-2343.png");
      const PostureDrawing& d = pic.Drawing();
      // The picture box's background at the corners, the line colour along the body.
      QCOMPARE(image.pixel(1, 1), QColor(250, 250, 240).rgb());
      QVERIFY(DarkAround(image, At(d.Points[7], side), 1) > 0);   // hip
      QVERIFY(DarkAround(image, At(d.Points[1], side), 1) > 0);   // toe
      QVERIFY(DarkAround(image, At(d.Points[12], side), 1) > 0);  // hand
      if (side >= 105) {
        // The head is a white disc; the load box is an outline, hollow inside.
        QCOMPARE(image.pixel(At(d.Head, side)), QColor(Qt::white).rgb());
        const FigPoint& hand = d.Points[14];
        QVERIFY(DarkAround(image, At({hand.x - 20, hand.y + 20}, side), 1) > 0);
        QVERIFY(DarkAround(image, At({hand.x + 20, hand.y - 20}, side), 1) > 0);
        QVERIFY(!IsDark(image.pixel(At({hand.x + 10, hand.y + 10}, side))));
      }
    }
  }

  void keepsTheDrawingAcrossRepaintsAndClears() {
    PosturePicture pic;
    pic.DrawRecordPosture("1", "1", "2", "1");
    const QImage first = Render(pic, 200);
    QVERIFY(DarkPixels(first) > 100);
    QCOMPARE(Render(pic, 200), first);  // painted again from what it keeps
    Keep(first, "posture-1121.png");

    pic.Clear();
    QCOMPARE(DarkPixels(Render(pic, 200)), 0);
  }

  void invalidCodeLeavesThePictureEmpty() {
    PosturePicture pic;
    pic.DrawPosture("4", "3", "7", "3");
    QCOMPARE(pic.DrawRecordPosture("-", "1", "1", "1"), std::string("背部コードエラー"));
    QCOMPARE(DarkPixels(Render(pic, 120)), 0);
    QCOMPARE(pic.DrawPosture("1", "4", "1", "1"), std::string("上肢コードエラー"));
    QCOMPARE(DarkPixels(Render(pic, 120)), 0);
  }

  void sizeHintFollowsTheTwipSide() {
    PosturePicture small;
    PosturePicture large(nullptr, kPicPostureTwips);
    QCOMPARE(small.sizeHint().width(), kPicKemboTwips * small.logicalDpiX() / 1440);
    QCOMPARE(large.sizeHint().width(), kPicPostureTwips * large.logicalDpiX() / 1440);
    QCOMPARE(large.sizeHint().height(), large.sizeHint().width());
  }
};

}  // namespace talo

QTEST_MAIN(talo::PosturePictureTest)
#include "posture_picture_test.moc"
