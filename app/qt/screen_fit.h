// Top-level windows kept on the screen: a window larger than the free area of the screen it
// mostly lies on shrinks to it, its least size giving way, and one beyond its edges moves onto it.
#pragma once

class QWidget;

// Frame decorations count once the window is shown; a maximised or full-screen window is the
// window system's to place and is left alone.
void FitOnScreen(QWidget &window);
