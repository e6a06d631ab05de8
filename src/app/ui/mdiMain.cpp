#include "app/ui/mdiMain.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <utility>

#include "app/MenuLayout.h"
#include "app/Menus.h"
#include "app/Progress.h"
#include "app/Startup.h"
#include "app/ui/KeyLocks.h"
#include "app/ui/WindowHost.h"
#include "app/ui/frmOption.h"
#include "data/FileCommands.h"

// The toolbar images live in a static library: register them explicitly.
static void InitMainResources() { Q_INIT_RESOURCE(mdiMain); }

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Design-time size of the frame, in pixels.
constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 600;
// Width of the status bar's text panel, in twips.
constexpr int kStatusPanelTwips = 3000;

// The menu bar shows the title it holds in keyboard mode (after Alt alone,
// or while arrows move between closed menus) as it shows an open one;
// styles that draw only the open title would leave the user typing into a
// menu bar that looks idle.
class MenuBarStyle : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_MenuBarItem && (option->state & State_Selected) && !(option->state & State_Sunken)) {
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        QStyleOptionMenuItem shown(*item);
        shown.state |= State_Sunken;
        QProxyStyle::drawControl(element, &shown, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

}  // namespace

mdiMain::mdiMain(talo::App& app, QWidget* parent)
    : QMainWindow(parent), app_(app), ui_(std::make_unique<QtUi>(app, *this)) {
  InitMainResources();
  setObjectName("mdiMain");
  setWindowIcon(QIcon(":/talo/icons/talo.png"));
  resize(kDesignWidth, kDesignHeight);
  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName("mdiArea");
  setCentralWidget(mdiArea_);
  auto* menuStyle = new MenuBarStyle;
  menuStyle->setParent(menuBar());
  menuBar()->setStyle(menuStyle);
  BuildMenus();
  BuildToolBar();
  BuildStatusBar();
  AttachBuiltInCommands();

  tmAbort_ = new QTimer(this);
  tmAbort_->setObjectName("tmAbort");
  tmAbort_->setSingleShot(true);
  connect(tmAbort_, &QTimer::timeout, this, [this] {
    tmAbort_->stop();
    abortClosing_ = true;
    close();
  });

  qApp->installEventFilter(this);
  MirrorMenus();
}

mdiMain::~mdiMain() { qApp->removeEventFilter(this); }

void mdiMain::BuildMenus() {
  using talo::MenuId;
  for (const talo::MenuDef& def : talo::MainMenuLayout()) {
    const MenuId menuId = def.id;
    if (def.entries.empty()) {
      // A top-level entry without submenu ("Option").
      QAction* a = menuBar()->addAction(Q(def.caption));
      a->setObjectName(Q(def.name));
      connect(a, &QAction::triggered, this, [this, menuId] { Trigger(menuId); });
      actions_[menuId] = a;
      continue;
    }
    QMenu* menu = menuBar()->addMenu(Q(def.caption));
    menu->setObjectName(Q(def.name));
    connect(menu, &QMenu::aboutToHide, this, &mdiMain::GiveBackKeyboardAfterMenu);
    menu->menuAction()->setObjectName(Q(def.name));
    menus_[menuId] = menu;
    actions_[menuId] = menu->menuAction();
    for (const talo::MenuEntryDef& e : def.entries) {
      if (e.separator) {
        QAction* sep = menu->addSeparator();
        if (!e.name.empty()) {
          sep->setObjectName(Q(e.name));
          actions_[e.id] = sep;
        }
        continue;
      }
      const MenuId id = e.id;
      QAction* a = menu->addAction(Q(e.caption));
      a->setObjectName(Q(e.name));
      if (!e.shortcut.empty()) a->setShortcut(QKeySequence(Q(e.shortcut)));
      if (id == MenuId::ToolBarDisp || id == MenuId::StatusBarDisp || id == MenuId::KemboTablet) a->setCheckable(true);
      connect(a, &QAction::triggered, this, [this, id] { Trigger(id); });
      actions_[id] = a;
    }
  }
}

void mdiMain::BuildToolBar() {
  tbMain_ = addToolBar(QStringLiteral("tbMain"));
  tbMain_->setObjectName("tbMain");
  tbMain_->setMovable(false);
  tbMain_->setFloatable(false);
  tbMain_->setIconSize(QSize(16, 16));
  for (const talo::ToolButtonDef& b : talo::MainToolbarLayout()) {
    const QString key = Q(b.key);
    const talo::MenuId id = b.id;
    QAction* a = tbMain_->addAction(QIcon(":/talo/icons/" + Q(b.icon) + ".png"), key);
    a->setToolTip(key);
    a->setData(key);
    a->setObjectName("tb_" + Q(b.icon));
    connect(a, &QAction::triggered, this, [this, id] { Trigger(id); });
    toolButtons_[id] = a;
    if (b.separatorAfter) tbMain_->addSeparator();
  }
}

void mdiMain::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("stbMain");
  bar->setSizeGripEnabled(true);
  statusText_ = new QLabel(bar);
  statusText_->setObjectName("stbText");
  const double dpi = screen() ? screen()->logicalDotsPerInchX() : 96.0;
  statusText_->setFixedWidth(static_cast<int>(kStatusPanelTwips * dpi / 1440.0));
  statusText_->setFrameShape(QFrame::Panel);
  statusText_->setFrameShadow(QFrame::Sunken);
  bar->addWidget(statusText_);
  auto indicator = [bar](const char* name, const char* text) {
    auto* l = new QLabel(QString::fromLatin1(text), bar);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance("CAPS") + 12);
    bar->addPermanentWidget(l);
    return l;
  };
  capsPanel_ = indicator("stbCaps", "CAPS");
  numPanel_ = indicator("stbNum", "NUM");
  insPanel_ = indicator("stbIns", "INS");
  UpdateKeyIndicators();
}

void mdiMain::AttachBuiltInCommands() {
  SetCommand(talo::MenuId::Quit, [this] { close(); });
  SetCommand(talo::MenuId::ToolBarDisp, [this] {
    auto& f = app_.Menus[talo::MenuId::ToolBarDisp];
    f.checked = !f.checked;
    tbMain_->setVisible(f.checked);
  });
  SetCommand(talo::MenuId::StatusBarDisp, [this] {
    auto& f = app_.Menus[talo::MenuId::StatusBarDisp];
    f.checked = !f.checked;
    statusBar()->setVisible(f.checked);
  });
  SetCommand(talo::MenuId::Option, [this] { ShowOptions(); });
  SetCommand(talo::MenuId::ToolAbort, [this] { talo::RequestAbort(app_); });
  for (talo::MenuId entry : {talo::MenuId::DEWin, talo::MenuId::ResultWin, talo::MenuId::StatusWin, talo::MenuId::OTWin}) {
    SetCommand(entry, [this, entry] {
      auto it = entryWindows_.find(entry);
      if (it != entryWindows_.end() && it->second) ActivateChildWindow(it->second);
    });
  }
}

void mdiMain::SetCommand(talo::MenuId id, std::function<void()> handler) { commands_[id] = std::move(handler); }

bool mdiMain::RunCommand(talo::MenuId id) {
  auto it = commands_.find(id);
  if (it == commands_.end()) {
    // A toolbar button runs its menu entry.
    for (const talo::ToolButtonDef& b : talo::MainToolbarLayout())
      if (b.id == id && b.entry) it = commands_.find(*b.entry);
    if (it == commands_.end()) return false;
  }
  auto handler = it->second;  // a handler may replace itself while it runs
  if (handler) handler();
  return true;
}

void mdiMain::Trigger(talo::MenuId id) {
  RunCommand(id);
  MirrorMenus();  // a click toggles Qt's check mark; the state table decides it
}

QAction* mdiMain::MenuAction(talo::MenuId id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

QAction* mdiMain::ToolButton(talo::MenuId id) const {
  auto it = toolButtons_.find(id);
  return it == toolButtons_.end() ? nullptr : it->second;
}

void mdiMain::MirrorMenus() {
  const talo::MenuState& m = app_.Menus;
  for (auto& [id, action] : actions_) {
    action->setVisible(m.Visible(id));
    if (menus_.count(id)) {
      action->setEnabled(m.Enabled(id));
      continue;
    }
    // A disabled menu also disables its entries, so that their shortcuts do not fire.
    action->setEnabled(talo::CommandAvailable(app_, id));
    if (action->isCheckable()) action->setChecked(m.Checked(id));
  }
  for (auto& [id, action] : toolButtons_) action->setEnabled(m.Enabled(id));
  tbMain_->setVisible(m.Checked(talo::MenuId::ToolBarDisp));
  statusBar()->setVisible(m.Checked(talo::MenuId::StatusBarDisp));
}

QMdiSubWindow* mdiMain::AddChildWindow(QWidget* window) {
  QMdiSubWindow* sub = mdiArea_->addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  return sub;
}

void mdiMain::ActivateChildWindow(QWidget* window) {
  if (!window) return;
  QMdiSubWindow* frame = qobject_cast<QMdiSubWindow*>(window);
  for (QMdiSubWindow* sub : mdiArea_->subWindowList())
    if (!frame && sub->widget() == window) frame = sub;
  if (frame) {
    if (frame->isMinimized()) frame->showNormal();
    mdiArea_->setActiveSubWindow(frame);
    window->setFocus();
    return;
  }
  // A window of its own outside the frame.
  if (window->isMinimized()) window->showNormal();
  window->raise();
  window->activateWindow();
}

void mdiMain::SetWindowForEntry(talo::MenuId entry, QWidget* window) { entryWindows_[entry] = window; }

void mdiMain::SetDataWindowHost(talo::DataWindowHost* host) { dataHost_ = host; }

talo::DataWindowHost* mdiMain::DataHost() const { return dataHost_; }

talo::frmDataEdit* mdiMain::DataWindow() const { return dataHost_ ? dataHost_->Window() : nullptr; }

void mdiMain::SetTabletHost(talo::TabletWindowHost* host) { tabletHost_ = host; }

talo::TabletWindowHost* mdiMain::TabletHost() const { return tabletHost_; }

void mdiMain::ShowOptions() {
  // A closed window lingers until its deletion runs; it does not count as open.
  if (optionWindow_ && !optionWindow_->isHidden()) {
    ActivateChildWindow(optionWindow_->widget());
    return;
  }
  auto* dialog = new frmOption(app_, *ui_);
  QMdiSubWindow* sub = AddChildWindow(dialog);
  // Fixed dialog border: a close box, no resizing, no minimise or maximise.
  // The title bar draws its close box only with the system-menu hint.
  sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint);
  sub->setFixedSize(sub->sizeHint());
  connect(dialog, &QDialog::finished, sub, &QMdiSubWindow::close);
  optionWindow_ = sub;
  sub->show();
  dialog->setFocus();
}

bool mdiMain::StartUp(const talo::ProgramArgs& args) {
  tmAbort_->stop();
  if (talo::StartUp(app_, *ui_, args)) {
    fileAtStart_ = args.file;
    return true;
  }
  AbortProgram();
  return false;
}

void mdiMain::AbortProgram() {
  aborted_ = true;
  tmAbort_->start(10);
}

void mdiMain::ShowInitialState() {
  Qt::WindowStates st = windowState();
  if (st & Qt::WindowMaximized) showMaximized();
  else if (st & Qt::WindowMinimized) showMinimized();
  else show();
  if (!fileAtStart_.empty()) {
    QTimer::singleShot(0, this, [this] {
      const std::string file = std::exchange(fileAtStart_, std::string());
      talo::OpenNamedFile(app_, *ui_, file);
    });
  }
}

void mdiMain::GiveBackKeyboardAfterMenu() {
  // Once the menu has gone (and no other took its place, as Left and Right
  // do), a menu bar still holding the keyboard hands it back: it shows no
  // highlight, and keys typed there would be lost.
  QTimer::singleShot(0, this, [this] {
    if (QApplication::activePopupWidget() || QApplication::focusWidget() != menuBar()) return;
    KeyboardHome()->setFocus(Qt::OtherFocusReason);
  });
}

QWidget* mdiMain::KeyboardHome() const {
  if (QMdiSubWindow* sub = mdiArea_->activeSubWindow()) {
    QWidget* inner = sub->widget();
    if (inner) return inner->focusWidget() ? inner->focusWidget() : inner;
  }
  return mdiArea_;
}

void mdiMain::SetStatusPanelText(const QString& text) { statusText_->setText(text); }

void mdiMain::ShowStatusNote(const QString& text) {
  if (text.isEmpty())
    statusBar()->clearMessage();
  else
    statusBar()->showMessage(text);
}

void mdiMain::closeEvent(QCloseEvent* event) {
  if (closingDone_) {
    event->accept();
    return;
  }
  // After a failed start-up the program ends without further questions.
  std::function<bool()> closeFile = abortClosing_ ? std::function<bool()>() : closeFileHook_;
  if (!talo::ShutDown(app_, *ui_, closeFile)) {
    event->ignore();
    return;
  }
  // The child windows go with the frame; their own close questions were
  // asked by the close-file hook already.
  closingDone_ = true;
  event->accept();
}

bool mdiMain::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      // A menu bar that holds the keyboard without showing a highlighted
      // title (nothing open, nothing selected) passes the key on to the
      // window the user sees, instead of dropping it.
      if (watched == menuBar() && !QApplication::activePopupWidget() && !menuBar()->activeAction()) {
        QWidget* home = KeyboardHome();
        home->setFocus(Qt::OtherFocusReason);
        auto* key = static_cast<QKeyEvent*>(event);
        QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                        static_cast<ushort>(key->count()));
        QApplication::sendEvent(home, &again);
        return true;
      }
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert && !static_cast<QKeyEvent*>(event)->isAutoRepeat() &&
          watched == QApplication::focusWidget())
        insertMode_ = !insertMode_;
      // A note stays until the next key (the key that commits a refused
      // value arrives here before it is refused again).
      if (!statusBar()->currentMessage().isEmpty()) statusBar()->clearMessage();
      UpdateKeyIndicators();
      break;
    case QEvent::KeyRelease:
    case QEvent::WindowActivate:
      UpdateKeyIndicators();
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void mdiMain::UpdateKeyIndicators() {
  KeyLocks locks = ReadKeyLocks();
  capsPanel_->setEnabled(locks.caps);
  numPanel_->setEnabled(locks.num);
  insPanel_->setEnabled(insertMode_);
}
