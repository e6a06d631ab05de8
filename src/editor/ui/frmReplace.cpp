/*
 * Builds the replace dialog on top of SearchDialog, with one box for the search text and one for
 * the replacement. Five buttons each run one action of the shared session_ through Run. Four of
 * them differ only in whether the current match is replaced and in the direction of the next
 * search; the fifth replaces all matches. BoxText and SetBoxText give the search box for number 1
 * and the replacement box for any other number.
 */
#include "editor/ui/frmReplace.h"

#include <QGridLayout>
#include <QLabel>

namespace talo {

QPushButton* frmReplace::Button(const char* name, const char* caption) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

frmReplace::frmReplace(mdiMain& main, frmDataEdit* dataWindow)
    : SearchDialog(main, dataWindow, SearchDialogKind::Replace) {
  setObjectName("frmReplace");
  txtRText1_ = Box();
  txtRText1_->setObjectName("txtRText1");
  txtRText2_ = Box();
  txtRText2_->setObjectName("txtRText2");
  cmdRepNS_ = Button("cmdRepNS", "置換＆次検索");
  cmdNRepNS_ = Button("cmdNRepNS", "非置換＆次検索");
  cmdRepBS_ = Button("cmdRepBS", "置換＆前検索");
  cmdNRepBS_ = Button("cmdNRepBS", "非置換＆前検索");
  cmdRepAll_ = Button("cmdRepAll", "全置換");

  auto* grid = new QGridLayout;
  auto* label1 = new QLabel("検索する文字列", this);
  label1->setBuddy(txtRText1_);
  auto* label2 = new QLabel("置換後の文字列", this);
  label2->setBuddy(txtRText2_);
  grid->addWidget(label1, 0, 0);
  grid->addWidget(txtRText1_, 0, 1);
  grid->addWidget(label2, 1, 0);
  grid->addWidget(txtRText2_, 1, 1);
  auto* buttons = new QGridLayout;
  buttons->addWidget(cmdRepNS_, 0, 0);
  buttons->addWidget(cmdNRepNS_, 0, 1);
  buttons->addWidget(cmdRepAll_, 0, 2);
  buttons->addWidget(cmdRepBS_, 1, 0);
  buttons->addWidget(cmdNRepBS_, 1, 1);
  buttons->addWidget(cmdCancel_, 1, 2);
  grid->addLayout(buttons, 2, 0, 1, 2);
  Finish(grid, cmdRepNS_);

  // Each click runs ReplaceStep with its button's own pair. For example, 非置換＆前検索 passes false and
  // false: it leaves the match as it is and searches backward.
  auto step = [this](QPushButton* button, bool replace, bool forward) {
    connect(button, &QPushButton::clicked, this,
            [this, replace, forward] { Run([this, replace, forward] { session_.ReplaceStep(replace, forward); }); });
  };
  step(cmdRepNS_, true, true);
  step(cmdNRepNS_, false, true);
  step(cmdRepBS_, true, false);
  step(cmdNRepBS_, false, false);
  connect(cmdRepAll_, &QPushButton::clicked, this, [this] { Run([this] { session_.ReplaceAll(); }); });
}

std::string frmReplace::BoxText(int box) const {
  // Any box number other than 1 reads the replacement text.
  return (box == 1 ? txtRText1_ : txtRText2_)->text().toStdString();
}

void frmReplace::SetBoxText(int box, const std::string& text) {
  (box == 1 ? txtRText1_ : txtRText2_)->setText(QString::fromStdString(text));
}

}  // namespace talo
