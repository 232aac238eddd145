#pragma once
// What the output editor and its add-output dialog read of the station
// network: whether its core is loaded, the node record of a station, this
// station's own role and address, and the graphics outputs the output
// manager knows of a remote display machine. The station network installs
// the real answers; until then there is no core, no station is known and
// no remote machine has outputs.
#include "shell/OvInstalledSeam.h"
#include "shell/st_MonitorInfoStru.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

class OvMonitorEditStations : public OvInstalledSeam<OvMonitorEditStations>
{
public:
    // Role bits of a node.
    enum Role { ControlEnd = 1, Master = 2, DisplayEnd = 16 };

    struct Node
    {
        QString key;          // address, ":" and the node's identifier
        QString address;
        QString name;
        int role = 0;
        QString connectedBy;  // a master's text of the stations it serves
        bool isValid() const { return !key.isEmpty(); }
    };

    virtual ~OvMonitorEditStations() = default;
    virtual bool hasCore() const { return false; }
    // The node of a station key or of an address; invalid when unknown.
    virtual Node nodeRecord(const QString &keyOrAddress) const
    {
        Q_UNUSED(keyOrAddress)
        return {};
    }
    virtual QStringList stationKeys() const { return {}; }
    virtual int localRole() const { return 0; }
    virtual Node localNode() const { return {}; }
    // The output records the output manager holds for the machine whose
    // address equals the text; empty for an unknown address.
    virtual QList<st_MonitorInfoStru> remoteOutputInfos(const QString &address) const
    {
        Q_UNUSED(address)
        return {};
    }

    // Whether the discovery of display machines leaves the station out: a
    // display end stays; a master stays only for a control end that it
    // serves; every other role is left out.
    bool leavesOut(const QString &stationKey) const;

    // Lets the operator pick one display station in the shell's station
    // list under that title; the address part of its id, or empty after a
    // cancel, without a station core or without the list.
    static QString pickDisplayStation(const QString &title, QWidget *parent);

    // The access password entered for a display machine by its connection
    // key, through the program's store of connection passwords (the
    // password manager once it runs): empty for an empty key, a key without
    // one or without a store; storing is false when the store keeps the
    // earlier one.
    static QString connectionPassword(const QString &connectionKey);
    static bool setConnectionPassword(const QString &connectionKey, const QString &password);
};
