#include "ui/propertypanels/OvShortcutsEdit.h"

#include <QKeyEvent>
#include <QTextCursor>

OvShortcutsEdit::OvShortcutsEdit(QWidget *parent) : QTextEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool OvShortcutsEdit::isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

QString OvShortcutsEdit::shortcutOfKey(int key)
{
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return QString(QChar(key));
    return QString();
}

// The key code alone decides: Shift gives the same capital letter, and the
// key never reaches the text editor itself. A modifier pressed on its own
// waits for the key it modifies: taken as a key it would end the capture
// before Shift+A could give "A".
void OvShortcutsEdit::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    if (isModifierKey(event->key()))
        return;
    const QString text = shortcutOfKey(event->key());
    setPlainText(text);
    emit currentTextSignals(text);
    moveCursor(QTextCursor::End);
}

void OvShortcutsEdit::focusOutEvent(QFocusEvent *)
{
    hide();
}
