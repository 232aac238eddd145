#pragma once
// The settings of the serial devices: "ComList", the kinds set by hand as
// "name,type" entries joined by ";" (the port's system name and the kind's
// number); "SerialPortExtra", further port paths (pty links, serial-over-
// network links) that count as present while they exist; and
// "ComProbePorts", the ports that are probed for hardware all the time.
// Others are probed only for a while after they appear. The two lists take
// names separated by commas, semicolons or blanks.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class OvComDevSettings
{
public:
    static inline const QString comListKey = QStringLiteral("ComList");
    static inline const QString extraPortsKey = QStringLiteral("SerialPortExtra");
    static inline const QString probePortsKey = QStringLiteral("ComProbePorts");

    using Entry = QPair<QString, int>;
    // Entries that name a port by a bare number (from before ports had
    // their system names) are dropped with a log line.
    static QList<Entry> comList();
    static void setComList(const QList<Entry> &entries);
    static QStringList extraPorts();
    static QStringList probePorts();

private:
    static QStringList names(const QString &key);
};
