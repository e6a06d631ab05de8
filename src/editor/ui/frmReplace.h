#pragma once
// frmReplace "置換": steps through the area like the search dialog and
// replaces the matched values with the text of txtRText2, one at a time
// or all at once.
#include "editor/ui/SearchDialog.h"

namespace talo {

class frmReplace : public SearchDialog {
  Q_OBJECT

 public:
  frmReplace(mdiMain& main, frmDataEdit* dataWindow);

  QLineEdit* txtRText1() const { return txtRText1_; }
  QLineEdit* txtRText2() const { return txtRText2_; }
  QPushButton* cmdRepNS() const { return cmdRepNS_; }
  QPushButton* cmdNRepNS() const { return cmdNRepNS_; }
  QPushButton* cmdRepBS() const { return cmdRepBS_; }
  QPushButton* cmdNRepBS() const { return cmdNRepBS_; }
  QPushButton* cmdRepAll() const { return cmdRepAll_; }

  // SearchDialogView
  std::string BoxText(int box) const override;
  void SetBoxText(int box, const std::string& text) override;

 private:
  QPushButton* Button(const char* name, const char* caption);

  QLineEdit* txtRText1_;
  QLineEdit* txtRText2_;
  QPushButton* cmdRepNS_;
  QPushButton* cmdNRepNS_;
  QPushButton* cmdRepBS_;
  QPushButton* cmdNRepBS_;
  QPushButton* cmdRepAll_;
};

}  // namespace talo
