// Keys that no shortcut took: a key of a refused shortcut, or one the
// operator expects that this build has no entry for, answers in the status
// bar instead of doing nothing.
#include "shell/window/OrvaneWindow.h"

#include "shell/OvShortCutManager.h"

#include <QKeyEvent>

QString OrvaneWindow::unboundKeyReason(const QKeySequence &key)
{
    if (key == QKeySequence(Qt::Key_Space)) {
        // The stage registers Space (play and pause) when it is made.
        const QString missing = missingPartOf(257);
        return missing.isEmpty() ? tr("空格键播放或暂停舞台，需要打开的工程。") : missing;
    }
    if (key == QKeySequence(Qt::Key_F1))
        return tr("帮助在“帮助”菜单中：用户手册、快捷键速查和关于产品。");
    return QString();
}

void OrvaneWindow::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool modifierOnly = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
                              || key == Qt::Key_Meta || key == Qt::Key_unknown || key == 0;
    if (!modifierOnly && !event->isAutoRepeat()) {
        const Qt::KeyboardModifiers held
            = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const QKeySequence sequence(int(held) | key);
        if (OvShortCutManager::instance()->explainKey(sequence)) {
            event->accept();
            return;
        }
        const QString reason = unboundKeyReason(sequence);
        if (!reason.isEmpty()) {
            showStatusMessage(sequence.toString(QKeySequence::NativeText) + QStringLiteral(": ") + reason);
            event->accept();
            return;
        }
    }
    OrvalerBaseWindow::keyPressEvent(event);
}
