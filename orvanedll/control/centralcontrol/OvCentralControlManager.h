#pragma once
// The one keeper of the operator's central-control panels: the ordered
// module list and the two pictures remote clients show (key 0 the platform
// name, key 1 the logo; "CustomeLog.png" stands for the host's logo). Both
// are kept in the settings ("CentralCtrlData", "CentralCtrlImgData"),
// restored by `load` at start-up with the default modules on a first
// start, and announced on the bus after they are stored (3001 posted for
// the modules, 3002 at once for the pictures). The COM ports the panels'
// commands use are held open through the COM device manager. Commands go
// to the sender of their connection type; a command a remote client asks
// for goes only when a module it can see holds it. Main thread; provider
// slot 29.
#include "control/centralcontrol/OvAbstractCentralCtrlModule.h"
#include "control/centralcontrol/OvCCtrlCommandSender.h"
#include "singleton/Instance.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QStringList>

#include <optional>

namespace CentralControl {
class OvCentralCtrlWidget;
}

class OvCentralControlManager : public QObject, public Instance<OvCentralControlManager>
{
    Q_OBJECT
public:
    using ModulePtr = QSharedPointer<CentralControl::OvAbstractCentralCtrlModule>;
    using ModuleList = QList<ModulePtr>;

    static inline const QString dataKey = QStringLiteral("CentralCtrlData");
    static inline const QString imageKey = QStringLiteral("CentralCtrlImgData");
    static inline const QString defaultNamePicture = QStringLiteral(":/centralctrl/Resources/centerControl/icon_control_name.png");
    static inline const QString hostLogoPicture = QStringLiteral("CustomeLog.png");
    enum Message { ModulesStored = 3001, PicturesStored = 3002 };
    enum class StoredSend { Sent, NotStored, Failed };

    bool deleteAtRelease = true;

    OvCentralControlManager();
    ~OvCentralControlManager() override;
    static OvCentralControlManager *instance() { return Instance<OvCentralControlManager>::instance(); }

    // Makes the senders once, then takes over the stored data as at start-up.
    virtual void load();
    // False when no sender takes the connection type or the send failed.
    virtual bool sendCommand(const CentralControl::st_CommonCmdSendStru &request);
    // Adopts {"moduleJson", "ImageDataList"}; stores and announces what changed.
    virtual void applyConfig(const QJsonObject &config, bool atStartUp);
    // The configuration page in a modal dialog over the main window:
    // "保存" stores the page's modules and pictures and stays, "保存并关闭"
    // stores and closes, "关闭" drops what was not saved.
    void showConfigDialog();
    // The save of the page's dialog: its modules and pictures as one config.
    void saveConfigPage(const CentralControl::OvCentralCtrlWidget &page);

    // Sends the stored command that matches the request (connection, send
    // type, target and text; "#param1" and "#param2" of a linkage command
    // each stand for one short id) in a visible module whose commands
    // clients see, with the stored port settings. A request that matches
    // none is refused and logged (by its size only).
    StoredSend sendStoredCommand(const CentralControl::st_CommonCmdSendStru &request);
    std::optional<CentralControl::st_CommonCmdSendStru> storedCommandFor(const CentralControl::st_CommonCmdSendStru &request) const;

    QJsonObject moduleListJson() const;
    const QMap<int, QString> &images() const { return m_images; }
    const ModuleList &modules() const { return m_modules; }
    CentralControl::OvCCtrlCommandSender *sender(int connectionType) const { return m_senders.value(connectionType); }

    static QJsonObject moduleListToJson(const ModuleList &modules);
    static ModuleList parseModuleList(const QJsonObject &object);
    static ModulePtr createModule(const QString &name, int type);
    static QJsonObject buildConfigJson(const QJsonObject &moduleList, const QMap<int, QString> &pictures);
    static QStringList comPortsInUse(const ModuleList &modules);

private:
    void makeSenders();
    static QMap<int, QString> storedPictures();
    QJsonObject storedModules();
    void applyModules(const QJsonObject &wanted, bool atStartUp);
    void applyPictures(const QMap<int, QString> &pictures, bool atStartUp);
    static QMap<int, QString> picturesOf(const QJsonArray &list);
    static void addStartUpDefaults(ModuleList &modules);

    ModuleList m_modules;
    QMap<int, QString> m_images;
    QMap<int, CentralControl::OvCCtrlCommandSender *> m_senders;
    bool m_keepStoredData = false;
};
