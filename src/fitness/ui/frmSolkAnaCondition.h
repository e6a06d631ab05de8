#pragma once
// frmSolkAnaCondition "SOLK解析条件設定": individual or overall evaluation,
// record range, department codes and output mode; "集計開始" runs the
// evaluation. The rules are in fitness/AnaCondition.h.
#include <QDialog>

#include "app/App.h"
#include "app/Ui.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talo {

class frmSolkAnaCondition : public QDialog {
  Q_OBJECT

 public:
  frmSolkAnaCondition(App& app, Ui& ui, QWidget* parent = nullptr);

  QRadioButton* opSolkAnaMode(int index) const { return anaMode_[index]; }
  QRadioButton* opSolkOutputMode(int index) const { return outputMode_[index]; }
  QLineEdit* txtSolkStartRec() const { return startRec_; }
  QLineEdit* txtSolkEndRec() const { return endRec_; }
  QLineEdit* txtSumCode() const { return sumCode_; }
  QPushButton* cmdStart() const { return start_; }
  QPushButton* cmdCancel() const { return cancel_; }

  // The outer size and place in the frame, 6435 x 3300 twips at (45, 315).
  static QRect FrameGeometry();

 public slots:
  void reject() override;  // Esc: as "取　消"

 private:
  void Start();

  App& app_;
  Ui& ui_;
  QRadioButton* anaMode_[2] = {};
  QRadioButton* outputMode_[2] = {};
  QLineEdit* startRec_ = nullptr;
  QLineEdit* endRec_ = nullptr;
  QLineEdit* sumCode_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool running_ = false;
};

}  // namespace talo
