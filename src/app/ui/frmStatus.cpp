/*
 * Implements the status window: a read-only 10-point text box, with its vertical scroll bar always
 * shown, that displays the log. SetText compares the new log with the text already shown. It
 * appends only the new tail when the log extends that text and replaces everything otherwise.
 * shown_ keeps the raw text for that comparison, and a left double-click on a line emits that
 * line's text.
 */
#include "app/ui/frmStatus.h"

#include <QCloseEvent>
#include <QFont>
#include <QMouseEvent>
#include <QTextBlock>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

namespace talo {

namespace {

// The log keeps CR LF line ends; the text box wants LF.
QString ForDisplay(std::string_view text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // CR LF is converted first and then a lone CR, so "a\r\nb\rc" becomes three lines, not four.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

}  // namespace

frmStatus::frmStatus(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("ステータスウインドウ"));
  resize(480, 300);
  txtMain = new QPlainTextEdit(this);
  txtMain->setReadOnly(true);
  // The log is only ever appended to: no undo steps are kept for it, which
  // lets a long list of a check come in faster.
  txtMain->setUndoRedoEnabled(false);
  txtMain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtMain->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QFont font(QStringLiteral("IPAGothic"));
  font.setPointSize(10);
  txtMain->setFont(font);
  txtMain->viewport()->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(txtMain);
}

void frmStatus::SetText(std::string_view text) {
  // Example: with "a\r\n" shown, "a\r\nb" appends only "b", while a shorter or different text
  // rebuilds the whole box.
  if (text.size() >= shown_.size() && text.compare(0, shown_.size(), shown_) == 0) {
    AppendText(text.substr(shown_.size()));
    return;
  }
  shown_ = std::string(text);
  txtMain->setPlainText(ForDisplay(text));
}

void frmStatus::AppendText(std::string_view text) {
  if (text.empty()) return;
  shown_ += text;
  QTextCursor cursor(txtMain->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(ForDisplay(text));
  // Scrolls to the bottom so that the newest line stays in view.
  txtMain->verticalScrollBar()->setValue(txtMain->verticalScrollBar()->maximum());
}

bool frmStatus::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtMain->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      // The text comes from the block under the pointer, not from the selection.
      const QString line = txtMain->cursorForPosition(mouse->position().toPoint()).block().text();
      emit LineActivated(line);
    }
  }
  // The event is passed on, so the box still runs its own double-click selection.
  return QWidget::eventFilter(watched, event);
}

void frmStatus::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted()) emit Closed();
}

}  // namespace talo
