/*
 * Builds the SOLK analysis condition dialog from twip design coordinates converted to pixels, and
 * fills its boxes from AnaConditionOpen. On the start button it gathers the boxes into fields for
 * AnaConditionStart. The dialog deletes itself when closed. Start and reject share the running_
 * flag, so that neither a second start nor a cancel takes effect while an evaluation is in
 * progress.
 */
#include "fitness/ui/frmSolkAnaCondition.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "fitness/AnaCondition.h"

namespace talo {
namespace {

// Design positions are in twips, 15 to a pixel.
int Px(int twips) { return twips / 15; }
// Each coordinate is truncated on its own, e.g. Box(300, 135, 2790, 660) gives (20, 9, 186, 44).
QRect Box(int x, int y, int w, int h) { return {Px(x), Px(y), Px(w), Px(h)}; }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Only the top-left is designed; the label then takes the size of its text.
QLabel* Label(QWidget* parent, const char* text, int x, int y) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->move(Px(x), Px(y));
  label->adjustSize();
  return label;
}

}  // namespace

QRect frmSolkAnaCondition::FrameGeometry() { return Box(45, 315, 6435, 3300); }

frmSolkAnaCondition::frmSolkAnaCondition(App& app, Ui& ui, QWidget* parent)
    : QDialog(parent), app_(app), ui_(ui) {
  setObjectName("frmSolkAnaCondition");
  setWindowTitle(kAnaConditionTitle);
  // The host frame closes when the dialog finishes, so accept and reject both end with the dialog
  // freed.
  setAttribute(Qt::WA_DeleteOnClose);
  // The design size 6435 x 3300 twips; the controls reach 3075 twips down,
  // so the title bar comes on top of it.
  setFixedSize(Px(6435) - 8, Px(3300));

  auto* mode = new QGroupBox("評価法", this);
  mode->setGeometry(Box(300, 135, 2790, 660));
  anaMode_[0] = new QRadioButton("個別評価", mode);
  anaMode_[0]->move(Px(270), Px(240));
  anaMode_[1] = new QRadioButton("全体評価", mode);
  anaMode_[1]->move(Px(1410), Px(240));

  Label(this, "処理レコード範囲", 315, 1005);
  startRec_ = new QLineEdit(this);
  startRec_->setObjectName("txtSolkStartRec");
  // The edit boxes grow by 2 pixels above and below their design box.
  startRec_->setGeometry(Box(1815, 975, 1035, 270).adjusted(0, -2, 0, 2));
  Label(this, "～", 2955, 1020);
  endRec_ = new QLineEdit(this);
  endRec_->setObjectName("txtSolkEndRec");
  endRec_->setGeometry(Box(3255, 975, 1065, 270).adjusted(0, -2, 0, 2));

  Label(this, "集計する部署コード", 300, 1455);
  sumCode_ = new QLineEdit(this);
  sumCode_->setObjectName("txtSumCode");
  sumCode_->setGeometry(Box(1965, 1425, 4200, 270).adjusted(0, -2, 0, 2));
  Label(this, "- 空白は全コード", 420, 1695);
  Label(this, "- 複数コードはコンマで区切る", 420, 1935);
  Label(this, "（例： 1または３または５なら、1,3,5）", 525, 2205);

  auto* output = new QGroupBox("出力", this);
  output->setGeometry(Box(300, 2475, 2820, 600));
  outputMode_[0] = new QRadioButton("簡易", output);
  outputMode_[0]->move(Px(270), Px(225));
  outputMode_[1] = new QRadioButton("詳細", output);
  outputMode_[1]->move(Px(1515), Px(225));

  start_ = new QPushButton("集計開始", this);
  start_->setObjectName("cmdStart");
  start_->setGeometry(Box(3915, 2520, 975, 495));
  start_->setDefault(true);
  cancel_ = new QPushButton("取　消", this);
  cancel_->setObjectName("cmdCancel");
  cancel_->setGeometry(Box(5100, 2520, 975, 495));
  cancel_->setAutoDefault(false);

  const AnaConditionFields f = AnaConditionOpen(app_);
  // evalMode and outputMode index the two-button arrays, so AnaConditionOpen has to yield 0 or 1
  // for each.
  anaMode_[f.evalMode]->setChecked(true);
  outputMode_[f.outputMode]->setChecked(true);
  startRec_->setText(Q(f.firstRec));
  endRec_->setText(Q(f.lastRec));
  sumCode_->setText(Q(f.deptCodes));

  connect(start_, &QPushButton::clicked, this, &frmSolkAnaCondition::Start);
  connect(cancel_, &QPushButton::clicked, this, &frmSolkAnaCondition::reject);
}

void frmSolkAnaCondition::Start() {
  if (running_) return;
  AnaConditionFields f;
  // Only the first button is tested; any other state counts as the second choice.
  f.evalMode = anaMode_[0]->isChecked() ? 0 : 1;
  f.firstRec = startRec_->text().toStdString();
  f.lastRec = endRec_->text().toStdString();
  f.deptCodes = sumCode_->text().toStdString();
  f.outputMode = outputMode_[0]->isChecked() ? 0 : 1;
  // The evaluation lets window events run: no second start meanwhile.
  running_ = true;
  // Disabling the dialog blocks input to its controls while AnaConditionStart runs.
  setEnabled(false);
  const bool done = AnaConditionStart(app_, ui_, f);
  setEnabled(true);
  running_ = false;
  // On refusal the dialog stays open and focus returns to the first record box for correction.
  if (done) accept();
  else startRec_->setFocus();
}

void frmSolkAnaCondition::reject() {
  if (running_) return;  // the progress display's abort controls stop a run
  // The cancel hook runs before the dialog closes.
  AnaConditionCancel(app_);
  QDialog::reject();
}

}  // namespace talo
