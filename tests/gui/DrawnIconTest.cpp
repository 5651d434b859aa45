#include "components/ToolIcons.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

using components::drawnIcon;

namespace {

// A drawn icon renders a size only when it is asked for; what it answers must be what an icon that
// held all its sizes from the start answers, for every size and mode.
TEST(DrawnIconTest, AnswersAsAnIconHoldingEverySize)
{
    for (const char* name : {"document-new", "edit-undo", "media-flash"}) {
        QIcon full;
        const QIcon source = drawnIcon(QString::fromLatin1(name));
        for (int side : {16, 24, 32})
            full.addPixmap(source.pixmap(QSize(side, side)));
        EXPECT_EQ(drawnIcon(QString::fromLatin1(name)).availableSizes(), full.availableSizes()) << name;
        for (int side : {8, 12, 16, 20, 22, 24, 28, 32, 48, 64}) {
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                const QSize size(side, side);
                const QIcon fresh = drawnIcon(QString::fromLatin1(name));
                EXPECT_EQ(fresh.actualSize(size, mode), full.actualSize(size, mode)) << name << " " << side;
                EXPECT_EQ(fresh.pixmap(size, mode).toImage(), full.pixmap(size, mode).toImage())
                    << name << " " << side << " mode " << int(mode);
            }
        }
    }
}

TEST(DrawnIconTest, UnknownNamesHaveNone)
{
    EXPECT_TRUE(drawnIcon(QStringLiteral("no-such-icon")).isNull());
    EXPECT_FALSE(drawnIcon(QStringLiteral("edit-cut")).isNull());
    EXPECT_TRUE(drawnIcon(QStringLiteral("edit-cut")).name().isEmpty());
}

} // namespace
