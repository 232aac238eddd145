#include "dialogs/OvCompositor.h"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>

bool OvCompositor::isRunning(const QScreen *screen)
{
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return true;
    if (platform != QLatin1String("xcb"))
        return false;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    QScreen *target = const_cast<QScreen *>(screen ? screen : QGuiApplication::primaryScreen());
    // The X platform answers with a non-null pointer while the screen's
    // compositing-manager selection has an owner.
    return native && target && native->nativeResourceForScreen(QByteArrayLiteral("compositingEnabled"), target);
}
