#include "keys/OvKeyInjector.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

QString keyText(Qt::Key key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r") : QString();
}

} // namespace

bool OvKeyInjector::injectKey(Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        return false;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, keyText(key));
    QCoreApplication::sendEvent(target, &press);
    // The press may have moved the focus; the release goes where it went.
    QWidget *releaseTarget = QApplication::focusWidget() ? QApplication::focusWidget() : target;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, keyText(key));
    QCoreApplication::sendEvent(releaseTarget, &release);
    return true;
}
