#pragma once
// The progress window of long operations while the status bar is off: a
// progress bar and "キャンセル"; the button and the close box ask to abort.
#include <QWidget>

#include <string_view>

class QProgressBar;
class QPushButton;

namespace talo {

class frmProg : public QWidget {
  Q_OBJECT

 public:
  explicit frmProg(QWidget* parent = nullptr);

  void SetTitle(std::string_view title);
  // Sets the bar and repaints it at once (the loop does not return to the
  // event loop before its next check point).
  void SetPercent(int percent);
  // Closing from code (EndProgress) does not ask for an abort.
  void CloseQuietly();
  void SetClosingQuietly(bool quiet) { closingQuietly_ = quiet; }

  QProgressBar* prbMain = nullptr;
  QPushButton* cmdCancel = nullptr;

 signals:
  void AbortClicked();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool closingQuietly_ = false;
};

}  // namespace talo
