#pragma once
// The menu bar and toolbar of the main window as data: ids, captions
// ("&" marks the access key), shortcuts and separators. The Qt window builds
// its menus from these tables; commands are attached by id.
#include <optional>
#include <string>
#include <vector>

#include "app/MenuId.h"

namespace talo {

struct MenuEntryDef {
  MenuId id{};            // the entry, or the named separator
  std::string name;       // "NewFileOpen", "sepItem"; empty for a plain separator
  std::string caption;    // "新規作成(&N)"
  std::string shortcut;   // "Ctrl+N" or empty
  bool separator = false;
};

struct MenuDef {
  MenuId id{};
  std::string name;     // "Main"
  std::string caption;  // "ﾌｧｲﾙ(&F)"
  std::vector<MenuEntryDef> entries;  // empty for a top-level entry without submenu
};

struct ToolButtonDef {
  MenuId id{};
  std::string key;   // also the tool tip: "上書き保存"
  std::string icon;  // image name in the toolbar image list
  bool separatorAfter = false;
  // The menu entry whose command the button runs when it has none of its
  // own ("検索" runs SearchTxt).
  std::optional<MenuId> entry;
};

const std::vector<MenuDef>& MainMenuLayout();
const std::vector<ToolButtonDef>& MainToolbarLayout();

// The menu that holds an entry or named separator (Edit for InsRec); none
// for a menu or a toolbar button.
std::optional<MenuId> ParentMenuOf(MenuId id);
// The entry's, menu's or separator's name, or the toolbar button's key.
const std::string& MenuIdName(MenuId id);

}  // namespace talo
