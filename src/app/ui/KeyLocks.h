#pragma once
// The caps-lock and num-lock states for the status bar's indicators.

struct KeyLocks {
  bool caps = false;
  bool num = false;
};

// Asks the X server when the program runs on X11; off elsewhere.
KeyLocks ReadKeyLocks();
