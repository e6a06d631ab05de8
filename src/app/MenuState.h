#pragma once
// Enabled, visible and checked state of every menu entry and toolbar
// button, kept in core so that the rules are tested without a display.
#include <map>
#include <string>

namespace talo {

struct MenuFlags {
  bool enabled = true;
  bool visible = true;
  bool checked = false;
};

struct MenuState {
  // Every entry, menu, named separator and toolbar key of the main window in
  // its start state: enabled and visible, "ToolBarDisp" and "StatusBarDisp"
  // checked, "Tpc" and the button "印刷" disabled for good.
  MenuState();
  // Keyed by entry name ("OverWriteSave") or toolbar key ("上書き保存").
  std::map<std::string, MenuFlags> entries;
  MenuFlags& operator[](const std::string& name) { return entries[name]; }
  bool Enabled(const std::string& name) const {
    auto it = entries.find(name);
    return it == entries.end() || it->second.enabled;
  }
  bool Visible(const std::string& name) const {
    auto it = entries.find(name);
    return it == entries.end() || it->second.visible;
  }
};

}  // namespace talo
