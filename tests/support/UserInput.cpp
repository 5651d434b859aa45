/*
 * Sends wheel and mouse events to widgets at points worked out from their geometry.
 * chooseWithTheMouse() first opens the combo box, then passes its view to clickListRow(), which
 * needs the list laid out to find the row.
 */
#include "support/UserInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWheelEvent>

#include <cstdlib>

void turnWheel(QWidget& widget, int notches)
{
    const QPointF at = QRectF(widget.rect()).center();
    // Qt counts a turn away from the user as positive, so the sign is flipped: 2 notches send two
    // events of -120, and 0 sends none.
    const int step = notches > 0 ? -QWheelEvent::DefaultDeltasPerStep : QWheelEvent::DefaultDeltasPerStep;
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, step), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &event);
    }
}

void clickListRow(QAbstractItemView& list, int row)
{
    const QPoint at = list.visualRect(list.model()->index(row, 0)).center();
    // visualRect() is in viewport coordinates, so the events go to the viewport and not to the
    // list itself.
    QTest::mouseMove(list.viewport(), at);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
}

void chooseWithTheMouse(QComboBox& combo, int row)
{
    QTest::mouseClick(&combo, Qt::LeftButton);
    clickListRow(*combo.view(), row);
}
