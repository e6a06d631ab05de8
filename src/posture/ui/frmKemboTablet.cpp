/*
 * Builds and runs the posture input window, while the KemboTablet member tablet_ makes every
 * decision. The constructor places each control by a fixed twip rectangle that Place records in
 * placed_, and resizeEvent later turns every recorded rectangle and base font size into pixels for
 * the current window size. Button clicks, digit, Enter and Backspace keys, and the one-second
 * tick_ are forwarded to tablet_. tablet_ answers through the TabletView overrides, which set
 * texts, check buttons, draw the posture, start or stop ticking and play sounds. tablet_.Load runs
 * last in the constructor, once every widget and connection exists, and closeEvent hands over to
 * tablet_.Close only once.
 */
#include "posture/ui/frmKemboTablet.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QSoundEffect>
#include <QStyleOptionToolButton>
#include <QTime>
#include <QToolButton>
#include <QUrl>

#include "posture/PostureFigure.h"
#include "posture/ui/PosturePicture.h"
#include "posture/ui/frmKemboTimerSet.h"

namespace talo {

namespace {

// Builds the QString from pointer and length, so the view need not be null-terminated; the bytes
// are read as UTF-8.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The client area the controls are laid out in, in twips; the window
// itself opens at 8820 x 6615.
constexpr int kClientWidth = 8700;
// resizeEvent divides the current pixel width and height by these two values to get pixels per
// twip for every placed control.
constexpr int kClientHeight = 6200;
constexpr int kWindowWidth = 8820;
constexpr int kWindowHeight = 6615;

// Rows of the four body-part groups and the work-code block, in twips.
constexpr int kColumn = 780;
// Each body-part row is 660 twips below the previous one and its buttons are 600 high, which
// leaves a 60-twip gap; the work block starts 90 twips below the last row (2580 + 600 + 90 =
// 3270).
constexpr std::array<int, 4> kRowTop = {600, 1260, 1920, 2580};
constexpr int kWorkTop = 3270;

// A body-part button: its pictogram is the stick figure of its code with
// the other body parts neutral, painted at whatever size the button has.
class PictogramButton : public QToolButton {
 public:
  PictogramButton(int code, PostureDrawing drawing, QWidget* parent)
      : QToolButton(parent), code_(code), drawing_(std::move(drawing)) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    // The base class paints the frame and the checked state first, so the figure and the code
    // number are drawn over it.
    QToolButton::paintEvent(event);
    QPainter painter(this);
    // The figure's own extent fills the button, whatever its size.
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    auto extend = [&](const FigPoint& p, double r) {
      x0 = std::min(x0, p.x - r), x1 = std::max(x1, p.x + r), y0 = std::min(y0, p.y - r), y1 = std::max(y1, p.y + r);
    };
    for (const FigLine& line : drawing_.Lines) extend(line.from, 0), extend(line.to, 0);
    extend(drawing_.Head, kFigHeadRadius);
    // With a positive LoadSide, the box also covers half that amount on each side of Points[14].
    if (drawing_.LoadSide > 0) extend(drawing_.Points[14], drawing_.LoadSide / 2);
    // A drawing with no extent leaves only the plain button painted, which also keeps the division
    // below away from zero.
    if (x1 <= x0 || y1 <= y0) return;
    const QRectF inner = QRectF(rect()).adjusted(6, 6, -6, -6);
    // The smaller of the two ratios keeps the whole figure inside the margins with its aspect
    // intact; for example, a 60 x 50 px inner area and a figure box 30 wide and 40 high give s =
    // min(2, 1.25) = 1.25.
    const double s = std::min(inner.width() / (x1 - x0), inner.height() / (y1 - y0));
    // The rectangle stands for the figure's full scale, shifted so that the centre of the figure's
    // own box falls on the centre of inner.
    const QRectF area(inner.center().x() - ((x0 + x1) / 2 - kFigScaleLeft) * s,
                      inner.center().y() - (kFigScaleTop - (y0 + y1) / 2) * s, kFigScaleWidth * s, -kFigScaleHeight * s);
    // The ink colour follows the enabled state, so a disabled button also shows a greyed figure.
    PaintPosture(painter, area, drawing_, palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                         QPalette::ButtonText));
    QFont f = font();
    // The code number grows with the button and never drops below 6 pt; for example, a 48 px tall
    // button gives 8 pt.
    f.setPointSizeF(std::max(6.0, height() / 6.0));
    painter.setFont(f);
    painter.drawText(rect().adjusted(3, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(code_));
  }

 private:
  int code_;
  PostureDrawing drawing_;
};

// The figure of one code of a body part, the others neutral (straight back,
// arms down, standing on both straight legs, light load).
PostureDrawing Pictogram(TabletGroup group, int code) {
  // These are the neutral codes for the four body-part groups in TabletGroup order. Only the four
  // body-part groups call this, and their indices 0 to 3 fit v; for example, group 2 with code 5
  // draws ("1", "1", "5", "1").
  std::array<std::string, 4> v = {"1", "1", "2", "1"};
  v[static_cast<std::size_t>(group)] = std::to_string(code);
  return talo::DrawPosture(v[0], v[1], v[2], v[3]);
}

// BuildGroups uses these strings, indexed by group number, as the tooltips of the row labels.
const char* kGroupKeys[kTabletGroups] = {
    "数字キー 0～4 で選択（0 = 欠）、Backspace で前の群へ",
    "数字キー 0～3 で選択（0 = 欠）、Backspace で前の群へ",
    "数字キー 0～7 で選択（0 = 欠）、Backspace で前の群へ",
    "数字キー 0～3 で選択（0 = 欠）、Backspace で前の群へ",
    "数字キーで作業コードを選択（10 以上は 2 桁続けて、0 = 欠）、Enter で決定＆次",
};

}  // namespace

// Gives local time as whole seconds since midnight, with milliseconds truncated; for example,
// 13:05:07.900 gives 47107.
int SystemClock::SecondsOfDay() const { return QTime::currentTime().msecsSinceStartOfDay() / 1000; }

frmKemboTablet::frmKemboTablet(App& app, Ui& ui, DataWindow* grid, QWidget* dialogParent, QWidget* parent)
    : QWidget(parent), app_(app), ui_(ui), dialogParent_(dialogParent), tablet_(app, ui, *this, grid, clock_) {
  setObjectName("frmKemboTablet");
  setWindowTitle(kTabletTitle);
  setFocusPolicy(Qt::StrongFocus);

  // Controls are created with twip rectangles only; they get their pixel geometry in resizeEvent,
  // which the resize at the end of the constructor triggers.
  Label("時刻", 120, 90, 640, 420);
  txtTime_ = new QLineEdit("00:00:00", this);
  txtTime_->setObjectName("txtTime");
  Place(txtTime_, kColumn, 90, 1700, 420);
  Label("コード", 2600, 90, 700, 420);
  lblCode_ = new QLabel("1234-4: AC3", this);
  lblCode_->setObjectName("lblCode");
  Place(lblCode_, 3300, 90, 3600, 420);

  const char* rows[] = {"体幹", "上肢", "下肢", "重さ"};
  for (int g = 0; g < 4; ++g) groupLabels_[static_cast<std::size_t>(g)] = Label(rows[g], 120, kRowTop[g], 640, 600);
  groupLabels_[4] = Label("作業", 120, kWorkTop, 640, 420);
  // BuildGroups sets tooltips on groupLabels_, so all five labels must exist before it runs.
  BuildGroups();

  Label("コメント", 120, 5220, 640, 360);
  txtComment_ = new QLineEdit(this);
  txtComment_->setObjectName("txtComment");
  Place(txtComment_, kColumn, 5220, 7800, 360);

  picPosture_ = new PosturePicture(this, kPicPostureTwips);
  picPosture_->setObjectName("picPosture");
  Place(picPosture_, 7020, 960, 1575, 1575);
  cmdTimer_ = new QPushButton(kTimerCaption, this);
  cmdTimer_->setObjectName("cmdTimer");
  Place(cmdTimer_, 7020, 90, 1575, 420);
  lblTimer_ = new QLabel(this);
  lblTimer_->setObjectName("lblTimer");
  lblTimer_->setAlignment(Qt::AlignCenter);
  Place(lblTimer_, 7020, 540, 1575, 360);

  // Command buttons take no focus, so clicking them does not pull keyboard focus away from where
  // the digit keys are handled.
  auto command = [this](const char* name, const char* text, int left, int width) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    Place(b, left, 5660, width, 450);
    return b;
  };
  cmdBeforeRec_ = command("cmdBeforeRec", "前レコード", kColumn, 1500);
  cmdNextRec_ = command("cmdNextRec", "次レコード", 2380, 1500);
  cmdExec_ = command("cmdExec", "決　定", 4600, 1800);
  cmdExecNext_ = command("cmdExecNext", "決定＆次", 6600, 1995);
  cmdExecNext_->setToolTip("Enterキー");
  cmdTimer_->setFocusPolicy(Qt::NoFocus);

  for (auto* w : std::initializer_list<QWidget*>{txtTime_, lblCode_}) {
    QFont f = w->font();
    f.setBold(true);
    f.setPointSizeF(14.25);
    if (w == lblCode_) f.setFamily("monospace"), f.setStyleHint(QFont::Monospace);
    w->setFont(f);
  }
  // Place recorded each font size before the bold 14.25 pt change above. Reading the sizes again
  // makes resizeEvent scale from the sizes actually set; otherwise the first resize would put
  // those two fonts back to their earlier size.
  for (Placed& p : placed_) p.points = p.widget->font().pointSizeF();

  connect(cmdBeforeRec_, &QPushButton::clicked, this, [this] { tablet_.BeforeRec(); });
  connect(cmdNextRec_, &QPushButton::clicked, this, [this] { tablet_.NextRec(); });
  connect(cmdExec_, &QPushButton::clicked, this, [this] { tablet_.Exec(); });
  connect(cmdExecNext_, &QPushButton::clicked, this, [this] { tablet_.ExecNext(); });
  connect(cmdTimer_, &QPushButton::clicked, this, [this] { TimerClicked(); });
  tick_.setObjectName("tmKembo");
  // Each timeout hands one tick to tablet_; SetTicking decides when the timer runs.
  connect(&tick_, &QTimer::timeout, this, [this] { tablet_.Tick(); });

  // Twips become pixels at 1440 twips per inch; at 96 dpi the window opens at 8820 x 6615 twips,
  // which is 588 x 441 px.
  const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
  resize(static_cast<int>(kWindowWidth * dpi / 1440), static_cast<int>(kWindowHeight * dpi / 1440));
  // Load runs after all widgets and connections exist, because the TabletView calls it triggers
  // touch those widgets.
  tablet_.Load();
}

// Stops the timer so that no further timeout reaches tablet_ while the window is being destroyed.
frmKemboTablet::~frmKemboTablet() { tick_.stop(); }

// Records the widget, its design rectangle and its current point size for resizeEvent, and returns
// the widget unchanged.
QWidget* frmKemboTablet::Place(QWidget* w, int left, int top, int width, int height) {
  placed_.push_back({w, QRect(left, top, width, height), w->font().pointSizeF()});
  return w;
}

QLabel* frmKemboTablet::Label(const char* text, int left, int top, int width, int height) {
  auto* l = new QLabel(QString::fromUtf8(text), this);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Place(l, left, top, width, height);
  return l;
}

// Each group gets button 0, the missing-value button, plus buttons 1 to TabletButtons(group)
// inclusive. The QButtonGroup id equals that index, so idClicked passes the code straight to
// tablet_.Click. Body-part buttons sit in one row at 780 + i * 780 twips. Work buttons 1 and up
// fill columns of five; for example, i = 7 falls in column 1 and row 1, at x = 1560 + 1710 and y =
// 3270 + 375.
void frmKemboTablet::BuildGroups() {
  const char* names[kTabletGroups] = {"opBk", "opUL", "opLL", "opWt", "opWCode"};
  for (int g = 0; g < kTabletGroups; ++g) {
    const auto group = static_cast<TabletGroup>(g);
    auto* frame = new QButtonGroup(this);
    frame->setExclusive(true);
    groups_[static_cast<std::size_t>(g)] = frame;
    auto& list = buttons_[static_cast<std::size_t>(g)];
    groupLabels_[static_cast<std::size_t>(g)]->setToolTip(QString::fromUtf8(kGroupKeys[g]));
    for (int i = 0; i <= TabletButtons(group); ++i) {
      QAbstractButton* b;
      if (i == 0) {
        auto* t = new QToolButton(this);
        t->setText(kMissingButton);
        QFont f = t->font();
        f.setPointSizeF(18);
        t->setFont(f);
        b = t;
      } else if (group == TabletGroup::Work) {
        auto* t = new QToolButton(this);
        t->setToolButtonStyle(Qt::ToolButtonTextOnly);
        t->setStyleSheet("QToolButton { text-align: left; padding-left: 4px; }");
        b = t;
      } else {
        b = new PictogramButton(i, Pictogram(group, i), this);
      }
      // Object names combine the group prefix and the index, for example opBk_0.
      b->setObjectName(QString("%1_%2").arg(names[g]).arg(i));
      b->setCheckable(true);
      b->setFocusPolicy(Qt::NoFocus);
      frame->addButton(b, i);
      list.push_back(b);
      if (group != TabletGroup::Work)
        Place(b, kColumn + i * 780, kRowTop[static_cast<std::size_t>(g)], 735, 600);
      else if (i == 0)
        Place(b, kColumn, kWorkTop, 735, 5 * 375);
      else
        Place(b, 1560 + (i - 1) / 5 * 1710, kWorkTop + (i - 1) % 5 * 375, 1695, 375);
    }
    // group is captured by value, so each lambda keeps its own group after the loop moves on.
    connect(frame, &QButtonGroup::idClicked, this, [this, group](int id) { tablet_.Click(group, id); });
  }
}

// An index out of range yields null, so the TabletView setters below silently ignore it.
QAbstractButton* frmKemboTablet::Button(TabletGroup group, int button) const {
  const auto& list = buttons_[static_cast<std::size_t>(group)];
  return button >= 0 && button < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(button)] : nullptr;
}

void frmKemboTablet::TimerClicked() {
  // The dialog opens only when tablet_ allows it. It works on tablet_'s own timer and on clock_,
  // and tablet_ hears of a start only when the dialog is accepted.
  if (!tablet_.TimerButton()) return;
  frmKemboTimerSet dialog(app_, ui_, tablet_.Timer(), clock_, dialogParent_ ? dialogParent_ : this);
  if (dialog.exec() == QDialog::Accepted) tablet_.TimerStarted();
}

// ---- TabletView ------------------------------------------------------------

void frmKemboTablet::SetCaption(std::string_view caption) {
  // When the window sits inside a parent, the parent's title bar gets the same caption.
  setWindowTitle(Q(caption));
  if (parentWidget()) parentWidget()->setWindowTitle(Q(caption));
}
void frmKemboTablet::SetTimeText(std::string_view text) { txtTime_->setText(Q(text)); }
std::string frmKemboTablet::TimeText() const { return txtTime_->text().toStdString(); }
void frmKemboTablet::SetTimeToolTip(std::string_view tip) { txtTime_->setToolTip(Q(tip)); }
void frmKemboTablet::SetCommentText(std::string_view text) { txtComment_->setText(Q(text)); }
std::string frmKemboTablet::CommentText() const { return txtComment_->text().toStdString(); }
void frmKemboTablet::SetCodeText(std::string_view text) { lblCode_->setText(Q(text)); }
void frmKemboTablet::DrawPosture(int back, int arms, int legs, int load) {
  // PosturePicture takes the codes as strings, so each integer is converted with std::to_string.
  picPosture_->DrawPosture(std::to_string(back), std::to_string(arms), std::to_string(legs), std::to_string(load));
}
void frmKemboTablet::ClearPosture() { picPosture_->Clear(); }
void frmKemboTablet::Choose(TabletGroup group, int button) {
  // setChecked does not emit clicked or idClicked, so choosing a button here does not call back
  // into tablet_.Click; the exclusive group unchecks the previous choice.
  if (QAbstractButton* b = Button(group, button)) b->setChecked(true);
}
void frmKemboTablet::SetToolTip(TabletGroup group, int button, std::string_view tip) {
  if (QAbstractButton* b = Button(group, button)) b->setToolTip(Q(tip));
}
void frmKemboTablet::SetWorkButton(int button, std::string_view caption, std::string_view tip, bool enabled) {
  QAbstractButton* b = Button(TabletGroup::Work, button);
  if (!b) return;
  b->setText(Q(caption));
  b->setToolTip(Q(tip));
  b->setEnabled(enabled);
}
void frmKemboTablet::SetKeyGroup(TabletGroup group) {
  // The underlined row label marks the group that the next digit key goes to.
  for (int g = 0; g < kTabletGroups; ++g) {
    QFont f = groupLabels_[static_cast<std::size_t>(g)]->font();
    f.setUnderline(g == static_cast<int>(group));
    groupLabels_[static_cast<std::size_t>(g)]->setFont(f);
  }
}
void frmKemboTablet::SetTimerCaption(std::string_view caption) { cmdTimer_->setText(Q(caption)); }
void frmKemboTablet::SetTimerLabel(std::string_view text) { lblTimer_->setText(Q(text)); }
void frmKemboTablet::SetTicking(bool on) {
  // Starting an already running QTimer restarts its one-second interval.
  if (on)
    tick_.start(1000);
  else
    tick_.stop();
}

void frmKemboTablet::PlayWave(const std::string& path) {
  const QString file = QString::fromStdString(path);
  // A missing file is silently skipped, with no error reported.
  if (!QFile::exists(file)) return;  // a missing file is not played
  // The first lookup of a path inserts a null entry, which is then filled in, so each path gets
  // one QSoundEffect, owned by this window and reused later.
  QSoundEffect*& effect = sounds_[path];
  if (!effect) {
    effect = new QSoundEffect(this);
    effect->setSource(QUrl::fromLocalFile(file));
  }
  // A new sound cuts the previous one; neither waits for the other.
  if (playing_ && playing_ != effect) playing_->stop();
  effect->play();
  playing_ = effect;
}

void frmKemboTablet::Beep() { QApplication::beep(); }

// ---- events ----------------------------------------------------------------

void frmKemboTablet::closeEvent(QCloseEvent* event) {
  // closedDone_ makes tablet_.Close and the closed signal happen only once, even if closeEvent
  // arrives again; the event is accepted every time.
  if (!closedDone_) {
    closedDone_ = true;
    tablet_.Close();
    emit closed();
  }
  event->accept();
}

void frmKemboTablet::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const double sx = width() / static_cast<double>(kClientWidth);
  const double sy = height() / static_cast<double>(kClientHeight);
  const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
  const double designScale = dpi / 1440.0;  // pixels per twip at the design size
  // The font scale compares the current pixels per twip with the design value and never goes below
  // half. For example, at 96 dpi the design value is 1/15; a client area of 870 x 620 px gives
  // 0.1, so the scale is 1.5 and 14.25 pt becomes 21.375 pt.
  const double fontScale = std::max(0.5, std::min(sx, sy) / designScale);
  for (const Placed& p : placed_) {
    // Every placed widget scales independently by sx and sy, and its width and height never go
    // below 1 px.
    p.widget->setGeometry(static_cast<int>(p.twips.left() * sx), static_cast<int>(p.twips.top() * sy),
                          std::max(1, static_cast<int>(p.twips.width() * sx)),
                          std::max(1, static_cast<int>(p.twips.height() * sy)));
    // A non-positive base size, which QFont reports for pixel-sized fonts, is left unscaled.
    if (p.points > 0) {
      QFont f = p.widget->font();
      f.setPointSizeF(p.points * fontScale);
      p.widget->setFont(f);
    }
  }
  // Runs after the new geometry is applied, so tablet_ refreshes the code text with the sizes now
  // in place.
  tablet_.RefreshTabletCode();
}

void frmKemboTablet::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Digits, both Enter keys and Backspace go to tablet_ and are accepted; any other key goes to
  // the base class.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    tablet_.KeyDigit(key - Qt::Key_0);
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    tablet_.KeyEnter();
  } else if (key == Qt::Key_Backspace) {
    tablet_.KeyBackspace();
  } else {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

}  // namespace talo
