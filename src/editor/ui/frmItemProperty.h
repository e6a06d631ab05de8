#pragma once
// frmItemProperty "項目プロパティ": the definition of one item, its code or
// range table vsfCode and the data range check. The rules live in
// ItemPropertyDialog; this window shows what it holds and passes the
// user's input on.
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>

#include "app/App.h"
#include "app/Ui.h"
#include "editor/ItemProperty.h"

namespace talo {

class frmDataEdit;

class frmItemProperty : public QWidget, public ItemPropertyView {
  Q_OBJECT

 public:
  frmItemProperty(App& app, Ui& ui, frmDataEdit* dataWindow, QWidget* parent = nullptr);

  // The load event: the item the menu entry chose.
  void Open(int item);
  // The menu entry again while open: on to its item (applied first).
  void OpenAgain(int item);
  ItemPropertyDialog& Rules() { return rules_; }

  QLineEdit* lblItemNo() const { return itemNo_; }
  QToolButton* udItemNoUp() const { return up_; }
  QToolButton* udItemNoDown() const { return down_; }
  QLineEdit* txtIName() const { return name_; }
  QLineEdit* txtIComment() const { return comment_; }
  QComboBox* cmbIType() const { return type_; }
  QLineEdit* txtIMiss() const { return miss_; }
  QLineEdit* txtIIrr() const { return irr_; }
  QTableWidget* vsfCode() const { return code_; }
  QPushButton* cmdCate(CodeButton b) const { return cate_[static_cast<int>(b)]; }
  QPushButton* cmdCheckDataRange() const { return check_; }
  QLineEdit* lblStat(int k) const { return stats_[k]; }  // 0 有効数 ... 4 標準偏差
  QPushButton* cmdReset() const { return reset_; }
  QPushButton* cmdCancel() const { return cancel_; }
  QPushButton* cmdExec() const { return exec_; }

  // ItemPropertyView
  DataWindow* Window() override;
  void Changed() override { ShowAll(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* Frame();
  void Close();
  // Every control from the rules.
  void ShowAll();
  void ShowTable();
  void TakeCurrentRow();
  void CellChanged(QTableWidgetItem* item);
  void Run(void (ItemPropertyDialog::*button)());
  void Decide();
  void Step(int by);

  App& app_;
  QPointer<frmDataEdit> dataWindow_;
  ItemPropertyDialog rules_;
  bool filling_ = false;  // controls are being filled: their change events are not the user's

  QLineEdit* itemNo_;
  QToolButton* up_;
  QToolButton* down_;
  QLineEdit* name_;
  QLineEdit* comment_;
  QComboBox* type_;
  QLineEdit* miss_;
  QLineEdit* irr_;
  QTableWidget* code_;
  QPushButton* cate_[4];
  QPushButton* check_;
  QLineEdit* stats_[5];
  QPushButton* reset_;
  QPushButton* cancel_;
  QPushButton* exec_;
};

}  // namespace talo
