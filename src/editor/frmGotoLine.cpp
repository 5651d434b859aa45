#include "editor/frmGotoLine.h"

#include "components/logic/KeyCodes.h"
#include "editor/logic/GotoLine.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace components;

namespace editor {

frmGotoLine::frmGotoLine(int lineCount, QWidget* parent)
    : QDialog(parent), m_lineCount(lineCount), m_label1(new QLabel(QStringLiteral("Goto Line:"), this)),
      m_lineValue(new QLineEdit(this)), m_cmdGotoLine(new QPushButton(QStringLiteral("&Goto Line"), this)),
      m_cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("frmGotoLine"));
    setWindowTitle(QStringLiteral("Goto Line"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_lineValue->setObjectName(QStringLiteral("LineValue"));
    m_cmdGotoLine->setObjectName(QStringLiteral("cmdGotoLine"));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // A paste is no typed key: the field takes only digits from it too.
    m_lineValue->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_lineValue));
    // Return on a focused button presses it; in the field, Enter is the field's own key (it never
    // reaches the dialog, so no default button answers it there).
    m_cmdGotoLine->setAutoDefault(true);
    m_cmdCancel->setAutoDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_label1, 0, 0);
    layout->addWidget(m_lineValue, 0, 1);
    layout->addWidget(m_cmdGotoLine, 1, 0);
    layout->addWidget(m_cmdCancel, 1, 1);

    m_lineValue->installEventFilter(this);
    connect(m_cmdGotoLine, &QPushButton::clicked, this, &frmGotoLine::cmdGotoLine_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmGotoLine::cmdCancel_Click);
}

bool frmGotoLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_lineValue || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (LineValue_KeyDown(virtualKey(key->key(), key->modifiers() & Qt::KeypadModifier).code))
        return true;
    // Keys that type no character (caret keys, Delete, Tab moving the focus) reach the field as they are.
    const QString typed = key->text();
    if (typed.isEmpty() || typed == QStringLiteral("\x7f") || key->key() == Qt::Key_Tab ||
        key->key() == Qt::Key_Backtab)
        return false;
    int keyAscii = characterCode(typed.toUcs4().value(0));
    LineValue_KeyPress(keyAscii);
    return keyAscii == 0;
}

bool frmGotoLine::LineValue_KeyDown(int keyCode)
{
    if (keyCode == KeyEnter) {
        cmdGotoLine_Click();
        return true; // its character is discarded anyway
    }
    if (keyCode == KeyEscape) {
        reject();
        return true;
    }
    return false;
}

void frmGotoLine::LineValue_KeyPress(int& keyAscii)
{
    if (keyAscii != KeyBackspace && (keyAscii < KeyDigit0 || keyAscii > KeyDigit9))
        keyAscii = 0;
}

void frmGotoLine::cmdGotoLine_Click()
{
    // An empty field does nothing and the dialog stays open.
    const std::optional<int> line = gotoLineTarget(m_lineValue->text().toStdString(), m_lineCount);
    if (!line)
        return;
    m_chosenLine = line;
    accept();
}

void frmGotoLine::cmdCancel_Click()
{
    reject();
}

} // namespace editor
