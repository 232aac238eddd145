#pragma once
// The status of one machine as its daemon reports it (command 13005): who
// it is (node text, address, product, version and build), cpu and memory
// use in percent (-1 when not reported), the auxiliary programs running
// there ("3" is the VNC server), whether an access password is set there,
// and whether it is a display station.
//
// "pwd" is only the has-password flag: no password, plain or scrambled,
// ever travels between the daemons or over the link.
#include "datapack/OvDataPack.h"

class OvDataPackRecordWriter;

#include <QString>
#include <QStringList>

namespace OvDaemonLib {

class OvDaemonNetDataItem
{
public:
    virtual ~OvDaemonNetDataItem() = default;

    virtual void toPack(OvDataPack pack) const;
    virtual void fromPack(OvDataPack pack);
    // The child record toPack's pack writes, written from the members.
    void writeRecord(OvDataPackRecordWriter &writer) const;

    // One machine's fields where they already lie (a peer's record), so its
    // child record is written without copying them into an item first.
    struct Fields
    {
        const QString &userName;
        const QString &address;
        const QString &product;
        const QString &product_version;
        const QString &svn_version;
        int cpu_usage;
        int mem_usage;
        const QStringList &third_app;
        bool pwd;
        bool is_thin;
    };
    static void writeRecord(OvDataPackRecordWriter &writer, const Fields &fields);
    // That record in its two parts, one after the other: the node's start
    // and the five texts that name the machine, then the figures and the
    // node's end. The first part's bytes stay as long as those texts do.
    static void writeIdentity(OvDataPackRecordWriter &writer, const QString &userName, const QString &address,
                              const QString &product, const QString &product_version, const QString &svn_version);
    static void writeFigures(OvDataPackRecordWriter &writer, int cpu_usage, int mem_usage,
                             const QStringList &third_app, bool pwd, bool is_thin);

    // "address:product", the key the status manager stores the machine by.
    QString key() const { return address + QLatin1Char(':') + product; }

    QString userName;
    QString address;
    QString product;
    QString product_version;
    QString svn_version;
    int cpu_usage = -1;
    int mem_usage = -1;
    QStringList third_app;
    bool pwd = false;
    bool is_thin = false;
};

} // namespace OvDaemonLib
