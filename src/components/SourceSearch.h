#pragma once
// SourceSearch: the editor control's Find and Replace: its dialog, the last search and the searches.

#include <QByteArray>
#include <QString>

namespace components {

class FindDialog;
class SourceControl;
class SourceView;

class SourceSearch {
public:
    SourceSearch(SourceView& view, SourceControl& control);

    void find();     // opens the Find dialog
    void findNext(); // repeats the last search, or opens Find when there was none
    void replace();  // opens the Replace dialog
    bool findText(const QString& what, bool matchCase);
    bool replaceNext(const QString& what, const QString& with, bool matchCase);
    int replaceAll(const QString& what, const QString& with, bool matchCase);

private:
    void present(bool replace);
    long search(const QByteArray& needle, long from, long to, bool matchCase) const;

    SourceView& m_view;
    SourceControl& m_control;
    FindDialog* m_dialog = nullptr; // a child of the view, made on first use
    QString m_lastFind;
    bool m_lastMatchCase = false;
};

} // namespace components
