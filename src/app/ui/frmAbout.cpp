/*
 * Builds the modal about box from the texts AboutBoxText gives for the app. An icon, heading,
 * title, description and version sit at the top, then a sunken rule, then the disclaimer beside
 * the OK and system-information buttons. Everything is laid out once in the constructor, with a
 * fixed width and the height the layout asks for.
 */
#include "app/ui/frmAbout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/About.h"

namespace talo {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

frmAbout::frmAbout(App& app, Ui& ui, QWidget* parent) : QDialog(parent) {
  const AboutText text = AboutBoxText(app);
  setWindowTitle(Q(text.caption));
  setModal(true);
  // Drops the context-help button Qt may add to a dialog's title bar.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  picIcon = new QLabel(this);
  picIcon->setFixedSize(40, 40);
  const std::string iconPath = SystemIconPath(app);
  // With no icon path the label stays empty but keeps its 40 by 40 space, so the text column does
  // not shift.
  if (!iconPath.empty()) {
    QIcon icon(Q(iconPath));
    setWindowIcon(icon);
    picIcon->setPixmap(icon.pixmap(32, 32));
  }
  lblHeading = new QLabel(Q(text.heading), this);
  QFont big = lblHeading->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  lblHeading->setFont(big);
  lblTitle = new QLabel(Q(text.title), this);
  lblTitle->setWordWrap(true);
  // An empty title hides its row, and the other rows keep their grid positions.
  lblTitle->setVisible(!text.title.empty());
  lblDescription = new QLabel(Q(text.description), this);
  lblDescription->setWordWrap(true);
  lblVersion = new QLabel(Q(text.version), this);
  lblDisclaimer = new QLabel(Q(text.disclaimer), this);
  lblDisclaimer->setWordWrap(true);

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setDefault(true);
  cmdOK->setAutoDefault(true);
  cmdSysInfo = new QPushButton(QStringLiteral("ｼｽﾃﾑ情報(&S)..."), this);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);  // Esc also closes
  // The lambda keeps app and ui by reference, so both must outlive this dialog.
  connect(cmdSysInfo, &QPushButton::clicked, this, [&app, &ui] { StartSysInfo(app, ui); });

  auto* top = new QGridLayout;
  top->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);
  top->addWidget(lblHeading, 0, 1);
  top->addWidget(lblTitle, 1, 1);
  top->addWidget(lblDescription, 2, 1);
  top->addWidget(lblVersion, 3, 1);
  top->setColumnStretch(1, 1);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lblDisclaimer, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdSysInfo);
  buttons->addStretch(1);
  bottom->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(line);
  layout->addLayout(bottom);
  setFixedWidth(460);
  // The height is fixed to the finished layout's hint, so the box cannot be resized in either
  // direction.
  setFixedHeight(sizeHint().height());
}

}  // namespace talo
