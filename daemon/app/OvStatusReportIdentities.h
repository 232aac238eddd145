#pragma once
// The first part of each machine's child record in the status report (the
// node's start, then its name, address, product, version and build, as
// OvDaemonNetDataItem::writeIdentity writes them), kept by the machine's
// place in the report. Those texts of a peer stay the same from one report
// to the next, so each second they are compared (mostly by where their
// characters lie) and their bytes copied instead of written again; a place
// whose machine changed is written afresh and kept anew.
#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <vector>

class OvDataPackRecordWriter;
class OvNetData;

class OvStatusReportIdentities
{
public:
    // Writes the first part of the record of `node` at `place` (0 for this
    // machine, then the peers in the order of the walk).
    void write(OvDataPackRecordWriter &writer, int place, const OvNetData &node);
    // Forgets the places from `count` on: machines no longer reported.
    void keep(int count);
    int size() const { return int(places.size()); }

private:
    struct Identity
    {
        QString name;
        QHostAddress address;
        QString product;
        QString version;
        QString build;
        QByteArray bytes;

        bool holds(const OvNetData &node) const;
    };
    std::vector<Identity> places;
};
