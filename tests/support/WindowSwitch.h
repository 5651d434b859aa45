#pragma once
// Leaving the program for another one and coming back to `window`, as a real window system
// delivers it: the application and its active window are deactivated, then both activated again.
// The offscreen platform keeps the application active by itself, so the events are sent here.

class QWidget;

// False when `window` did not become the active window again.
bool switchToAnotherProgramAndBack(QWidget& window);
