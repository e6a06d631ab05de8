#pragma once
// The menu bar and toolbar of the main window as data: names, captions
// ("&" marks the access key), shortcuts and separators. The Qt window builds
// its menus from these tables; commands are attached by entry name or
// toolbar key.
#include <string>
#include <vector>

namespace talo {

struct MenuEntryDef {
  std::string name;       // "NewFileOpen"; empty for a separator
  std::string caption;    // "新規作成(&N)"
  std::string shortcut;   // "Ctrl+N" or empty
  bool separator = false;
  std::string separatorName;  // "sepItem" for the separators the state table switches
};

struct MenuDef {
  std::string name;     // "Main"
  std::string caption;  // "ﾌｧｲﾙ(&F)"
  std::vector<MenuEntryDef> entries;  // empty for a top-level entry without submenu
};

struct ToolButtonDef {
  std::string key;  // also the tool tip: "上書き保存"
  std::string icon; // image name in the toolbar image list
  bool separatorAfter = false;
};

const std::vector<MenuDef>& MainMenuLayout();
const std::vector<ToolButtonDef>& MainToolbarLayout();

// The menu that holds an entry ("Edit" for "InsRec"); empty when none.
std::string ParentMenuOf(const std::string& entryName);

}  // namespace talo
