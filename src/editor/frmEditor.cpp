#include "editor/frmEditor.h"

#include "components/NativePath.h"
#include "components/Prompter.h"
#include "components/SourceView.h"
#include "components/logic/FileFilter.h"
#include "editor/DocumentHost.h"
#include "editor/logic/ColorSettings.h"
#include "editor/logic/Completion.h"
#include "editor/logic/DocumentSettings.h"
#include "editor/logic/FileFilters.h"
#include "editor/logic/Outline.h"
#include "editor/logic/StatementTable.h"
#include "editor/logic/Vocabulary.h"
#include "platform/StartupTrace.h"

#include <Qsci/qsciscintilla.h>

#include <QCloseEvent>
#include <QMdiArea>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>

using namespace components;

namespace editor {

frmEditor::frmEditor(DocumentHost& host, QMdiArea& area)
    : QMdiSubWindow(&area), m_host(host), m_view(new SourceView(this)), m_completionTimer(new QTimer(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(m_view);
    area.addSubWindow(this);
    connect(&area, &QMdiArea::subWindowActivated, this, &frmEditor::areaActivated);
    m_view->releaseKeys(m_host.commandKeys());
    platform::traceStartup("editor control created");
    m_completionTimer->setSingleShot(true);
    m_completionTimer->setInterval(CompletionIdleMs);
    connect(m_completionTimer, &QTimer::timeout, this, &frmEditor::CompletionTimer_Timer);
    // Each edit only restarts the timer: the names are gathered once the typing pauses.
    connect(m_view, &SourceView::changed, m_completionTimer, qOverload<>(&QTimer::start));
    // Ctrl+Space right after an edit: the list waits for the names instead of offering stale ones.
    connect(m_view, &SourceView::completionRequested, this, [this] {
        if (m_completionTimer->isActive())
            CompletionTimer_Timer();
    });
    // Completion offers the names the document defines: its outline's labels, subroutines,
    // constants, variables, aliases and defines.
    setDocumentNames([this] {
        m_view->document().copyEditorText(m_textBuffer);
        return outlineNames(outlineOf(m_textBuffer));
    });
    Form_Load();
    connectViewEvents();
}

void frmEditor::areaActivated(QMdiSubWindow* window)
{
    // Nothing active means the program lost the focus; the document stays what it was.
    if (!window)
        return;
    const bool wasActive = m_isActiveDocument;
    m_isActiveDocument = window == this;
    if (!m_isActiveDocument)
        return;
    // Also on a return from another program: that is where a file is changed behind the user's back.
    offerReload();
    if (!wasActive)
        Form_Activate();
}

void frmEditor::offerReload()
{
    SourceDocument& doc = m_view->document();
    // The question's own window takes the activation away and gives it back: asked once.
    if (m_offeringReload || doc.isModified() || !doc.reloadable())
        return;
    QScopedValueRollback offering(m_offeringReload, true);
    const QString path = doc.pathName();
    const Answer answer =
        m_host.prompter().message(path + QStringLiteral(" has been changed by another program. Reload it?"),
                                  components::AppTitle, Buttons::YesNo, Icon::Question);
    if (answer != Answer::Yes) {
        doc.declineReload();
        return;
    }
    int line = 0;
    int index = 0;
    m_view->editor()->getCursorPosition(&line, &index);
    if (const auto error = doc.loadFile(path)) {
        m_host.showError(*error);
        doc.declineReload();
        return;
    }
    // The caret stays on its line where the new version still has one.
    m_view->editor()->setCursorPosition(std::min(line, doc.numLines() - 1), 0);
}

frmEditor::~frmEditor() = default;

void frmEditor::Form_Load()
{
    const LanguageDefinition language = picBasicLanguage();
    m_view->setLineCommentStart(QString::fromStdString(language.lineComment1));
    m_view->setLineCommentStart2(QString::fromStdString(language.lineComment2));
    m_view->setStringDelimiter(QString::fromStdString(language.stringDelimiter));
    InitPBPCodes();
    LoadReservedWords();
    platform::traceStartup("vocabulary taught");
    m_view->setFontName(QString::fromStdString(settings::fontName()));
    m_view->setAutoCompletion(settings::autoComplete());
    m_view->setTextStart(LineSelectWidth);
    applyStoredColors();
    platform::traceStartup("font and colours set");
    View_MouseMove(); // the Paste tool follows the clipboard
    setWindowState(Qt::WindowMaximized);
}

void frmEditor::InitPBPCodes()
{
    editor::InitPBPCodes(m_host.workspace().PBPCatalogue, m_host.workspace().PBPMode);
}

void frmEditor::LoadReservedWords()
{
    m_deviceIndex = static_cast<std::int16_t>(m_host.deviceIndex());
    m_view->clearKeywords();
    const KeywordGroups groups =
        reservedWords(m_host.workspace().PBPCatalogue, m_host.workspace().PBPMode, m_host.workspace().devicePorts);
    for (int group = 0; group < KeywordGroupCount; ++group)
        for (const std::string& word : groups[std::size_t(group)])
            m_view->addKeyword(group, QString::fromStdString(word));
    m_keywords = groups;
    updateCompletionWords();
}

void frmEditor::setDocumentNames(NameSource source)
{
    m_nameSource = std::move(source);
    CompletionTimer_Timer();
}

void frmEditor::CompletionTimer_Timer()
{
    m_completionTimer->stop();
    m_documentNames = m_nameSource ? m_nameSource() : std::vector<std::string>();
    updateCompletionWords();
}

bool frmEditor::completionTimerPending() const
{
    return m_completionTimer->isActive();
}

void frmEditor::updateCompletionWords()
{
    std::vector<std::string> names = m_documentNames;
    // The device's registers and bits, as its header names them.
    if (const auto& header = m_host.workspace().deviceHeader) {
        const std::vector<std::string> deviceNames = header->names();
        names.insert(names.end(), deviceNames.begin(), deviceNames.end());
    }
    m_view->setCompletionWords(QByteArray::fromStdString(completionList(m_keywords, names)), CompletionSeparator);
}

void frmEditor::deviceHeaderChanged()
{
    updateCompletionWords();
    // A line the old header gave goes with it; the new one is told once the caret moves.
    if (m_helpFromHeader)
        setStatementHelp(QString());
}

namespace {

// The stored colour of a key; nothing when the stored text is not a number.
std::optional<ColorValue> storedColor(const char* key, ColorValue defaultColor)
{
    return parseColor(settings::read(settings::ViewColors, key, std::to_string(defaultColor)));
}

void applyClassColors(ColorTable& table, SourceView* screenView)
{
    for (const ClassColorKey& k : classColorKeys()) {
        if (const auto color = storedColor(k.key, k.defaultColor)) {
            table.setForegroundColor(k.tokenClass, *color, true);
            if (screenView && k.tokenClass == Symbol)
                screenView->setForeColor(*color);
        }
    }
    for (int c = KeywordGroup0; c <= KeywordGroup5; ++c)
        table.setStyleFlag(c, 1);
}

} // namespace

void frmEditor::applyStoredColors()
{
    if (const auto color = storedColor(SelBackKey, DefaultSelBack))
        m_view->setSelBackColor(*color);
    if (const auto color = storedColor(SelForeKey, DefaultSelFore))
        m_view->setSelForeColor(*color);
    applyClassColors(m_view->tokenInfo(), m_view);
    if (const auto color = storedColor(BackgroundKey, DefaultBackground)) {
        for (int c = 0; c < TokenClassCount; ++c)
            m_view->tokenInfo().setBackgroundColor(c, *color, true);
        m_view->setTextBackColor(*color);
        m_view->setBackColor(*color);
    }
    applyClassColors(m_view->printTokenInfo(), nullptr);
}

void frmEditor::storedColors(std::vector<settings::Write>& writes) const
{
    const auto add = [&writes](const char* key, ColorValue color) {
        writes.push_back({settings::ViewColors, key, std::to_string(color)});
    };
    for (int c = Symbol; c < TokenClassCount; ++c) {
        const ClassColorKey* key = classColorKey(c);
        const auto color = m_view->tokenInfo().foregroundColor(c);
        if (key && color)
            add(key->key, *color);
    }
    add(BackgroundKey, m_view->backColor());
    add(SelBackKey, m_view->selBackColor());
    add(SelForeKey, m_view->selForeColor());
}

void frmEditor::Form_Activate()
{
    showUndoRedoState();
    m_host.setDeviceIndex(m_deviceIndex);
    m_host.getDeviceData(false);
    m_host.documentActivated();
    // The status bar still shows the caret and help of the document active before.
    int column = 0;
    int line = 0;
    m_view->getCaret(column, line);
    showCaretPosition(column, line);
    m_host.setPanelText(Panel::StatementHelp, m_statementHelp);
}

bool frmEditor::SaveModified()
{
    SourceDocument& doc = m_view->document();
    if (!doc.isModified())
        return true;
    Prompter& prompter = m_host.prompter();
    const Answer answer = prompter.message(QStringLiteral("Save Changes to ") + doc.pathName(), components::AppTitle,
                                           Buttons::YesNoCancel, Icon::Question);
    if (answer == Answer::No)
        return true;
    if (answer != Answer::Yes)
        return false;
    const auto chosen = prompter.saveFile({QStringLiteral("Save As"), doc.pathName(),
                                           QString::fromStdString(qtFileFilter(SaveAsFilter)), QStringLiteral("pbp")});
    if (!chosen)
        return false;
    if (chosen->isEmpty()) {
        prompter.message(QStringLiteral("No file name entered."), QStringLiteral("File Error"), Buttons::OK,
                         Icon::None);
        return false;
    }
    // Another window's file would be written over here and again by that window's own save.
    const QString path = normalPath(*chosen);
    if (m_host.alreadyOpenElsewhere(path, this))
        return false;
    doc.setPathName(path);
    if (const auto error = doc.saveFile(path, prompter)) {
        if (error->number != ErrCancel)
            m_host.showError(*error);
        return false;
    }
    return true;
}

bool frmEditor::Form_Unload()
{
    if (!SaveModified())
        return false;
    m_host.documentUnloaded(m_tag);
    std::vector<settings::Write> writes;
    storedColors(writes);
    writes.push_back({settings::Startup, settings::LastFile, nativePath(m_view->document().pathName())});
    writes.push_back({settings::Startup, settings::AutoComplete, settings::autoCompleteText(m_view->autoCompletion())});
    m_host.storeSettings(std::move(writes));
    return true;
}

void frmEditor::closeEvent(QCloseEvent* event)
{
    // A window already unloaded only finishes closing; it must not count itself out twice.
    if (!m_unloaded && !Form_Unload()) {
        event->ignore();
        return;
    }
    m_unloaded = true;
    QMdiSubWindow::closeEvent(event);
}

} // namespace editor
