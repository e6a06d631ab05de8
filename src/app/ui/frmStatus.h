#pragma once
// The status window "ステータスウインドウ": the read-only text log of the
// checks and analyses, filling the window, with a vertical scroll bar.
#include <QWidget>

#include <string>
#include <string_view>

class QPlainTextEdit;

namespace talo {

class frmStatus : public QWidget {
  Q_OBJECT

 public:
  explicit frmStatus(QWidget* parent = nullptr);

  // Shows the log; a text that continues the shown one is only appended,
  // so a long check does not rebuild the whole text for every line.
  void SetText(std::string_view text);
  void AppendText(std::string_view text);
  std::string Text() const { return shown_; }

  QPlainTextEdit* txtMain = nullptr;

 signals:
  void Closed();
  // A line was double-clicked (its whole text, without the line end).
  void LineActivated(const QString& line);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string shown_;
};

}  // namespace talo
