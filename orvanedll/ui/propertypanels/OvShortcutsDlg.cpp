#include "ui/propertypanels/OvShortcutsDlg.h"

#include "ui/propertypanels/OvShortcutsEdit.h"

#include <QKeyEvent>
#include <QLoggingCategory>
#include <QScrollBar>

namespace {
Q_LOGGING_CATEGORY(shortcutLog, "orvane.propertypanels")
}

OvShortcutsDlg::OvShortcutsDlg(QWidget *parent) : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setMouseTracking(true);
    m_editor = new OvShortcutsEdit(this);
    m_editor->setContextMenuPolicy(Qt::NoContextMenu);
    m_editor->hide();
    setReadOnly(true);
    connect(m_editor, &OvShortcutsEdit::currentTextSignals, this, &OvShortcutsDlg::setTextSlots);
}

void OvShortcutsDlg::setShortcut(const QString &text)
{
    setText(text);
    m_editor->setPlainText(text);
}

bool OvShortcutsDlg::isCapturing() const
{
    return m_editor->isVisible();
}

void OvShortcutsDlg::setTextSlots(const QString &)
{
    if (m_editor->isHidden())
        return;
    const QString captured = m_editor->toPlainText();
    const bool changed = text() != captured;
    m_editor->hide();
    m_editor->setAttribute(Qt::WA_InputMethodEnabled, true);
    setFocus(Qt::OtherFocusReason);
    if (changed)
        emit shortcutEditChanged(captured);
}

void OvShortcutsDlg::openCapture()
{
    m_editor->setPlainText(text());
    m_editor->show();
    m_editor->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_editor->verticalScrollBar()->hide();
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setFocus(Qt::MouseFocusReason);
    m_editor->moveCursor(QTextCursor::End);
}

void OvShortcutsDlg::mousePressEvent(QMouseEvent *)
{
    openCapture();
}

void OvShortcutsDlg::mouseDoubleClickEvent(QMouseEvent *)
{
    qCDebug(shortcutLog) << "mouseDoubleClickEvent------------------->>>";
    openCapture();
}

void OvShortcutsDlg::resizeEvent(QResizeEvent *)
{
    m_editor->setGeometry(0, 0, width(), height());
    m_editor->hide();
}

void OvShortcutsDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openCapture();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
