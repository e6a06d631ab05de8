#pragma once
// frmKemboTimerSet "タイマ設定": the recording interval and the two timer
// options; タイマ開始 starts the timer through StartKemboTimer and closes
// the dialog (accepted), キャンセル changes nothing.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "posture/KemboTimer.h"

namespace talo {

class frmKemboTimerSet : public QDialog {
  Q_OBJECT

 public:
  frmKemboTimerSet(App& app, Ui& ui, KemboTimer& timer, const Clock& clock, QWidget* parent = nullptr);

  QLineEdit* txtKemboIntvTime() const { return interval_; }
  QCheckBox* chkKemboUseTimerTime() const { return useTimerTime_; }
  QCheckBox* chkKemboUseVoiceAlarm() const { return useVoiceAlarm_; }
  QPushButton* cmdStart() const { return start_; }
  QPushButton* cmdCancel() const { return cancel_; }

 private:
  void Start();

  App& app_;
  Ui& ui_;
  KemboTimer& timer_;
  const Clock& clock_;
  QLineEdit* interval_;
  QCheckBox* useTimerTime_;
  QCheckBox* useVoiceAlarm_;
  QPushButton* start_;
  QPushButton* cancel_;
};

}  // namespace talo
