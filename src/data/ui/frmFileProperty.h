#pragma once
// frmFileProperty "ファイルプロパティ": user name and comments of the open
// data file, with its item and record counts and its file type.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "app/App.h"
#include "app/Ui.h"
#include "data/FilePropertyForm.h"

namespace talo {

class frmFileProperty : public QWidget {
  Q_OBJECT

 public:
  frmFileProperty(App& app, Ui& ui, QWidget* parent = nullptr);

  QLineEdit* txtUserName() const { return user_; }
  QPlainTextEdit* txtComment0() const { return comment0_; }
  QLineEdit* txtComment(int k) const { return comments_[static_cast<std::size_t>(k - 1)]; }
  QPushButton* cmdOk() const { return ok_; }
  QPushButton* cmdCancel() const { return cancel_; }

 signals:
  void decided();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Decide();

  App& app_;
  Ui& ui_;
  FilePropertyFields fields_;
  QLineEdit* user_;
  QPlainTextEdit* comment0_;
  std::array<QLineEdit*, 3> comments_{};
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace talo
