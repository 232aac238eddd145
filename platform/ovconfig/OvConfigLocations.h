#pragma once
// Where the settings file and the well-known folders live. By default these
// follow the XDG base folders (XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME,
// XDG_DOCUMENTS_DIR), so a test redirects everything by setting those
// variables or by filling the fields itself.
#include <QString>

struct OvConfigLocations
{
    QString configHome;     // XDG config home
    QString dataHome;       // XDG data home
    QString cacheHome;      // XDG cache home
    QString documentsHome;  // the user's documents folder
    QString installDir;     // folder of the running program
    QString product;        // sub-folder named after the product ("Orvane")
    QString appName;        // the running program's name (logs are kept per program)

    // The settings root has the form "HKEY_CURRENT_USER\SOFTWARE\<product>";
    // only its last part is used, reduced to a safe folder name.
    static OvConfigLocations fromEnvironment(const QString& settingsRoot = QString());
    // Every folder under one root (root/config, root/data, root/cache,
    // root/docs, root/bin): a store that touches nothing else, for tests.
    static OvConfigLocations underRoot(const QString& root, const QString& product = QStringLiteral("Orvane"));
    static QString productFromRoot(const QString& settingsRoot);
    static QString safeFolderName(const QString& name, const QString& fallback);

    QString settingsFile() const;
};
