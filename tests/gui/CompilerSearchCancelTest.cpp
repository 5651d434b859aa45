#include "support/AppFixture.h"
#include "support/FakeDocumentHost.h"

#include "app/MDIMain.h"
#include "compile/frmCompile.h"
#include "compile/frmFindCompiler.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A drive far too big to walk in a test: four levels of twenty folders, 160,000 folders at the
// bottom, each holding a compiler and a hundred other files. The lister counts the folders read,
// so a test can see the walk stop.
build::CompilerSearchSource endlessDrive(int& foldersRead)
{
    build::CompilerSearchSource source;
    source.drives = [] { return std::vector<std::string>{"/big"}; };
    source.lister = [&foldersRead](const std::string& folder) {
        ++foldersRead;
        std::vector<build::WalkEntry> entries;
        if (std::count(folder.begin(), folder.end(), '/') < 6) {
            for (int i = 0; i < 20; ++i)
                entries.push_back({"folder" + std::to_string(i), true, false, false});
        } else {
            entries.push_back({"PBPW.EXE", false, false, false});
            for (int i = 0; i < 100; ++i)
                entries.push_back({"file" + std::to_string(i), false, false, false});
        }
        return std::optional<std::vector<build::WalkEntry>>(std::move(entries));
    };
    source.style = {'/', false};
    return source;
}

class CompilerSearchCancelTest : public AppFixture {};

TEST_F(CompilerSearchCancelTest, EscapeDuringTheWalkOfABigDriveStopsIt)
{
    int foldersRead = 0;
    FakeDocumentHost host;
    build::frmCompile options(host, endlessDrive(foldersRead));
    options.show();
    host.scripted.answerModal([&foldersRead](QDialog& dialog) {
        auto& find = dynamic_cast<build::frmFindCompiler&>(dialog);
        find.show();
        auto* label = find.findChild<QLabel*>(QStringLiteral("lbSearch"));
        auto* list = find.findChild<QListWidget*>(QStringLiteral("List1"));
        QTest::mouseClick(find.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        // The walk runs between window events: it has gone deep and the label moves.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return foldersRead > 1000 && label->text().startsWith("Searching: /big/"); }));
        EXPECT_TRUE(find.searching());
        QTest::keyClick(&find, Qt::Key_Escape);
        EXPECT_FALSE(find.searching());
        EXPECT_FALSE(find.isVisible());
        const int readWhenStopped = foldersRead;
        const int foundWhenStopped = list->count();
        const QString shownWhenStopped = label->text();
        EXPECT_GT(foundWhenStopped, 0);
        QTest::qWait(50);
        EXPECT_EQ(foldersRead, readWhenStopped);
        EXPECT_EQ(list->count(), foundWhenStopped);
        EXPECT_EQ(label->text(), shownWhenStopped);
        return find.result();
    });
    QTest::mouseClick(options.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_TRUE(host.scripted.allAnswered());
}

} // namespace
