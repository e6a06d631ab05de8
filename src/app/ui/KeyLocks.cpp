#include "app/ui/KeyLocks.h"

#include <QGuiApplication>

#if __has_include(<X11/XKBlib.h>) && defined(TALO_HAVE_X11)
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#define TALO_KEYLOCKS_X11 1
#endif

KeyLocks ReadKeyLocks() {
  KeyLocks locks;
#ifdef TALO_KEYLOCKS_X11
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->display()) return locks;
  unsigned int state = 0;
  if (XkbGetIndicatorState(x11->display(), XkbUseCoreKbd, &state) != Success) return locks;
  // Indicator bits as the X server's keymap names them: 0 Caps Lock, 1 Num Lock.
  locks.caps = (state & 0x01) != 0;
  locks.num = (state & 0x02) != 0;
#endif
  return locks;
}
