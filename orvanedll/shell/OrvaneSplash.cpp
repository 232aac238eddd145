#include "shell/OrvaneSplash.h"

#include "shell/IOrvaneHostContext.h"
#include "shell/OrvaneDllProvider.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QSettings>

OrvaneSplash::OrvaneSplash()
    : QSplashScreen(QPixmap())
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OrvaneSplash"));
    resize(400, 300);
    setWindowTitle(QString());

    const QString custom = customPicturePath(QCoreApplication::applicationDirPath());
    if (!custom.isEmpty()) {
        setPixmap(QPixmap(custom));
        return;
    }
    IOrvaneHostContext *context = OrvaneDllProvider::instance()->hostContext();
    const QImage hostPicture = context ? context->splashPicture() : QImage();
    if (!hostPicture.isNull())
        setPixmap(QPixmap::fromImage(hostPicture));
}

OrvaneSplash::~OrvaneSplash() = default;

QString OrvaneSplash::customPicturePath(const QString &programFolder)
{
    const QString ini = programFolder + QStringLiteral("//custom//custom.ini");
    if (!QFileInfo::exists(ini))
        return QString();
    const QSettings settings(ini, QSettings::IniFormat);
    const QString name = settings.value(QStringLiteral("/Orvane/splash image")).toString();
    if (name.isEmpty())
        return QString();
    // Only a picture inside the custom folder: the name may not climb out.
    const QString folder = QFileInfo(programFolder + QStringLiteral("/custom")).absoluteFilePath();
    const QString path = QFileInfo(folder + QLatin1Char('/') + name).absoluteFilePath();
    if (!path.startsWith(folder + QLatin1Char('/')) || QPixmap(path).isNull())
        return QString();
    return path;
}
