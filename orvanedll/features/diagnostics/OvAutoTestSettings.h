#pragma once
// The tester's remembered choices, "autoTest.ini" in the application-data
// folder: the media folder ("path") and the displayed texts of the ticked
// operations ("check"), in the Qt INI format, UTF-8.
#include <QString>
#include <QStringList>

struct OvAutoTestSettings
{
    // Texts longer than this, and more entries than this, come from no
    // dialog of ours: reading drops them rather than carry them around.
    static constexpr int maxTextLength = 4096;
    static constexpr int maxChecks = 64;

    QString path;
    QStringList checks;

    static QString defaultFile();
    // A missing or unreadable file, or a missing key, reads as empty.
    static OvAutoTestSettings read(const QString &file);
    // False when the file could not be written.
    bool write(const QString &file) const;
};
