/*
 * Builds the options dialog from the stored option values: two text fields, 決定 to save them and
 * キャンセル to reject. The property-file field shows its value but is disabled, so only the data
 * folder can be typed. Decide saves both fields' current text and closes the dialog only when
 * saving succeeds.
 */
#include "app/ui/frmOption.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Settings.h"

frmOption::frmOption(talo::App& app, talo::Ui& ui, QWidget* parent) : QDialog(parent), app_(app), ui_(ui) {
  setObjectName("frmOption");
  setWindowTitle("オプション");

  auto* note = new QLabel("☆ 設定は、次回プログラム起動時以降に有効になります。", this);
  note->setObjectName("lblNote");
  auto* lblProp = new QLabel("初期ファイルプロパティファイル", this);
  lblProp->setObjectName("lblPropFile");
  txtPropFile_ = new QLineEdit(this);
  txtPropFile_->setObjectName("txtPropFile");
  // Although disabled, its text is still read by Decide and saved back unchanged.
  txtPropFile_->setEnabled(false);
  auto* lblData = new QLabel("初期データディレクトリ", this);
  lblData->setObjectName("lblDataFolder");
  txtDataFolder_ = new QLineEdit(this);
  txtDataFolder_->setObjectName("txtDataFolder");
  // The single grid column takes the width of its widest field, so this minimum sets the width of
  // both fields.
  txtPropFile_->setMinimumWidth(360);

  cmdOk_ = new QPushButton("決定", this);
  cmdOk_->setObjectName("cmdOk");
  cmdOk_->setDefault(true);
  cmdCancel_ = new QPushButton("キャンセル", this);
  cmdCancel_->setObjectName("cmdCancel");

  auto* fields = new QGridLayout;
  fields->addWidget(lblProp, 0, 0);
  fields->addWidget(txtPropFile_, 1, 0);
  fields->addWidget(lblData, 2, 0);
  fields->addWidget(txtDataFolder_, 3, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOk_);
  buttons->addWidget(cmdCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  talo::OptionValues values = talo::ReadOptionValues(app_);
  txtPropFile_->setText(QString::fromStdString(values.propFile));
  txtDataFolder_->setText(QString::fromStdString(values.dataFolder));

  connect(cmdOk_, &QPushButton::clicked, this, &frmOption::Decide);
  // The cancel key: QDialog turns Esc into reject().
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmOption::Decide() {
  talo::OptionValues values{txtPropFile_->text().toStdString(), txtDataFolder_->text().toStdString()};
  // When saving fails the dialog stays open with the typed values, so they can be corrected.
  if (talo::SaveOptionValues(app_, ui_, values)) accept();
}
