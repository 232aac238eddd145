#pragma once
// The runner programs' plain-text log: one file per process start in the
// folder it is given, one time-stamped line per message. Any thread may log;
// each line opens, appends to and closes the file, so what was logged stays
// even when the process ends by force.
//
// Messages are composed as a debug stream joins values: parts separated by
// one blank and a blank at the end, literal texts as they are, text values
// quoted with their quotes and backslashes escaped.
#include "singleton/CreateInstance.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QMutex>
#include <QString>

class OvOfficeLogger : public CreateInstance<OvOfficeLogger>
{
public:
    // Logs older than this many midnights are removed at construction.
    static constexpr int keptDays = 7;

    // An empty folder leaves the logger silent.
    explicit OvOfficeLogger(const QString &folder);
    ~OvOfficeLogger() override;

    // Appends one line; nothing when the logger is null or silent.
    static void write(OvOfficeLogger *logger, const QString &message);

    // Composes the message from the parts and writes it to the instance.
    template <class... Parts>
    static void log(const Parts &...parts)
    {
        OvOfficeLogger *logger = instance();
        if (!logger || logger->filePath.isEmpty())
            return;
        write(logger, compose(parts...));
    }

    template <class... Parts>
    static QString compose(const Parts &...parts)
    {
        QString text;
        {
            QDebug stream(&text);
            (stream << ... << parts);
        }
        return text;
    }

    QString path() const { return filePath; }

    // "log_<dd_hh_mm_ss_zzz>_<pid>.txt" for a start at that time.
    static QString fileNameFor(const QDateTime &start, qint64 pid);
    // The line as written, without its CR LF.
    static QString lineFor(const QDateTime &when, const QString &message);
    // Removes this logger's own files of the folder whose content is more
    // than keptDays midnights older than now; other files stay.
    static void removeOldLogs(const QDir &folder, const QDateTime &now);

private:
    QMutex mutex;
    QString filePath;
};
