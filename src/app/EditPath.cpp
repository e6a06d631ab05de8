/*
 * Routes each change of the document through one sequence: listeners are told before and after,
 * the view follows the change, the file is marked modified, the history keeps the command and the
 * menus are refreshed. Execute, UndoCommand and RedoCommand share this sequence. RecordApplied
 * skips the notice beforehand and the apply, because its change is already made. DocumentReplaced
 * drops the history and sends an empty change to every listener.
 */
#include "app/EditPath.h"

#include <algorithm>

#include "app/Menus.h"

namespace talo {

namespace {

// Tells the views, makes the change, then `keep` files the command in the
// history before the menus are brought up to date (undo and redo follow it).
template <typename Keep>
void Run(App& app, Ui& ui, DocCommand& command, bool reverting, Keep keep) {
  // The notice is taken before Apply or Revert, so the listeners told beforehand learn what is
  // about to change.
  const DocChange change = command.Notice(reverting);
  // A copy: a listener may stop listening while it is told.
  const std::vector<DocListener*> listeners = app.DocListeners;
  for (DocListener* l : listeners) l->DocumentAboutToChange(change);
  if (reverting) command.Revert(app.Doc);
  else command.Apply(app.Doc);
  app.View.Follow(change, app.NMaxItem);
  app.Modified = true;
  keep();
  UpdateMenus(app, ui);
  for (DocListener* l : listeners) l->DocumentChanged(change);
}

}  // namespace

GridLimits LimitsOf(const App& app) { return {app.NMaxRec, app.NMaxItem, app.NMinRow}; }

void Execute(App& app, Ui& ui, std::unique_ptr<DocCommand> command) {
  if (!command) return;
  DocCommand& c = *command;
  // The command is moved into the history only inside keep, after Apply has run through the
  // reference c; a command that changed nothing is dropped.
  Run(app, ui, c, false, [&] {
    if (!command->Empty()) app.History.Push(std::move(command));
  });
}

void RecordApplied(App& app, Ui& ui, std::unique_ptr<DocCommand> applied) {
  app.Modified = true;
  // With no command, the file is still marked changed and the menus are refreshed, but no listener
  // is told.
  if (!applied) {
    UpdateMenus(app, ui);
    return;
  }
  const DocChange change = applied->Notice(false);
  if (!applied->Empty()) app.History.Push(std::move(applied));
  UpdateMenus(app, ui);
  const std::vector<DocListener*> listeners = app.DocListeners;
  for (DocListener* l : listeners) l->DocumentChanged(change);
}

bool UndoCommand(App& app, Ui& ui) {
  DocCommand* command = app.History.PopUndo();
  if (!command) return false;
  Run(app, ui, *command, true, [] {});
  return true;
}

bool RedoCommand(App& app, Ui& ui) {
  DocCommand* command = app.History.PopRedo();
  if (!command) return false;
  Run(app, ui, *command, false, [] {});
  return true;
}

void DocumentReplaced(App& app) {
  app.History.Clear();
  app.View.ClearColors();
  const std::vector<DocListener*> listeners = app.DocListeners;
  const DocChange reset;
  for (DocListener* l : listeners) l->DocumentAboutToChange(reset);
  for (DocListener* l : listeners) l->DocumentChanged(reset);
}

ScopedDocListener::ScopedDocListener(App& app, DocListener& listener) : app_(app), listener_(listener) {
  app_.DocListeners.push_back(&listener_);
}

// Every entry for this listener is removed, so a listener registered twice loses both entries.
ScopedDocListener::~ScopedDocListener() {
  auto& v = app_.DocListeners;
  v.erase(std::remove(v.begin(), v.end(), &listener_), v.end());
}

}  // namespace talo
