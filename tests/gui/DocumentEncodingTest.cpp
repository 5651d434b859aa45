// Files in Windows-1252 and UTF-8: shown as their characters, saved back in their own encoding,
// and never a typed character lost.
#include "support/AppFixture.h"

#include "app/MDIMain.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace components;

namespace {

const QString Question = QStringLiteral("The text holds characters that Windows-1252 cannot store.\nSave %1 as UTF-8?");

// Types each character as a key whose layout gives that character, as an AltGr+E gives the euro
// sign (QTest::keyClicks only knows ASCII).
void typeKeys(QWidget* widget, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
}

TEST(DocumentEncodingShownTest, EightBitFilesShowTheirCharacters)
{
    const struct {
        const char* name;
        QByteArray bytes;
        bool utf8;
        QString shown;
    } cases[] = {
        {"windows1252", "PRINT \x93Hi\x94 \x80 caf\xe9 \x85\r\n", false,
         QString::fromUtf8("PRINT \u201cHi\u201d \u20ac caf\u00e9 \u2026\r\n")},
        {"utf8", "PRINT \"caf\xc3\xa9\" \xe2\x82\xac\r\n", true, QString::fromUtf8("PRINT \"caf\u00e9\" \u20ac\r\n")},
        // One byte that is no UTF-8 makes the whole file Windows-1252, its UTF-8 pairs included.
        {"mixed", "caf\xc3\xa9 \xe9", false, QString::fromUtf8("caf\u00c3\u00a9 \u00e9")},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        SourceView view;
        ASSERT_FALSE(view.document().loadFile(file.fileName()));
        EXPECT_EQ(view.document().isUtf8(), c.utf8);
        EXPECT_EQ(view.text(), c.shown);
        EXPECT_EQ(view.document().getLine(0), c.shown.chopped(c.shown.endsWith("\r\n") ? 2 : 0));
        EXPECT_EQ(view.document().getLineLength(0), c.shown.trimmed().size());
        EXPECT_EQ(view.document().bytes(), c.bytes);
    }
}

// The colouring works on the editor's bytes: a word after 8-bit characters is still found and
// coloured at its character column.
TEST(DocumentEncodingShownTest, WordsAfterEightBitCharactersAreColoured)
{
    SourceView view;
    view.addKeyword(0, "HIGH");
    view.document().setBytes("\x93x\x94 \x80 HIGH 1");
    QApplication::processEvents();
    const TokenInfo token = view.tokenAt(6, 0);
    EXPECT_EQ(token.tokenClass, 10);
    EXPECT_EQ(token.startColumn, 6);
    EXPECT_EQ(token.length, 4);
    EXPECT_EQ(view.shownStyleAt(6, 0), 10);
}

struct TypedCase {
    const char* name;
    QByteArray before; // empty: no file yet
    QString typed;     // at the start of the text
    QByteArray after;
};

void PrintTo(const TypedCase& c, std::ostream* out)
{
    *out << c.name;
}

class TypedCharacterTest : public AppFixture, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedCharacterTest, IsSavedInTheFileEncoding)
{
    const TypedCase& c = GetParam();
    if (!c.before.isEmpty())
        writeFile("doc.pbp", c.before);
    start(path("doc.pbp"));
    typeKeys(main->activeDocument()->View().editor(), c.typed);

    prompter.answerMessage(Answer::Yes);
    prompter.answerFile(path("doc.pbp"));
    EXPECT_TRUE(closeMain());
    ASSERT_EQ(prompter.records().size(), 2u); // the save question and its dialog, nothing more
    EXPECT_EQ(readFile("doc.pbp"), c.after);
}

INSTANTIATE_TEST_SUITE_P(Encodings, TypedCharacterTest,
                         ::testing::Values(
                             // The five bytes the code page leaves undefined go back as they came.
                             TypedCase{"windows1252", "A\x81\x8d\x8f\x90\x9d \x93q\x94\r\n",
                                       QString::fromUtf8("\u20ac\u00e9\u201c"),
                                       "\x80\xe9\x93"
                                       "A\x81\x8d\x8f\x90\x9d \x93q\x94\r\n"},
                             TypedCase{"utf8", "caf\xc3\xa9\r\n", QString::fromUtf8("\u20ac\u2192"),
                                       "\xe2\x82\xac\xe2\x86\x92"
                                       "caf\xc3\xa9\r\n"},
                             TypedCase{"newDocument", "", QString::fromUtf8("\u20ac\u00e9"), "\xe2\x82\xac\xc3\xa9"}),
                         [](const auto& info) { return std::string(info.param.name); });

class UnstorableCharacterTest : public AppFixture {};

// A character Windows-1252 has no byte for is never dropped: Save asks to store the file as UTF-8.
TEST_F(UnstorableCharacterTest, SaveAsksAndWritesNothingUnlessTold)
{
    const QByteArray original("\x93Hi\x94 \x81\r\n");
    writeFile("doc.pbp", original);
    app::MDIMain& w = start(path("doc.pbp"));
    typeKeys(w.activeDocument()->View().editor(), QString::fromUtf8("\u2192"));

    prompter.answerMessage(Answer::Yes);
    prompter.answerFile(path("doc.pbp"));
    prompter.answerMessage(Answer::No);
    EXPECT_FALSE(closeMain());
    ASSERT_EQ(prompter.records().size(), 3u);
    const PromptRecord& asked = prompter.records()[2];
    EXPECT_EQ(asked.kind, PromptRecord::Message);
    EXPECT_EQ(asked.text, Question.arg(path("doc.pbp")));
    EXPECT_EQ(asked.title, "Tallowby Lite");
    EXPECT_EQ(asked.buttons, Buttons::YesNo);
    EXPECT_EQ(asked.icon, Icon::Question);
    EXPECT_EQ(readFile("doc.pbp"), original);
    EXPECT_EQ(w.documents().size(), 1);
    EXPECT_TRUE(w.activeDocument()->View().document().isModified());

    prompter.clear();
    prompter.answerMessage(Answer::Yes);
    prompter.answerFile(path("doc.pbp"));
    prompter.answerMessage(Answer::Yes);
    EXPECT_TRUE(closeMain());
    ASSERT_EQ(prompter.records().size(), 3u);
    EXPECT_EQ(prompter.records()[2].text, Question.arg(path("doc.pbp")));
    EXPECT_EQ(readFile("doc.pbp"), "\xe2\x86\x92\xe2\x80\x9cHi\xe2\x80\x9d \xc2\x81\r\n");
}

// Without a Prompter to ask, Save refuses rather than store the text in another encoding.
TEST(DocumentEncodingSaveTest, PlainSaveOfAnUnstorableCharacterWritesNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("doc.pbp");
    SourceView view;
    view.document().setBytes("\x93q\x94");
    ASSERT_FALSE(view.document().saveFile(file));
    view.document().insertImpl(0, 0, QString::fromUtf8("\u2192"), false);
    const std::optional<AppError> error = view.document().saveFile(file);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, 75);
    EXPECT_EQ(error->description, "Path/File access error: cannot save " + file.toStdString() +
                                      ": the text holds characters that Windows-1252 cannot store");
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "\x93q\x94");
    EXPECT_TRUE(view.document().isModified());
}

} // namespace
