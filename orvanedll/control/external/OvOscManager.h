#pragma once
// The OSC binding table: for every external-control command an OSC address
// and the way a message drives it. It takes the record of every OSC control
// action, matches the message's address as a pattern against the bindings
// and calls the setter of each matching command with a value formed from
// the message's first argument, which must be a finite float. The table
// starts from the built-in addresses and is read from and written to the
// file "ExternalControlConf_OSC". Main thread only.
#include "control/external/OscInvokeConf.h"
#include "control/external/OvBindingManager.h"

#include "singleton/Instance.h"

#include <QHash>

#include <optional>

class OvOscManager : public OvBindingManager, public Instance<OvOscManager>
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;

    OvOscManager();

    // Runs the commands bound to the message of the record; false without a
    // project, for an empty address, no argument, a first argument that is
    // no float or is not finite. `sender` names the sender in the log.
    bool invoke(const QByteArray &oriData, const QString &sender = QString());
    QList<int> matchingIds(const QString &address) const;

    void setInvokeConf(int id, const OscInvokeConf &conf);
    OscInvokeConf invokeConf(int id) const { return m_table.value(id); }
    QHash<int, OscInvokeConf> invokeConfs() const { return m_table; }
    static QHash<int, OscInvokeConf> builtInTable();

    // The value a binding's action forms from the argument; none when the
    // action calls nothing for it.
    static std::optional<int> valueOf(const OscInvokeConf &conf, float x);

protected:
    void appendItems(OvDataPack &pack) const override;
    // Skips an id outside the table and an empty address.
    void takeItem(int id, const OvDataPack &item) override;

private:
    QHash<int, OscInvokeConf> m_table;
};
