#pragma once
// Gestures QTest has no call for, sent as the window system delivers them.

class QAbstractItemView;
class QWidget;

// Turns the mouse wheel over the middle of `widget` by `notches` (positive: towards the user, down).
void turnWheel(QWidget& widget, int notches);
// Moves the mouse onto `row` of an open list and clicks it there.
void clickListRow(QAbstractItemView& list, int row);
class QComboBox;
// Opens a drop-down list with the mouse and clicks `row` in it.
void chooseWithTheMouse(QComboBox& combo, int row);
