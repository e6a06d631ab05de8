/*
 * Shows a modal dialog that takes the recording interval and the two timer options and starts the
 * given KemboTimer. The interval field is prefilled from the document's second file comment, and
 * each checkbox is ticked only when its App flag equals 1. Start hands all three values, the timer
 * and the clock to StartKemboTimer and closes the dialog as accepted only when that call succeeds;
 * Cancel rejects it.
 */
#include "posture/ui/frmKemboTimerSet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace talo {

frmKemboTimerSet::frmKemboTimerSet(App& app, Ui& ui, KemboTimer& timer, const Clock& clock, QWidget* parent)
    : QDialog(parent), app_(app), ui_(ui), timer_(timer), clock_(clock) {
  setObjectName("frmKemboTimerSet");
  setWindowTitle("タイマ設定");
  setModal(true);
  QFont f = font();
  f.setBold(true);
  f.setPointSizeF(11.25);
  setFont(f);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("記録間隔 (hh:mm:ss)", this), 0, 0);
  interval_ = new QLineEdit(QString::fromStdString(app.Doc.FileProperty.FileComment[1]), this);
  interval_->setObjectName("txtKemboIntvTime");
  grid->addWidget(interval_, 0, 1);
  useTimerTime_ = new QCheckBox("時刻データは現在時刻を使う", this);
  useTimerTime_->setObjectName("chkKemboUseTimerTime");
  useTimerTime_->setChecked(app.UseTimerTime == 1);
  grid->addWidget(useTimerTime_, 1, 0, 1, 2);
  useVoiceAlarm_ = new QCheckBox("音声警告を使う", this);
  useVoiceAlarm_->setObjectName("chkKemboUseVoiceAlarm");
  useVoiceAlarm_->setChecked(app.UseVoiceAlarm == 1);
  grid->addWidget(useVoiceAlarm_, 2, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  start_ = new QPushButton("タイマ開始", this);
  start_->setObjectName("cmdStart");
  start_->setDefault(true);
  cancel_ = new QPushButton("キャンセル", this);
  cancel_->setObjectName("cmdCancel");
  buttons->addStretch();
  buttons->addWidget(start_);
  buttons->addWidget(cancel_);
  grid->addLayout(buttons, 3, 0, 1, 2);
  connect(start_, &QPushButton::clicked, this, [this] { Start(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  // The size is fixed to the hint once the layout is filled, and the dialog is then centred on the
  // parent's centre in global coordinates.
  setFixedSize(sizeHint());
  if (parent) move(parent->mapToGlobal(parent->rect().center()) - rect().center());
}

void frmKemboTimerSet::Start() {
  // On failure the dialog stays open with the user's input, so the user can correct the interval
  // and try again.
  if (!StartKemboTimer(app_, ui_, interval_->text().toStdString(), useTimerTime_->isChecked(),
                       useVoiceAlarm_->isChecked(), timer_, clock_))
    return;  // the message was shown; the dialog stays open
  accept();
}

}  // namespace talo
