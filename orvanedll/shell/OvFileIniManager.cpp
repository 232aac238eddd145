#include "shell/OvFileIniManager.h"

#include "shell/IOrvaneHostContext.h"
#include "shell/OrvaneDllProvider.h"
#include "shell/OvLogCategories.h"

#include "ovconfig/OvConfiger.h"

#include <QSettings>

#include <memory>

namespace {

const QString displayExe = QStringLiteral("Display");

QString productName()
{
    IOrvaneHostContext *context = OrvaneDllProvider::instance()->hostContext();
    const QString name = context ? context->productName() : QString();
    return name.isEmpty() ? QStringLiteral("Orvane") : name;
}

bool inDisplayProcess()
{
    return OvConfiger::instance()->value(QStringLiteral("ExeName")).toString() == displayExe;
}

// The two stores, each made on first use; its file is fixed from then on.
QSettings &store(bool display)
{
    static std::unique_ptr<QSettings> product;
    static std::unique_ptr<QSettings> displaySub;
    std::unique_ptr<QSettings> &slot = display ? displaySub : product;
    if (!slot)
        slot = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, productName(),
                                           display ? displayExe : QStringLiteral("Orvane"));
    return *slot;
}

} // namespace

QVariant OvFileIniManager::value(const QString &key, const QVariant &fallback)
{
    return store(inDisplayProcess()).value(key, fallback);
}

bool OvFileIniManager::setValue(const QString &key, const QVariant &value)
{
    QSettings &settings = store(inDisplayProcess());
    settings.setValue(key, value);
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    qCWarning(orvaneCategory).noquote() << "Per-user value" << key << "could not be written to"
                                        << settings.fileName();
    return false;
}

QString OvFileIniManager::brandingValue(const QString &key, int flag)
{
    (void)key, (void)flag;
    return QString();
}

QString OvFileIniManager::registryRootPath()
{
    return store(false).fileName();
}

QString OvFileIniManager::displayStorePath()
{
    return store(true).fileName();
}
