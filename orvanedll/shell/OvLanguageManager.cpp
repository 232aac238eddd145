#include "shell/OvLanguageManager.h"

#include "shell/OvShellStyleSheets.h"

#include "ovconfig/OvConfiger.h"

#include <QDir>
#include <QFile>

namespace {
const QString editionWord = QStringLiteral("Y4");
const QString sourceLanguage = QStringLiteral("zh_cn");
}

OvLanguageManager::OvLanguageManager()
    : OvLanguageManager(OvConfiger::instance()->getApplicationInstallPath(),
                        OvConfiger::instance()->getAppDataPath())
{
}

OvLanguageManager::OvLanguageManager(const QString &install, const QString &appData)
    : installPath(install), appDataPath(appData)
{
    // The logos are compiled-in resources.
    OvShellResources::ensureLoaded();
}

OvLanguageManager::~OvLanguageManager() = default;

void OvLanguageManager::setLanguage(const QString &newCode)
{
    if (!newCode.isEmpty())
        code = newCode;
}

QString OvLanguageManager::language() const
{
    return code;
}

QString OvLanguageManager::languageFolder() const
{
    return installPath + QStringLiteral("/Language/") + code;
}

QString OvLanguageManager::logoPath() const
{
    const QStringList candidates = {
        QStringLiteral(":/%1/Resources/Custom/%2/logo_%3.png").arg(editionWord, editionWord, code),
        QStringLiteral(":/logo/Resources/logo/%1_%2.png").arg(editionWord, code),
        QStringLiteral(":/logo/Resources/logo/%1_zh_cn.png").arg(editionWord),
    };
    for (const QString &candidate : candidates) {
        if (QFile::exists(candidate))
            return candidate;
    }
    return QString();
}

QString OvLanguageManager::aboutPicturePath() const
{
    return languageFolder() + QStringLiteral("/Image/about.png");
}

QString OvLanguageManager::projectBackgroundPath() const
{
    return languageFolder() + QStringLiteral("/Image//projectbackground.png");
}

QString OvLanguageManager::manualPath() const
{
    return languageFolder() + QStringLiteral("/Orvane.pdf");
}

QString OvLanguageManager::hotkeySheetPath() const
{
    return languageFolder() + QStringLiteral("/Hotkey.pdf");
}

QString OvLanguageManager::demoFolder() const
{
    return languageFolder() + QStringLiteral("/Demo");
}

QString OvLanguageManager::commonDemoFolder() const
{
    return installPath + QStringLiteral("/Language/All/Demo");
}

QString OvLanguageManager::splashPicturePath() const
{
    return QStringLiteral("%1/Language/%2/Image/splash.png").arg(installPath, code);
}

QStringList OvLanguageManager::translationFiles() const
{
    return {
        installPath + QStringLiteral("/translations/qt_") + code + QStringLiteral(".qm"),
        installPath + QStringLiteral("/translations/widgets.qm"),
        languageFolder() + QStringLiteral("/orvane.qm"),
        languageFolder() + QStringLiteral("/orvanedll.qm"),
        languageFolder() + QStringLiteral("/ovuilib.qm"),
    };
}

QString OvLanguageManager::templateFolder() const
{
    return appDataPath + QStringLiteral("/template/");
}

QStringList OvLanguageManager::installedLanguages(const QString &install)
{
    QStringList codes{sourceLanguage};
    const QDir root(install + QStringLiteral("/Language"));
    for (const QString &entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFile::exists(root.filePath(entry + QStringLiteral("/orvanedll.qm"))) && !codes.contains(entry))
            codes.append(entry);
    }
    codes.sort();
    return codes;
}

QString OvLanguageManager::systemLanguage(const QString &install, const QString &localeName)
{
    const QString lower = localeName.toLower();
    const QString language = lower.section(QLatin1Char('_'), 0, 0);
    if (language == QLatin1String("zh"))
        return sourceLanguage;
    const QStringList installed = installedLanguages(install);
    if (installed.contains(lower))
        return lower;
    if (installed.contains(language))
        return language;
    if (installed.contains(QLatin1String("en")))
        return QStringLiteral("en");
    return sourceLanguage;
}
