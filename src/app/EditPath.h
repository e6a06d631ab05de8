#pragma once
// The one way a change reaches the document: Execute applies a command,
// marks the file changed, updates the menus, keeps the command for undoing
// and tells every view what changed, before and after.
#include <memory>

#include "app/App.h"
#include "app/Ui.h"
#include "data/DocCommand.h"
#include "data/DocumentLayout.h"

namespace talo {

void Execute(App& app, Ui& ui, std::unique_ptr<DocCommand> command);

// Keeps a command whose change was already made in place: the views are
// told, the file counts as changed, and it can be taken back.
void RecordApplied(App& app, Ui& ui, std::unique_ptr<DocCommand> applied);

// Takes back the newest command, or applies again the newest taken back;
// false when there is none. Both count as edits.
bool UndoCommand(App& app, Ui& ui);
bool RedoCommand(App& app, Ui& ui);

// The document was replaced as a whole (a file read, a new file): the
// history is dropped and the views show everything anew.
void DocumentReplaced(App& app);

// The limits of the grid's shape for the running system.
GridLimits LimitsOf(const App& app);

// Keeps a view informed while it lives.
class ScopedDocListener {
 public:
  ScopedDocListener(App& app, DocListener& listener);
  ~ScopedDocListener();
  ScopedDocListener(const ScopedDocListener&) = delete;
  ScopedDocListener& operator=(const ScopedDocListener&) = delete;

 private:
  App& app_;
  DocListener& listener_;
};

}  // namespace talo
