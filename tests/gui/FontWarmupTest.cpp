// The fonts read ahead on their own thread give the editor the face it would have found itself:
// the stand-in for Courier, and a stored face of another name looked up as before.
#include "support/AppFixture.h"

#include "app/MDIMain.h"
#include "components/FontWarmup.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "editor/logic/DocumentSettings.h"

#include <Qsci/qsciscintilla.h>

#include <QFont>
#include <QFontInfo>

using namespace components;

namespace {

QString lookedUp(const QString& name)
{
    QFont font(name, 10);
    font.setStyleHint(QFont::TypeWriter);
    return QFontInfo(font).family();
}

// The face Scintilla was given for a style.
QString styleFace(app::MDIMain& w, int style)
{
    QsciScintilla* sci = w.activeDocument()->View().editor();
    QByteArray face(256, '\0');
    sci->SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, static_cast<unsigned long>(style), face.data());
    return QString::fromLatin1(face.constData());
}

class FontWarmupTest : public AppFixture {};

TEST_F(FontWarmupTest, EditorFacesAreThoseFoundWithoutTheThread)
{
    // As the program starts: the thread begins, the application object is there, the window opens.
    FontWarmup::begin();
    FontWarmup::applicationReady();
    app::MDIMain& w = start();
    FontWarmup::finish();
    const QString courier = lookedUp(QStringLiteral("Courier"));
    EXPECT_FALSE(courier.isEmpty());
    EXPECT_EQ(FontWarmup::standInFamily(QStringLiteral("Courier"), 10), courier);
    for (int style : {0, 6, 10, 15})
        EXPECT_EQ(styleFace(w, style), courier) << style;
}

TEST_F(FontWarmupTest, StoredFaceOfAnotherNameIsLookedUpAsWithoutTheThread)
{
    setSetting(settings::ViewFont, settings::FontName, "DejaVu Sans Mono");
    app::MDIMain& w = start();
    const QString mono = lookedUp(QStringLiteral("DejaVu Sans Mono"));
    EXPECT_NE(mono, lookedUp(QStringLiteral("Courier")));
    for (int style : {0, 10})
        EXPECT_EQ(styleFace(w, style), mono) << style;
}

} // namespace
