/*
 * Builds the search dialog on top of SearchDialog: one text box, plus buttons whose clicks run
 * session_.Forward or session_.Backward through Run. With only one box, BoxText and SetBoxText
 * ignore the box number.
 */
#include "editor/ui/frmSearch.h"

#include <QGridLayout>
#include <QLabel>

namespace talo {

frmSearch::frmSearch(mdiMain& main, frmDataEdit* dataWindow) : SearchDialog(main, dataWindow, SearchDialogKind::Search) {
  setObjectName("frmSearch");
  txtSearchText_ = Box();
  txtSearchText_->setObjectName("txtSearchText");
  cmdNSearch_ = new QPushButton("次検索", this);
  cmdNSearch_->setObjectName("cmdNSearch");
  cmdBSearch_ = new QPushButton("前検索", this);
  cmdBSearch_->setObjectName("cmdBSearch");
  cmdBSearch_->setAutoDefault(false);

  auto* grid = new QGridLayout;
  auto* label = new QLabel("検索文字列", this);
  label->setBuddy(txtSearchText_);
  grid->addWidget(label, 0, 0);
  grid->addWidget(txtSearchText_, 0, 1);
  grid->addWidget(cmdNSearch_, 0, 2);
  grid->addWidget(cmdBSearch_, 1, 2);
  grid->addWidget(cmdCancel_, 2, 2);
  Finish(grid, cmdNSearch_);

  // Both searches go through Run, which receives the session call to perform as a lambda.
  connect(cmdNSearch_, &QPushButton::clicked, this, [this] { Run([this] { session_.Forward(); }); });
  connect(cmdBSearch_, &QPushButton::clicked, this, [this] { Run([this] { session_.Backward(); }); });
}

std::string frmSearch::BoxText(int) const { return txtSearchText_->text().toStdString(); }

void frmSearch::SetBoxText(int, const std::string& text) { txtSearchText_->setText(QString::fromStdString(text)); }

}  // namespace talo
