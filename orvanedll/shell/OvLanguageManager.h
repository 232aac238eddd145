#pragma once
// The interface language of the running program and the paths of everything
// that exists once per language: translation files, manual, hot-key sheet,
// demo folders, pictures and the template folder. Language files live in the
// install folder I under "Language/<code>"; the code is used as it is in
// file and folder names, "zh_cn" until set. A change takes effect at the next
// start (the translators are installed once).
//
// The operations after QObject's keep their slot order: the host calls them
// through provider slot 30.
#include "singleton/Instance.h"

#include <QObject>
#include <QString>
#include <QStringList>

class OvLanguageManager : public QObject, public Instance<OvLanguageManager>
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;

    // Install and application-data folders default to the settings library's.
    OvLanguageManager();
    OvLanguageManager(const QString &installPath, const QString &appDataPath);
    ~OvLanguageManager() override;

    static OvLanguageManager *instance() { return Instance<OvLanguageManager>::instance(); }

    virtual void setLanguage(const QString &code);       // 11; empty is ignored
    virtual QString language() const;                    // 12
    virtual QString logoPath() const;                    // 13
    virtual QString aboutPicturePath() const;            // 14
    virtual QString projectBackgroundPath() const;       // 15
    virtual QString manualPath() const;                  // 16
    virtual QString hotkeySheetPath() const;             // 17
    virtual QString demoFolder() const;                  // 18
    virtual QString commonDemoFolder() const;            // 19
    virtual QString splashPicturePath() const;           // 20
    virtual QStringList translationFiles() const;        // 21
    virtual QString templateFolder() const;              // 22

    // The code the program starts with when the setting "Language" is empty:
    // "zh_cn" for a Chinese system locale, else the first installed
    // translation that matches the locale's language ("en" for English),
    // else "en" when it is installed, else "zh_cn".
    static QString systemLanguage(const QString &installPath, const QString &localeName);
    // The codes that have a folder under "<install>/Language" with a
    // translation of the library ("orvanedll.qm"), plus "zh_cn" (the source
    // language), sorted.
    static QStringList installedLanguages(const QString &installPath);

private:
    QString languageFolder() const;

    QString installPath;
    QString appDataPath;
    QString code = QStringLiteral("zh_cn");
};
