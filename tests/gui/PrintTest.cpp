/*
 * Prints a document through the real print command, with a scripted answer in place of the printer
 * dialog. One test sends the output to a PDF, has pdftoppm turn its first page into an image and
 * counts coloured pixels, to prove that the printer's own colour table was used and the screen's
 * is unchanged. The other cancels the dialog and checks that no further prompt follows.
 */
#include "support/AppFixture.h"

#include "app/MDIMain.h"
#include "components/CommandBar.h"
#include "components/SourceStyles.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "editor/logic/ColorSettings.h"
#include "settings/Store.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTest>

using namespace components;

namespace {

class PrintTest : public AppFixture {
protected:
    // Sends the shortcut to the editor widget, where a user's typing goes, so the editor must let
    // it through to the print command.
    void pressPrint()
    {
        QTest::keyClick(main->activeDocument()->View().editor(), Qt::Key_P, Qt::ControlModifier);
        QApplication::processEvents();
    }
};

struct PixelCount {
    int red = 0;
    int blue = 0;
};

// Counts only strong colours. A letter's edge blended half with white, about (255, 128, 128), is
// left out, as is white paper.
PixelCount countColours(const QImage& page)
{
    PixelCount n;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                ++n.red;
            if (c.blue() > 200 && c.red() < 80 && c.green() < 80)
                ++n.blue;
        }
    return n;
}

TEST_F(PrintTest, APdfPageShowsTheCommentInThePrinterColour)
{
    constexpr ColorValue Blue = 0xFF0000; // red in the low byte
    constexpr ColorValue Red = 0x0000FF;
    setSetting(settings::ViewColors, editor::classColorKey(Comment)->key, std::to_string(Blue));
    writeFile("lamp.pbp", "' the lamp blinks once a second, for ever and ever\r\n");
    start(path("lamp.pbp"));
    SourceView& view = main->activeDocument()->View();
    view.printTokenInfo().setForegroundColor(Comment, Red);
    // Without two different colours in force, finding no blue on the page would prove nothing.
    ASSERT_EQ(view.tokenInfo().foregroundColor(Comment), Blue);

    const QString pdf = path("page.pdf");
    // Stands in for the dialog: it sets up the printer it is given, and true means accepted.
    prompter.answerPrinterWith([&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    pressPrint();
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].kind, PromptRecord::Printer);
    ASSERT_TRUE(QFileInfo(pdf).size() > 0);

    QProcess render;
    // With -singlefile the image is named page.png, without a page number.
    render.start("pdftoppm", {"-r", "72", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, path("page")});
    ASSERT_TRUE(render.waitForFinished(30000)) << "pdftoppm (poppler-utils) is needed";
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage page(path("page.png"));
    ASSERT_FALSE(page.isNull());
    const PixelCount n = countColours(page);
    // A loose bound, as the exact count depends on the font.
    EXPECT_GT(n.red, 20);
    EXPECT_EQ(n.blue, 0);
    // The screen shows its own colours again.
    EXPECT_EQ(view.tokenInfo().foregroundColor(Comment), Blue);
}

TEST_F(PrintTest, CancelInThePrintDialogPrintsNothingAndSaysNothing)
{
    start(path("lamp.pbp"));
    prompter.answerPrinter(false);
    // Uses the toolbar's action, the other way in besides the shortcut.
    main->commandBar().tool("ID_Print").action()->trigger();
    QApplication::processEvents();
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].kind, PromptRecord::Printer);
}

} // namespace
