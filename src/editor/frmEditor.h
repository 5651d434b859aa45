#pragma once
// frmEditor: one document window inside the main window, holding the editor control View over
// the whole client area. It teaches View the language and colours when it loads, gives the main
// window its device back when activated, and asks about unsaved changes when it closes.

#include <QMdiSubWindow>
#include <QString>

#include <cstdint>

namespace components {
class MainHost;
class SourceView;
} // namespace components

namespace editor {

class frmEditor : public QMdiSubWindow {
    Q_OBJECT
public:
    // Creates the window in `area` and runs its load; the caller then loads the file and shows it.
    frmEditor(components::MainHost& host, QMdiArea& area);
    ~frmEditor() override;

    components::SourceView& View() { return *m_view; }
    const components::SourceView& View() const { return *m_view; }

    // The identifier of the window's entry in the Window menu.
    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    std::int16_t DeviceIndex() const { return m_deviceIndex; }
    void setDeviceIndex(std::int16_t index) { m_deviceIndex = index; }

    void Form_Activate();
    // True: the caller may go on (saved, unmodified, or not to be saved); false: stop.
    bool SaveModified();

    void InitPBPCodes();
    void LoadReservedWords();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // Form_Unload: returns false (Cancel) when the window must stay open.
    bool Form_Unload();
    void applyStoredColors();
    void storeColors();

    components::MainHost& m_host;
    components::SourceView* m_view;
    QString m_tag;
    std::int16_t m_deviceIndex = 0;
    bool m_unloaded = false;
};

// The filter offered by the file dialogs.
QString sourceFileFilter();

} // namespace editor
