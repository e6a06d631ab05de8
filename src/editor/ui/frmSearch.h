#pragma once
// frmSearch "検索": finds the next or previous cell of the area whose whole
// value is the text of txtSearchText.
#include "editor/ui/SearchDialog.h"

namespace talo {

class frmSearch : public SearchDialog {
  Q_OBJECT

 public:
  frmSearch(mdiMain& main, frmDataEdit* dataWindow);

  QLineEdit* txtSearchText() const { return txtSearchText_; }
  QPushButton* cmdNSearch() const { return cmdNSearch_; }
  QPushButton* cmdBSearch() const { return cmdBSearch_; }

  // SearchDialogView
  std::string BoxText(int box) const override;
  void SetBoxText(int box, const std::string& text) override;

 private:
  QLineEdit* txtSearchText_;
  QPushButton* cmdNSearch_;
  QPushButton* cmdBSearch_;
};

}  // namespace talo
