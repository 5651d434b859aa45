// The fonts read ahead on their own thread give the editor the face it would have found itself:
// the stand-in for Courier, and a stored face of another name looked up as before.
#include "support/AppFixture.h"

#include "app/MDIMain.h"
#include "components/FontWarmup.h"
#include "components/SourceView.h"
#include "editor/frmEditor.h"
#include "editor/logic/DocumentSettings.h"
#include "platform/Fonts.h"

#include <Qsci/qsciscintilla.h>

#include <QFont>
#include <QFontInfo>

#include <fontconfig/fontconfig.h>

#include <string>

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

// The font configuration the program reads leaves Type 1 files out; the faces asked for by name
// stay those the system's configuration gives, drawn from their OpenType or TrueType files.
TEST(FontConfigurationTest, Type1FilesAreLeftOutAndNamesFindTheSameFamilies)
{
    FcConfig* plain = FcInitLoadConfigAndFonts();
    ASSERT_NE(plain, nullptr);
    FcPattern* type1 = FcPatternBuild(nullptr, FC_FONTFORMAT, FcTypeString, "Type 1", nullptr);
    FcObjectSet* files = FcObjectSetBuild(FC_FILE, FC_FAMILY, nullptr);
    const auto count = [&](FcConfig* config) {
        FcFontSet* set = FcFontList(config, type1, files);
        const int n = set ? set->nfont : 0;
        if (set)
            FcFontSetDestroy(set);
        return n;
    };
    const auto familyFor = [](FcConfig* config, const char* name) {
        FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>(name));
        FcConfigSubstitute(config, asked, FcMatchPattern);
        FcDefaultSubstitute(asked);
        FcResult result;
        FcPattern* found = FcFontMatch(config, asked, &result);
        std::string family;
        FcChar8* value = nullptr;
        if (found && FcPatternGetString(found, FC_FAMILY, 0, &value) == FcResultMatch)
            family = reinterpret_cast<const char*>(value);
        if (found)
            FcPatternDestroy(found);
        FcPatternDestroy(asked);
        return family;
    };
    const int type1Before = count(plain);
    const std::string courierBefore = familyFor(plain, "Courier");
    const std::string courierNewBefore = familyFor(plain, "Courier New");

    platform::loadFontConfiguration();
    FcConfig* read = FcConfigGetCurrent();
    EXPECT_EQ(count(read), 0);
    EXPECT_EQ(familyFor(read, "Courier"), courierBefore);
    EXPECT_EQ(familyFor(read, "Courier New"), courierNewBefore);

    FcObjectSetDestroy(files);
    FcPatternDestroy(type1);
    FcConfigDestroy(plain);
    if (type1Before == 0)
        GTEST_SKIP() << "no Type 1 font on this machine to leave out";
}

} // namespace
