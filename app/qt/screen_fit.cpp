/*
 * Keeps a top-level window inside the available area of the screen under its frame's centre,
 * falling back to the window's own screen. The client size is capped at that area less the frame
 * decorations, and a minimum set by hand is lowered only when it would block the cap. The frame's
 * top-left is then clamped so the whole frame fits.
 */
#include "app/qt/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

void FitOnScreen(QWidget &window) {
  if (window.isMaximized() || window.isFullScreen())
    return;
  const QRect outer = window.frameGeometry();
  QScreen *screen = QGuiApplication::screenAt(outer.center());
  if (!screen)
    screen = window.screen();
  if (!screen)
    return;
  const QRect free = screen->availableGeometry();
  const QRect inner = window.geometry();
  const QSize decoration = outer.size() - inner.size();
  // Example: a free area of 1920x1040 with decorations of 2x30 caps the client at 1918x1010. The
  // lower bound of 1x1 keeps the size non-empty when the decorations outgrow the free area.
  const QSize size = inner.size().boundedTo(free.size() - decoration).expandedTo(QSize(1, 1));
  // Set only where it must give way: a minimum set by hand no longer follows the layout.
  if (window.minimumWidth() > size.width() || window.minimumHeight() > size.height())
    window.setMinimumSize(window.minimumSize().boundedTo(size));
  const QSize outerSize = size + decoration;
  const int left = std::clamp(outer.left(), free.left(), free.left() + free.width() - outerSize.width());
  const int top = std::clamp(outer.top(), free.top(), free.top() + free.height() - outerSize.height());
  if (size != inner.size())
    window.resize(size);
  if (QPoint(left, top) != outer.topLeft())
    window.move(left, top);
}
