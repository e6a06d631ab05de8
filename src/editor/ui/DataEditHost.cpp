/*
 * Hosts the single data grid window of the main window and registers itself as the main window's
 * data-window host. It binds the file, record and window menu commands and installs the close-file
 * hook. Every file command first commits the cell being edited, or drops the edit when the value
 * is refused, before the file operation runs. The grid window and the file-property dialog are
 * held through QPointer, so each reads as null once Qt deletes it, and the commands check the
 * window before using it. Closing the grid window also closes the property dialog.
 */
#include "editor/ui/DataEditHost.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <QPointer>

#include "app/ui/WindowHost.h"
#include "app/ui/mdiMain.h"
#include "data/FileCommands.h"
#include "data/ui/frmFileProperty.h"
#include "editor/ui/frmDataEdit.h"

namespace talo {

namespace {

class DataEditHost : public DataWindowHost {
 public:
  explicit DataEditHost(mdiMain& main) : DataWindowHost(main, "DataEditHost"), main_(main) {
    main.SetDataWindowHost(this);
    App& app = main.App();
    QtUi& ui = main.Ui();
    auto command = [this](MenuId id, std::function<void()> fn) { Command(id, std::move(fn)); };
    // File commands first commit a cell that is being edited.
    command(MenuId::NewFileOpen, [this, &app, &ui] { CommitEdit(); NewFile(app, ui); });
    command(MenuId::OldFileOpen, [this, &app, &ui] { CommitEdit(); OpenFile(app, ui); });
    command(MenuId::OverWriteSave, [this, &app, &ui] { CommitEdit(); SaveFile(app, ui); });
    command(MenuId::NewFileSave, [this, &app, &ui] { CommitEdit(); SaveFileAs(app, ui); });
    command(MenuId::FileClose, [this, &app, &ui] { CommitEdit(); CloseFile(app, ui); });
    command(MenuId::FileProperty, [this] { ShowFileProperty(); });
    command(MenuId::RecTop, [this] { if (window_) window_->RecTop(); });
    command(MenuId::RecLast, [this] { if (window_) window_->RecLast(); });
    command(MenuId::RecNew, [this] { if (window_) window_->RecNew(); });
    command(MenuId::DEWin, [this] { if (window_) main_.ActivateChildWindow(window_); });
    // The hook tells the main window whether closing may go on: it returns false only when
    // CloseFile left app.Cancelled at 1.
    main.SetCloseFileHook([this, &app, &ui] {
      CommitEdit();
      CloseFile(app, ui);
      return app.Cancelled != 1;
    });
  }

  frmDataEdit* Window() const override { return window_; }
  void Focus() override { main_.ActivateChildWindow(window_); }

 private:
  // A value the grid refuses is cancelled rather than kept, so a file command never stops on an
  // invalid entry, and the refused text is lost.
  void CommitEdit() {
    if (window_ && !window_->Commit()) window_->vsfMain()->CancelEditor();
  }

  void Open() override {
    auto* window = new frmDataEdit(main_.App(), main_.Ui());
    window_ = window;
    QMdiSubWindow* sub = main_.AddChildWindow(window);
    // Room for a good part of the records; the posture window sizes itself
    // to its columns when it has loaded.
    QSize area = main_.MdiArea()->viewport()->size();
    // Each side takes the larger of the window's own size and nine tenths of the MDI viewport: an
    // 800x600 viewport and a 500x400 window give 720x540.
    sub->resize(std::max(window->width(), area.width() * 9 / 10), std::max(window->height(), area.height() * 9 / 10));
    sub->show();
    // The file-property dialog belongs to the open file and goes with it.
    connect(window, &frmDataEdit::closed, this, [this] {
      if (!property_) return;
      QWidget* frame = property_->parentWidget() ? property_->parentWidget() : property_.data();
      frame->close();
    });
    // window_ is set before Load and checked again after it, because the QPointer reads null if
    // the window was deleted while loading; focus is then not given.
    window->Load();
    if (window_) {
      window->vsfMain()->setFocus();
      main_.ActivateChildWindow(window);
    }
  }

  bool Close() override {
    if (!window_) return true;
    // A parented grid sits in a QMdiSubWindow, so the frame is what gets closed; the result is
    // false when the close is refused.
    QWidget* frame = window_->parentWidget() ? window_->parentWidget() : window_.data();
    return frame->close();
  }

  void ShowFileProperty() {
    App& app = main_.App();
    if (!app.FileOpened) return;
    // A second request brings the open dialog forward instead of making a second one.
    if (property_) {
      main_.ActivateChildWindow(property_);
      return;
    }
    auto* dialog = new frmFileProperty(app, main_.Ui());
    property_ = dialog;
    QMdiSubWindow* sub = main_.AddChildWindow(dialog);
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
    sub->setFixedSize(sub->sizeHint());
    // Deleting the dialog also closes its sub-window frame.
    connect(dialog, &QObject::destroyed, sub, &QMdiSubWindow::close);
    sub->show();
    dialog->txtUserName()->setFocus();
  }

  mdiMain& main_;
  QPointer<frmDataEdit> window_;
  QPointer<frmFileProperty> property_;
};

}  // namespace

void AttachDataEditor(mdiMain& main) { new DataEditHost(main); }

}  // namespace talo
