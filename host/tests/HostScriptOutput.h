#pragma once
// Reading what scene scripts and the program left: a script's value from
// the "KEY value | KEY value" line a host command answers with, and every
// log file the program wrote below the home.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace HostScriptOutput {

inline QString scriptValue(const QString &answer, const QString &key)
{
    for (const QString &part : answer.split(QStringLiteral(" | "))) {
        if (part.startsWith(key + QLatin1Char(' ')))
            return part.mid(key.size() + 1);
    }
    return QStringLiteral("<missing>");
}

inline QString loggedText(const QTemporaryDir &home)
{
    QString text;
    QDirIterator files(home.path(), {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

} // namespace HostScriptOutput
