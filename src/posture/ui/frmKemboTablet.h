#pragma once
// frmKemboTablet "KEMBO入力タブレット": the observer's input window. The
// rules live in KemboTablet; this window lays out the controls in the
// design proportions, turns clicks and keys into its calls, runs the
// one-second timer and plays the count-down sounds.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <map>
#include <vector>

#include "posture/KemboTablet.h"

class QAbstractButton;
class QButtonGroup;
class QSoundEffect;

namespace talo {

class PosturePicture;

// The clock of the machine.
class SystemClock : public Clock {
 public:
  int SecondsOfDay() const override;
};

class frmKemboTablet : public QWidget, public TabletView {
  Q_OBJECT

 public:
  // `grid` is the data window's rules (may be null); `dialogParent` the
  // window the timer settings dialog is centred on.
  frmKemboTablet(App& app, Ui& ui, DataWindow* grid, QWidget* dialogParent, QWidget* parent = nullptr);
  ~frmKemboTablet() override;

  KemboTablet& Rules() { return tablet_; }
  // The window became the active one.
  void Activated() { tablet_.Activated(); }

  QAbstractButton* Button(TabletGroup group, int button) const;
  QLineEdit* txtTime() const { return txtTime_; }
  QLineEdit* txtComment() const { return txtComment_; }
  QLabel* lblCode() const { return lblCode_; }
  QLabel* lblTimer() const { return lblTimer_; }
  QPushButton* cmdTimer() const { return cmdTimer_; }
  QPushButton* cmdBeforeRec() const { return cmdBeforeRec_; }
  QPushButton* cmdNextRec() const { return cmdNextRec_; }
  QPushButton* cmdExec() const { return cmdExec_; }
  QPushButton* cmdExecNext() const { return cmdExecNext_; }
  PosturePicture* picPosture() const { return picPosture_; }
  QTimer* tmKembo() { return &tick_; }

  // TabletView
  void SetCaption(std::string_view caption) override;
  void SetTimeText(std::string_view text) override;
  std::string TimeText() const override;
  void SetTimeToolTip(std::string_view tip) override;
  void SetCommentText(std::string_view text) override;
  std::string CommentText() const override;
  void SetCodeText(std::string_view text) override;
  void DrawPosture(int back, int arms, int legs, int load) override;
  void ClearPosture() override;
  void Choose(TabletGroup group, int button) override;
  void SetToolTip(TabletGroup group, int button, std::string_view tip) override;
  void SetWorkButton(int button, std::string_view caption, std::string_view tip, bool enabled) override;
  void SetKeyGroup(TabletGroup group) override;
  void SetTimerCaption(std::string_view caption) override;
  void SetTimerLabel(std::string_view text) override;
  void SetTicking(bool on) override;
  void PlayWave(const std::string& path) override;
  void Beep() override;

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* Place(QWidget* w, int left, int top, int width, int height);
  QLabel* Label(const char* text, int left, int top, int width, int height);
  void BuildGroups();
  void TimerClicked();

  App& app_;
  Ui& ui_;
  QWidget* dialogParent_;
  SystemClock clock_;
  KemboTablet tablet_;
  QTimer tick_;
  struct Placed {
    QWidget* widget;
    QRect twips;
    double points;
  };
  std::vector<Placed> placed_;
  std::array<std::vector<QAbstractButton*>, kTabletGroups> buttons_;
  std::array<QButtonGroup*, kTabletGroups> groups_{};
  std::array<QLabel*, kTabletGroups> groupLabels_{};
  QLineEdit* txtTime_;
  QLineEdit* txtComment_;
  QLabel* lblCode_;
  QLabel* lblTimer_;
  QPushButton* cmdTimer_;
  QPushButton* cmdBeforeRec_;
  QPushButton* cmdNextRec_;
  QPushButton* cmdExec_;
  QPushButton* cmdExecNext_;
  PosturePicture* picPosture_;
  std::map<std::string, QSoundEffect*> sounds_;
  QSoundEffect* playing_ = nullptr;
  bool closedDone_ = false;
};

}  // namespace talo
