#pragma once
// One log record as the log manager keeps it and the log panel shows it.
// New records are announced on the bus as message 2301 whose value holds an
// OvLogRecordPtr; removals as message 2302.
#include <QDateTime>
#include <QString>
#include <memory>

struct OvLogRecord
{
    qint32 module = 0;   // one module bit (1 ... 4096)
    QString category;    // logging category name, empty for the default one
    qint32 level = 2;    // 1 debug, 2 information, 4 warning, 8 error
    QString text;
    QDateTime time;
};

using OvLogRecordPtr = std::shared_ptr<OvLogRecord>;

namespace OvLogMessages {
constexpr int kRecordAdded = 2301;
constexpr int kRecordsRemoved = 2302;
}

// The title of a logging category as the log panel shows it.
QString logCategoryTitle(const QString &category);
