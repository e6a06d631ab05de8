/*
 * Implements the progress window: a 0 to 100 bar without text and a centred cancel button that
 * emits AbortClicked. The close box emits it too, unless CloseQuietly is closing from code, which
 * sets the flag only while close() runs.
 */
#include "app/ui/frmProg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace talo {

frmProg::frmProg(QWidget* parent) : QWidget(parent) {
  // 4095 x 1185 twips at 15 twips a pixel.
  setFixedSize(273, 79);
  prbMain = new QProgressBar(this);
  prbMain->setRange(0, 100);
  prbMain->setValue(0);
  prbMain->setTextVisible(false);
  cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdCancel);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(prbMain);
  layout->addLayout(buttons);
  connect(cmdCancel, &QPushButton::clicked, this, &frmProg::AbortClicked);
}

void frmProg::SetTitle(std::string_view title) {
  setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
}

void frmProg::SetPercent(int percent) {
  // QProgressBar ignores a value outside 0 to 100 and keeps the previous one.
  prbMain->setValue(percent);
  prbMain->repaint();
}

void frmProg::CloseQuietly() {
  closingQuietly_ = true;
  close();
  // The flag is reset so that a later close through the close box aborts again.
  closingQuietly_ = false;
}

void frmProg::closeEvent(QCloseEvent* event) {
  if (!closingQuietly_) emit AbortClicked();  // the close box aborts like the button
  QWidget::closeEvent(event);
}

}  // namespace talo
