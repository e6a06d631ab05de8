/*
 * Declares the about dialog, whose widgets are public members set by the constructor and null
 * until then.
 */
#pragma once
// The about box "本ソフトについて": system, version and disclaimer.
#include <QDialog>

#include "app/App.h"
#include "app/Ui.h"

class QLabel;
class QPushButton;

namespace talo {

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  // app and ui must outlive the dialog, because the system-information button keeps references to
  // both.
  frmAbout(App& app, Ui& ui, QWidget* parent = nullptr);

  QLabel* picIcon = nullptr;
  QLabel* lblHeading = nullptr;
  QLabel* lblTitle = nullptr;
  QLabel* lblDescription = nullptr;
  QLabel* lblVersion = nullptr;
  QLabel* lblDisclaimer = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdSysInfo = nullptr;
};

}  // namespace talo
