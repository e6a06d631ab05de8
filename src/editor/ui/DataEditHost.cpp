#include "editor/ui/DataEditHost.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <QPointer>

#include "app/ui/mdiMain.h"
#include "data/FileCommands.h"
#include "data/ui/frmFileProperty.h"
#include "editor/ui/frmDataEdit.h"

namespace talo {

namespace {

// Lives as long as the main window (a child QObject of it).
class DataEditHost : public QObject {
 public:
  explicit DataEditHost(mdiMain& main) : QObject(&main), main_(main) {
    setObjectName("DataEditHost");
    QtUi& ui = main.Ui();
    ui.openDataWindow = [this] { Open(); };
    ui.closeDataWindow = [this] { return Close(); };
    ui.focusDataWindow = [this] { main_.ActivateChildWindow(window_); };

    App& app = main.App();
    auto command = [&](const char* name, std::function<void()> fn) { main.SetCommand(name, std::move(fn)); };
    // File commands first commit a cell that is being edited.
    command("NewFileOpen", [this, &app, &ui] { CommitEdit(); NewFile(app, ui); });
    command("OldFileOpen", [this, &app, &ui] { CommitEdit(); OpenFile(app, ui); });
    command("OverWriteSave", [this, &app, &ui] { CommitEdit(); SaveFile(app, ui); });
    command("NewFileSave", [this, &app, &ui] { CommitEdit(); SaveFileAs(app, ui); });
    command("FileClose", [this, &app, &ui] { CommitEdit(); CloseFile(app, ui); });
    command("FileProperty", [this] { ShowFileProperty(); });
    command("RecTop", [this] { if (window_) window_->RecTop(); });
    command("RecLast", [this] { if (window_) window_->RecLast(); });
    command("RecNew", [this] { if (window_) window_->RecNew(); });
    command("DEWin", [this] { if (window_) main_.ActivateChildWindow(window_); });
    main.SetCloseFileHook([this, &app, &ui] {
      CommitEdit();
      CloseFile(app, ui);
      return app.Cancelled != 1;
    });
  }

  frmDataEdit* Window() const { return window_; }

 private:
  void CommitEdit() {
    if (window_ && !window_->Commit()) window_->vsfMain()->CancelEditor();
  }

  void Open() {
    auto* window = new frmDataEdit(main_.App(), main_.Ui());
    window_ = window;
    QMdiSubWindow* sub = main_.AddChildWindow(window);
    // Room for a good part of the records; the posture window sizes itself
    // to its columns when it has loaded.
    QSize area = main_.MdiArea()->viewport()->size();
    sub->resize(std::max(window->width(), area.width() * 9 / 10), std::max(window->height(), area.height() * 9 / 10));
    sub->show();
    // The file-property dialog belongs to the open file and goes with it.
    connect(window, &frmDataEdit::closed, this, [this] {
      if (!property_) return;
      QWidget* frame = property_->parentWidget() ? property_->parentWidget() : property_.data();
      frame->close();
    });
    window->Load();
    if (window_) {
      window->vsfMain()->setFocus();
      main_.ActivateChildWindow(window);
    }
  }

  bool Close() {
    if (!window_) return true;
    QWidget* frame = window_->parentWidget() ? window_->parentWidget() : window_.data();
    return frame->close();
  }

  void ShowFileProperty() {
    App& app = main_.App();
    if (!app.FileOpened) return;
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

frmDataEdit* DataEditWindow(mdiMain& main) {
  for (QObject* child : main.children())
    if (auto* host = dynamic_cast<DataEditHost*>(child)) return host->Window();
  return nullptr;
}

}  // namespace talo
