#pragma once
// The rules of the data grid window frmDataEdit: loading, the edit road
// (begin edit, validation, after edit), the current cell and the new-record
// row, record navigation, item information, layout and closing. The Qt
// window turns its events into these calls and shows what they produce
// through DataWindowView.
#include <string>
#include <string_view>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

inline constexpr const char* kDataWindowTitle = "データ入力・編集";

// What the window shows; every operation has a default so that tests
// implement only what they look at.
class DataWindowView {
 public:
  virtual ~DataWindowView() = default;
  virtual void SetCaption(std::string_view /*caption*/) {}
  virtual void SetItemInfo(std::string_view /*text*/) {}
  // The posture figure picKembo for the cells of items 2 to 5 of a record.
  virtual void DrawPosture(std::string_view /*back*/, std::string_view /*arms*/,
                           std::string_view /*legs*/, std::string_view /*load*/) {}
  virtual void ShowPosture(bool /*shown*/) {}
  virtual void SetIcon(const std::string& /*path*/) {}
  // One-shot timer that closes the window after a failed load.
  virtual void StartCloseTimer(int /*ms*/) {}
  // The whole grid changed (load, row count): redraw everything.
  virtual void GridReset() {}
  // Cells of a row changed.
  virtual void RowChanged(int /*row*/) {}
  // The current cell was set by the rules; bring it into view.
  virtual void CurrentCellSet(int /*row*/, int /*col*/) {}
};

// Window geometry for LayoutDataWindow, in twips.
struct DataWindowGeometry {
  enum class State { Normal, Minimized, Maximized };
  State state = State::Normal;
  bool loaded = false;
  int width = 0, height = 0;            // the window's outer size
  int innerWidth = 0, innerHeight = 0;  // its client area
  int infoLeft = 0;                     // left position of txtItemInfo
  int infoHeight = 915;
  int pictureWidth = 915;
};

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

// What LayoutDataWindow decided.
struct DataWindowLayout {
  bool nothing = false;        // leave everything as it is
  bool restoreNormal = false;  // KEMBO is never maximised
  bool resize = false;         // resize the window to newWidth x newHeight
  bool stopAfterResize = false;  // the resize lays the window out again
  int newWidth = 0, newHeight = 0;
  bool place = false;  // place the controls below
  Rect info, grid, picture;
  bool pictureShown = false;
};

// Places text box, picture and grid. `mode` "all" also widens the KEMBO
// window to all columns; the resize event passes an empty mode and
// `fromResize` so that nothing happens before loading has finished.
DataWindowLayout LayoutDataWindow(const App& app, const DataWindowGeometry& geometry,
                                  std::string_view mode, bool fromResize = false);

// The item-information text of item n.
std::string ItemInfoText(const App& app, int item);

// The time a new KEMBO record in row m starts with (item 1): the time of
// the record before plus the recording interval, "00:00:00" for the first.
std::string NewRecordTime(const App& app, int m);

// "データ入力・編集  [r/nレコード]".
std::string DataWindowCaption(int currentRow, int nEntRec);

// What an emptied cell of the item holds: the missing-value text, except
// for text and multiple-answer (numbers) items, which stay empty.
std::string EmptiedCellText(const ItemDef& item);

// KEMBO: the action category of a record whose items 2 to 5 hold `back`,
// `arms`, `legs`, `load`; the missing-value text of `acItem` (item 6) when a
// code is invalid.
std::string KemboRecordAc(const KemboState& kembo, const ItemDef& acItem, std::string_view back, std::string_view arms,
                          std::string_view legs, std::string_view load);

// Program folder & "無題.crd", compared without regard to letter case.
bool IsUntitledPath(const App& app, std::string_view path);
std::string UntitledPath(const App& app);

class DataWindow {
 public:
  DataWindow(App& app, Ui& ui, DataWindowView& view) : app_(app), ui_(ui), view_(view) {}

  // Load event: reads the data file and shows it. False when the load failed
  // (the message was shown and the close timer started).
  bool Load();
  // Shows the grid as ReadDataFile left it: headings, record numbers,
  // alignment, widths, hidden columns and the current cell (1, 1).
  void ShowLoadedGrid();
  bool Loaded() const { return loaded_; }

  // Closing: the questions; false keeps the window open (Cancelled = 1).
  bool QueryClose();
  // The window has closed: no-file state.
  void Closed();

  // The current cell moves to (row, col), by the user or by a command. The
  // new-record row is filled or cleared, and the cell may be moved on (into
  // the new-record row, to item 2). Returns the cell that became current.
  std::pair<int, int> MoveTo(int row, int col);
  // Redraws the figure of the grid's current record.
  void SyncCurrentCell();
  void ShowItemInfo();
  void UpdateCaption();
  std::string Caption() const;

  // The edit road. BeginEdit returns the input-method state to put back
  // into the editor; EditorInput records the state the user has set.
  bool BeginEdit() const { return app_.ImeOpen; }
  void EditorInput(bool imeOpen) { app_.ImeOpen = imeOpen; }
  // Validation of the editor's text for the cell (row, col). False cancels
  // the commit: `text` is left as typed and the reason goes to the status
  // bar (Ui::ShowStatusNote) until a value is accepted or a key is pressed. True: `text` is what goes into the
  // cell (canonical form, or the missing-value text for an emptied cell).
  bool ValidateEdit(int row, int col, std::string& text);
  // Validate and store in one step, as the window commits: one command
  // with the cell, the KEMBO action category and a new record's number.
  bool CommitEdit(int row, int col, std::string& text);

  // Another window (the posture tablet) wrote the cells of `row`: show
  // them, the rows added after it, the caption and the figure.
  void RecordWritten(int row, bool rowsAdded);

  // The user resized a column to `twips`.
  void ColumnResized(int col, int twips);

  // Record navigation; the current column stays.
  void RecTop();
  void RecLast();
  void RecNew();

  // The time of a new KEMBO record in row m (item 1).
  std::string NewRecordTime(int m) const;

 private:
  void RowColChanged();
  void AfterRowColChange(int oldRow, int newRow);
  void DrawRowPosture(int row);
  void FillNewRecordRow(int m);
  void ClearRow(int row);

  App& app_;
  Ui& ui_;
  DataWindowView& view_;
  bool loaded_ = false;
  bool loadFailed_ = false;
  bool validating_ = false;
  bool noteShown_ = false;  // the status bar tells why a value was refused
};

}  // namespace talo
