/*
 * The data grid child window: labels, an item info text, a posture picture, and a DataGridView
 * over a GridModel. The grid's hooks are wired to the window's rules_. Sizes kept in twips are
 * turned into pixels at 15 twips per pixel. Document changes arrive as DocumentAboutToChange
 * followed by DocumentChanged. In between, changing_ keeps Qt's own moves of the current index
 * from reaching the rules. Layout is computed by talo::LayoutDataWindow from the frame geometry
 * given in twips.
 */
#include "editor/ui/frmDataEdit.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QMdiSubWindow>

#include "editor/ui/EditCommandHost.h"
#include "posture/ui/PosturePicture.h"

namespace talo {

namespace {
constexpr int kTwipsPerPixel = 15;
// Truncates: 4440 twips give 296 px and 20 twips give 1 px.
int Px(int twips) { return twips / kTwipsPerPixel; }
// Pixels that hold at least `twips`: a window made as wide as the minimum
// must not measure a twip short of it again.
int PxAtLeast(int twips) { return (twips + kTwipsPerPixel - 1) / kTwipsPerPixel; }
// 296 px give 4440 twips.
int Tw(int px) { return px * kTwipsPerPixel; }
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
constexpr int kInfoLeftTwips = 600;
}  // namespace

frmDataEdit::frmDataEdit(App& app, Ui& ui, QWidget* parent)
    : QWidget(parent), app_(app), ui_(ui), rules_(app, ui, *this) {
  setObjectName("frmDataEdit");
  setWindowTitle(Q(kDataWindowTitle));
  setAttribute(Qt::WA_DeleteOnClose);
  // 4440 by 4050 twips, that is 296 by 270 pixels.
  resize(Px(4440), Px(4050));
  lblItem_ = new QLabel("項目", this);
  lblInfo_ = new QLabel("情報", this);
  info_ = new QPlainTextEdit(this);
  info_->setObjectName("txtItemInfo");
  info_->setReadOnly(true);
  info_->setFocusPolicy(Qt::NoFocus);
  picture_ = new PosturePicture(this);
  picture_->setObjectName("picKembo");
  picture_->hide();
  grid_ = new DataGridView(this);
  grid_->setObjectName("vsfMain");
  // The model keeps references to the document cells and the view state, so both must outlive this
  // window.
  model_ = new GridModel(app_.Doc.Cells, app_.View, this);
  grid_->setModel(model_);
  setFocusProxy(grid_);
  tmMain_.setSingleShot(true);
  connect(&tmMain_, &QTimer::timeout, this, [this] {
    tmMain_.stop();
    // Closes the frame, which is the MDI subwindow when the window is embedded in one.
    Frame()->close();
  });

  grid_->commitCell = [this](int row, int col, std::string& text) { return rules_.CommitEdit(row, col, text); };
  // While a change of the document is shown, Qt moves its own current index
  // (rows removed under it); the rules' current cell stays what they set.
  grid_->currentCellChanged = [this](int row, int col) {
    if (!changing_) rules_.MoveTo(row, col);
  };
  grid_->editStarting = [this] { return rules_.BeginEdit(); };
  grid_->editorInput = [this](bool open) { rules_.EditorInput(open); };
  grid_->lastRecord = [this] { return app_.Doc.NEntRec; };
  // The Delete key goes through RunEditCommand, so an open editor is committed and the selection
  // taken before the cells are cleared.
  grid_->deletePressed = [this] { RunEditCommand(app_, ui_, *this, EditCommand::ClearCells); };
  grid_->rulesCell = [this] { return std::pair<int, int>(app_.View.Row(), app_.View.Col()); };
  grid_->columnResized = [this](int col, int twips) {
    // The layout is redone before the rules learn the new width in twips.
    LayoutDataWindow("");
    rules_.ColumnResized(col, twips);
  };
}

frmDataEdit::~frmDataEdit() = default;

bool frmDataEdit::Load() {
  bool ok = rules_.Load();
  if (ok)
    LayoutDataWindow("all");
  else
    model_->Reset();  // the grid the failed read left, not stale columns
  return ok;
}

QWidget* frmDataEdit::Frame() {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // Size and window state are read from the frame, not from the inner widget.
  return sub ? static_cast<QWidget*>(sub) : static_cast<QWidget*>(this);
}

void frmDataEdit::LayoutDataWindow(const std::string& mode) {
  // frame->resize below sends a resizeEvent back into this method; laying_ makes that nested call
  // return at once.
  if (laying_) return;
  laying_ = true;
  QWidget* frame = Frame();
  // A window restored or resized to its smallest size is laid out again at
  // once: the resize event it causes arrives while this call still runs.
  for (int pass = 0; pass < 3; ++pass) {
    DataWindowGeometry g;
    g.state = frame->isMinimized()   ? DataWindowGeometry::State::Minimized
              : frame->isMaximized() ? DataWindowGeometry::State::Maximized
                                     : DataWindowGeometry::State::Normal;
    g.loaded = rules_.Loaded();
    // A frame 300 px wide is given as 4500 twips.
    g.width = Tw(frame->width());
    g.height = Tw(frame->height());
    g.innerWidth = Tw(width());
    g.innerHeight = Tw(height());
    g.infoLeft = kInfoLeftTwips;
    DataWindowLayout l = talo::LayoutDataWindow(app_, g, mode);
    if (l.restoreNormal) {
      frame->showNormal();
      continue;
    }
    if (l.nothing) break;
    // Rounding up: 4441 twips give 297 px, which measure 4455 twips, not less than the minimum.
    if (l.resize) frame->resize(PxAtLeast(l.newWidth), PxAtLeast(l.newHeight));
    if (l.stopAfterResize) continue;
    if (l.place) {
      lblItem_->setGeometry(2, 4, Px(kInfoLeftTwips) - 4, 18);
      lblInfo_->setGeometry(2, 24, Px(kInfoLeftTwips) - 4, 18);
      info_->setGeometry(Px(l.info.left), Px(l.info.top), Px(l.info.width), Px(l.info.height));
      // The grid takes the full inner width and all the height below its top.
      grid_->setGeometry(Px(l.grid.left), Px(l.grid.top), width(), height() - Px(l.grid.top));
      picture_->setVisible(l.pictureShown);
      if (l.pictureShown)
        picture_->setGeometry(Px(l.picture.left), Px(l.picture.top), Px(l.picture.width), Px(l.picture.height));
    }
    break;
  }
  laying_ = false;
}

void frmDataEdit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!rules_.Loaded()) {
    // Before loading only the controls follow the window.
    lblItem_->setGeometry(2, 4, Px(kInfoLeftTwips) - 4, 18);
    lblInfo_->setGeometry(2, 24, Px(kInfoLeftTwips) - 4, 18);
    // 600 twips make 40 px and 915 twips make 61 px; the width and height are kept non-negative.
    info_->setGeometry(Px(kInfoLeftTwips), 0, std::max(0, width() - Px(kInfoLeftTwips)), Px(915));
    grid_->setGeometry(0, Px(915), width(), std::max(0, height() - Px(915)));
    return;
  }
  LayoutDataWindow("");
}

void frmDataEdit::closeEvent(QCloseEvent* event) {
  // A refused value is dropped so that closing can go on.
  if (!grid_->CommitEditor()) grid_->CancelEditor();
  if (!rules_.QueryClose()) {
    event->ignore();
    return;
  }
  rules_.Closed();
  event->accept();
  // closed is emitted only when the close is accepted; the search and item property dialogs close
  // on it.
  emit closed();
}

void frmDataEdit::SetCaption(std::string_view caption) { setWindowTitle(Q(caption)); }

void frmDataEdit::SetItemInfo(std::string_view text) {
  QString t = Q(text);
  // CRLF line breaks are made plain newlines before the text is shown.
  t.replace("\r\n", "\n");
  info_->setPlainText(t);
}

void frmDataEdit::DrawPosture(std::string_view back, std::string_view arms, std::string_view legs,
                              std::string_view load) {
  picture_->DrawRecordPosture(back, arms, legs, load);
}

void frmDataEdit::ShowPosture(bool shown) { picture_->setVisible(shown); }

void frmDataEdit::SetIcon(const std::string& path) {
  QString p = Q(path);
  // A missing icon file leaves the current icon as it is.
  if (QFileInfo::exists(p)) setWindowIcon(QIcon(p));
}

void frmDataEdit::StartCloseTimer(int ms) { tmMain_.start(ms); }

void frmDataEdit::ApplyColumns() {
  // settingWidths marks these width changes as the view's own, not a user resize.
  grid_->settingWidths = true;
  const CellStore& g = app_.Doc.Cells;
  for (int c = 1; c < g.Cols(); ++c) {
    // Grid column c is view column c - 1 and is at least 8 px wide; the width of grid column 0
    // goes to the row header, at least 24 px.
    grid_->setColumnWidth(c - 1, std::max(8, Px(g.ColWidth(c))));
    grid_->setColumnHidden(c - 1, g.ColHidden(c));
  }
  grid_->verticalHeader()->setFixedWidth(std::max(24, Px(g.ColWidth(0))));
  grid_->settingWidths = false;
}

void frmDataEdit::GridReset() {
  model_->Reset();
  ApplyColumns();
  // After the reset, the view's current cell is put back where the rules keep it.
  CurrentCellSet(app_.View.Row(), app_.View.Col());
}

void frmDataEdit::RowChanged(int row) { model_->GridRowChanged(row); }

void frmDataEdit::DocumentAboutToChange(const DocChange& change) {
  // Set before the model's begin call, so that index moves Qt makes during the change never reach
  // rules_.MoveTo.
  changing_ = true;
  model_->AboutToChange(change);
}

void frmDataEdit::DocumentChanged(const DocChange& change) {
  model_->Changed(change);
  changing_ = false;
  using Kind = DocChange::Kind;
  if (change.kind == Kind::ItemsInserted || change.kind == Kind::ItemsRemoved || change.kind == Kind::ItemsRedefined ||
      change.kind == Kind::Reset) {
    ApplyColumns();
    rules_.ShowItemInfo();  // the current column may hold another item now
  }
  // Rows or columns may have moved, so the view's current cell is set again to the rules' cell;
  // cell and property changes leave it.
  if (change.kind != Kind::Cells && change.kind != Kind::Properties) CurrentCellSet(app_.View.Row(), app_.View.Col());
}

void frmDataEdit::CurrentCellSet(int row, int col) { grid_->SetCurrentCell(row, col); }

}  // namespace talo
