#pragma once
// What the OSC and DMX binding managers share: the binding file of their
// protocol (its name, device word and version), the scheme fields every
// "cfgItem" carries (action, mode, modeSelect, range) and the deferred
// unlock. Each manager writes its own key fields. Main thread only.
#include "control/external/OvDeferredUnlock.h"

#include "datapack/OvDataPack.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class OvBindingManager : public QObject
{
    Q_OBJECT
public:
    // The fields of the binding scheme as a file item carries them.
    struct Scheme
    {
        int action = -1;
        int mode = 0;
        bool modeSelect = false;
        int range = 100;
    };

    OvBindingManager(const QString &fileName, const QString &device, const QString &version);

    // Names the pack "ExternalControlCfg", sets "device" and "version" and
    // appends one "cfgItem" per binding.
    void toPack(OvDataPack &pack) const;
    // Takes the items of a pack of the right name, device and version.
    void fromPack(const OvDataPack &pack);
    // An empty path means the default file in the application data folder.
    bool writeConfig(const QString &path = QString()) const;
    bool readConfig(const QString &path = QString());
    bool isBusy() const { return m_unlock.isBusy(); }

protected:
    // One matched binding: its command, work mode and the value its action
    // formed (none: the action calls nothing).
    struct Call
    {
        int id;
        int mode;
        std::optional<int> value;
    };
    // Calls the setter of each binding whose work mode allows it, unless an
    // unlock is on its way; an unlock that asks for the password is
    // deferred instead. Each call is logged with what drove it.
    void callSetters(const QList<Call> &calls, const QString &drivenBy);
    // Appends the manager's items to the pack.
    virtual void appendItems(OvDataPack &pack) const = 0;
    // One item whose "invokeID" reads as a number.
    virtual void takeItem(int id, const OvDataPack &item) = 0;
    static OvDataPack newItem(int id);
    static void writeScheme(OvDataPack &item, const Scheme &scheme);
    static Scheme readScheme(const OvDataPack &item);

    OvDeferredUnlock m_unlock;

private:
    QString path(const QString &given) const;

    QString m_fileName;
    QString m_device;
    QString m_version;
};
