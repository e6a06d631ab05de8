#pragma once
// What frmSearch and frmReplace have in common: a modeless dialog owned by
// the main window, centred on it, with a fixed border; the shared check box
// and cancel button; the rules in SearchSession. The dialog closes itself
// when the data grid window goes.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>

#include "editor/Search.h"

class mdiMain;

namespace talo {

class frmDataEdit;

class SearchDialog : public QDialog, public SearchDialogView {
  Q_OBJECT

 public:
  SearchDialog(mdiMain& main, frmDataEdit* dataWindow, SearchDialogKind kind);

  SearchSession& Session() { return session_; }
  QCheckBox* chkSearchMode() const { return chkSearchMode_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }
  // The area is set up and the boxes filled; then the dialog is shown with
  // the cursor in the text to find.
  void Open();
  // Brings the dialog forward with the text to find selected for typing.
  void FocusSearchText();

  // SearchDialogView
  bool ModeChecked() const override { return chkSearchMode_->isChecked(); }
  void SetModeChecked(bool checked) override { chkSearchMode_->setChecked(checked); }
  void SetCancelCaption(std::string_view caption) override;
  DataWindow* Window() override;
  void CellsChanged(const SearchArea& area) override;
  void SelectArea(const SearchArea& area) override;

 public slots:
  void reject() override;  // Esc: as the cancel button

 protected:
  // Builds the boxes and step buttons above the check box.
  void Finish(QLayout* controls, QPushButton* defaultButton);
  // Runs a step or replace-all; a close asked for meanwhile happens after.
  void Run(const std::function<void()>& step);
  void closeEvent(QCloseEvent* event) override;
  // Text box wiring: an edit makes the next step start at the beginning.
  QLineEdit* Box();

  mdiMain& main_;
  QPointer<frmDataEdit> dataWindow_;
  SearchSession session_;
  QCheckBox* chkSearchMode_;
  QPushButton* cmdCancel_;

 private:
  void Release();  // closes without asking the rules again

  QLineEdit* firstBox_ = nullptr;  // the text to find
  bool released_ = false;
  bool closePending_ = false;
  int depth_ = 0;
};

}  // namespace talo
