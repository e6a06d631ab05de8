#pragma once
// A FakeUi with a main window: its placement, screen size and icon.
#include <optional>
#include <string>

#include "support/FakeUi.h"

namespace talo {

struct ShellFakeUi : FakeUi {
  WindowPlacement window{2, 0, 0, 9000, 12000};  // what the window reports now
  std::optional<WindowPlacement> applied;
  std::string icon;
  int screenWidth = 1920 * 15, screenHeight = 1080 * 15;

  WindowPlacement MainWindowPlacement() override { return window; }
  void ApplyMainWindowPlacement(const WindowPlacement& p) override {
    applied = p;
    window = p;
  }
  void SetMainIcon(std::string_view path) override { icon = std::string(path); }
  int ScreenWidthTwips() override { return screenWidth; }
  int ScreenHeightTwips() override { return screenHeight; }
};

}  // namespace talo
