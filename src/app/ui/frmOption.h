#pragma once
// The options dialog: the file-property file and data folder used from the
// next start. Shown as a child window of the frame, not modal.
#include <QDialog>

#include "app/App.h"
#include "app/Ui.h"

class QLineEdit;
class QPushButton;

class frmOption : public QDialog {
  Q_OBJECT

 public:
  frmOption(talo::App& app, talo::Ui& ui, QWidget* parent = nullptr);

  QLineEdit* PropFileBox() const { return txtPropFile_; }
  QLineEdit* DataFolderBox() const { return txtDataFolder_; }

 private:
  void Decide();

  talo::App& app_;
  talo::Ui& ui_;
  QLineEdit* txtPropFile_ = nullptr;
  QLineEdit* txtDataFolder_ = nullptr;
  QPushButton* cmdOk_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};
