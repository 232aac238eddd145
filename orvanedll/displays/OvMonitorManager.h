#pragma once
// The process-wide output manager: the one place through which the system
// reaches the project's outputs and screens. The items live in the host's
// registry (IMonitorRegistry); the manager answers the lists and queries,
// names new items, writes and reads the project's "MonitorLayout" packs,
// carries out the Monitor commands' changes in batches (beginUpdate and
// endUpdate), and keeps the pool of simulated monitor windows that show
// outputs. Every query gives its empty answer while no registry is set.
// Main thread only.
#include "datapack/OvDataPack.h"
#include "displays/IMonitorRegistry.h"
#include "command/OvCommandTypes.h"
#include "interfaces/PlayerTypes.h"
#include "shell/st_MonitorInfoStru.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class OvAnalogMonitor;
class OvNetData;
class OvPushStreamManager;
class OvScreenItem;
class QWidget;

class OvMonitorManager : public QObject
{
    Q_OBJECT
public:
    using ItemFilter = std::function<bool(OvMonitorItem *)>;
    static constexpr int maxDefaultNumber = 1000;
    static constexpr int maxDefaultSide = 3840;
    static constexpr int wideRowWidth = 49920;
    static constexpr int ndiMenuCommand = 2089;
    static constexpr int spoutMenuCommand = 2096;
    static constexpr int pushStreamMenuCommand = 2094;
    static constexpr int ndiReapplyBeginMessage = 1019;
    static constexpr int ndiReapplyEndMessage = 1020;
    // The manager is the one sender of these two: every output and screen
    // is made and removed through it, whichever path asked (a command, a
    // project's layout, the output editor's Apply). 1204 carries the new
    // item, sent as soon as it exists, so that the program editing area
    // frames it on the stage canvases and the echo view draws a new
    // screen's region; 1207 comes from a screen (the item is the sender)
    // just before the registry destroys it, so that the echo view lets go
    // of it. Both are sent, not posted: a posted pointer could outlive its
    // item.
    static constexpr int itemShownMessage = 1204;
    static constexpr int screenGoingMessage = 1207;
    // No peer's list of outputs is taken when longer.
    static constexpr int maxRemoteOutputs = 64;
    using RemoteOutputTable = QMap<QString, QList<st_MonitorInfoStru>>;

    static OvMonitorManager *instance();

    explicit OvMonitorManager(QObject *parent = nullptr);
    ~OvMonitorManager() override;

    // --- persistence (the project's "MonitorLayout")
    virtual OvDataPack toPack();
    virtual void loadPack(OvDataPack pack);
    virtual void applyPack(OvDataPack pack);
    virtual OvDataPack pushStreamsPack();
    virtual void loadPushStreams(OvDataPack pack);
    virtual OvDataPack monitorsPack();
    virtual OvDataPack screensPack();
    virtual void loadMonitors(OvDataPack pack);
    virtual void loadScreens(OvDataPack pack);
    virtual void setRegistry(std::shared_ptr<IMonitorRegistry> registry);
    // --- simulated monitor windows
    virtual OvAnalogMonitor *acquireAnalogMonitor();
    virtual bool intersectsLocalScreens(const PointRect &rect);
    virtual void releaseAnalogMonitor(QWidget *window);

    IMonitorRegistry *registry() const { return m_registry.get(); }

    // --- queries
    const QList<OvMonitorItem *> &monitors() const;
    const QList<OvMonitorItem *> &screens() const;
    int monitorCount() const { return monitors().size(); }
    int screenCount() const { return screens().size(); }
    QString monitorNameAt(int index) const;
    const QList<st_SystemDisplayStru> &systemDisplays() const;
    st_SystemDisplayStru monitorInfoAt(int index) const;
    int screenLayer(OvMonitorItem *item) const;
    OvPushStreamManager *pushStreamManager() const { return m_pushStreams; }
    void itemsOverlapping(OvMonitorItem *output, QList<OvMonitorItem *> &into, bool shrink) const;
    void outputsOverlapping(OvMonitorItem *item, QList<OvMonitorItem *> &into, bool shrink) const;
    OvMonitorItem *screenAt(const QPointF &point, bool openOnly) const;
    QRectF boundingRect(int mode) const;
    PointRect screensBoundingRect(const ItemFilter &filter) const;
    // This machine's graphics outputs as output records, laid out in rows.
    QList<st_MonitorInfoStru> localOutputInfos() const;
    // Outputs per row of a default layout.
    int displayColumns() const;
    QString newMonitorName() const;
    QString newScreenName() const;

    // --- changes, carried out by the Monitor commands
    void beginUpdate();
    void endUpdate();
    int updateDepth() const { return m_updateCounter; }
    OvMonitorItem *addMonitor(const st_MonitorInfoStru &record);
    OvMonitorItem *addScreen(const st_MonitorInfoStru &record);
    bool removeMonitor(OvMonitorItem *output);
    bool removeScreen(OvMonitorItem *screen);
    void clearAll();
    void setAllEnabled(bool enabled);
    // The operator's 0..100 (50 leaves the picture as it is) on every
    // screen's output views.
    void setBrightness(int value);
    void setContrast(int value);
    // The operator's brightness or contrast as the player core takes it:
    // 0..100 onto -1..1, so the default middle is the core's "unchanged" 0;
    // a value from a peer or a script is held to the operator's range.
    static constexpr int unchangedLook = 50;
    static float coreLookLevel(int value);
    void updateScreenLayers(const QStringList &screenGuids);
    // While one lives, the screen maker asked for a screen of `guid` takes
    // `made` (a plain screen its maker owns, unpublished) instead of making
    // one: it moves it to the GUID and gives it the record, as it would a
    // new item. The editor's Apply hands its own screens over this way
    // rather than making each anew and deleting its own. When taken, the
    // item is no longer the maker's; a registry that refuses the screen
    // never calls the maker, and the item stays as it was.
    class ScreenOffer
    {
    public:
        ScreenOffer(OvScreenItem *made, const QString &guid);
        ~ScreenOffer();
        ScreenOffer(const ScreenOffer &) = delete;
        ScreenOffer &operator=(const ScreenOffer &) = delete;
        bool taken() const { return !m_made; }

    private:
        friend class OvMonitorManager;
        OvScreenItem *m_made;
        QString m_guid;
        ScreenOffer *m_outer;
    };
    // The offered item for the record, moved to its GUID and holding it;
    // null when none is offered for it (a W6 record takes none).
    static OvScreenItem *takeOfferedScreen(const st_MonitorInfoStru &record);
    void createDefaultOutputs(bool createScreens);
    static void copyOutputGeometry(const st_MonitorInfoStru &output, st_MonitorInfoStru &screen);

    // --- simulated monitor windows
    QList<std::shared_ptr<OvAnalogMonitor>> analogMonitorsInUse() const;
    void refreshAnalogMonitors(const ItemFilter &filter);
    // Whether the output is shown in a window on this machine: an open
    // output (not a screen) of this machine.
    static bool isShownHere(OvMonitorItem *output);
    // An output shown here gets a window of the pool, bound, placed over its
    // area (OvOutputWindowPlace) and shown; any other output's window is
    // released. Every output that is created, loaded or changed comes here.
    void showOutputWindow(OvMonitorItem *output);
    // Every output's window placed again for the system displays as they
    // are now: the registry calls this when a display comes or goes.
    void followDisplays();
    // While one lives the windows are not refreshed: a batch of changes
    // (the editor's Apply) refreshes them once when it is done, instead of
    // rebuilding every view for each screen it removes or adds.
    class AnalogRefreshHold
    {
    public:
        explicit AnalogRefreshHold(OvMonitorManager *manager) : m_manager(manager) { ++m_manager->m_analogRefreshHolds; }
        ~AnalogRefreshHold() { --m_manager->m_analogRefreshHolds; }
        AnalogRefreshHold(const AnalogRefreshHold &) = delete;
        AnalogRefreshHold &operator=(const AnalogRefreshHold &) = delete;

    private:
        OvMonitorManager *m_manager;
    };

    // The state pushed to the other stations and the NDI senders; runs when
    // a batch of changes ends.
    void syncRemoteStations();
    // Every output's NDI send again, forced, between bus messages 1019 and
    // 1020; nothing while a project opens or closes.
    void reapplyNdi();
    int refreshCount() const { return m_refreshes; }

    // --- between stations
    // This station's graphics outputs as the node data "RemoteMonitors".
    OvDataPack localOutputsPack() const;
    // The answer to a peer's request 10011: the pack's bytes; nothing for a
    // peer that did not prove the station secret.
    QByteArray remoteMonitorsAnswer(const OvCMD::CommandOrigin &origin) const;
    // The addresses of the remote outputs, in order, repeats kept.
    QStringList remoteAddresses() const;
    const QList<st_MonitorInfoStru> &remoteOutputInfos(const QString &address) const;
    const RemoteOutputTable &remoteOutputs() const { return m_remoteOutputs; }

public Q_SLOTS:
    // The machine's network adapters changed: a refresh 100 ms later while
    // a project is open.
    void adapterInfoChanged();
    // The send dialogs: the NDI or Spout settings of all outputs, applied
    // on Ok; the live push-stream settings of the real stage.
    void ndiSendSetting();
    void spoutSendSetting();
    void pushStreamSetting();

Q_SIGNALS:
    // The refresh ran (the end of a batch of changes).
    void refreshed();
    // An output was created or removed (every one, as a project closes).
    void outputsChanged();
    // A peer's published outputs were taken or removed.
    void remoteOutputsChanged(const QString &address);

protected:
    void customEvent(QEvent *event) override;
    // Bus messages 1204 and 1207 for the item (see itemShownMessage).
    static void announceShown(OvMonitorItem *item);
    static void announceScreenGoing(OvMonitorItem *screen);
    // Builds the items of a "Screens" pack; the W6 manager makes W6 outputs.
    OvDataPack namedChild(const OvDataPack &pack, const QString &name) const;
    QString freeName(const QString &stem, const QList<OvMonitorItem *> &taken) const;

private:
    void registerSendMenuCommands();
    void subscribeStationMessages();
    void publishLocalOutputs();
    void refreshSoon();
    // Replaces (or, for an empty list, removes) the address's entry.
    bool takeRemoteOutputs(const QString &address, const OvDataPack &pack);
    void onNodeRecord(const QString &key, const OvNetData &node);
    void onNodeData(const QString &key, const QString &name, const OvDataPack &pack);
    // Kind 0 the NDI dialog, 1 the Spout one.
    void runSendDialog(int kind);
    // The record of a system display: a W2 output's model and port from its
    // EDID, otherwise the name `fallbackName` gives; the display's device.
    static st_MonitorInfoStru displayRecord(const st_SystemDisplayStru &display,
                                            const std::function<QString()> &fallbackName);
    // A pack named `name` with one `childName` child per item.
    static OvDataPack itemsPack(const QString &name, const QString &childName, const QList<OvMonitorItem *> &items);
    void refresh();
    void refreshIfIdle();
    void releaseOutputViews(OvMonitorItem *output);
    // A new open screen's views in the windows of the outputs it lies over.
    void showScreenInWindows(OvMonitorItem *screen);
    // Field 1 is the brightness of every screen's output views, 2 their contrast.
    void adjustScreenViews(int field, float value);

    std::shared_ptr<IMonitorRegistry> m_registry;
    QList<std::shared_ptr<OvAnalogMonitor>> m_analogMonitorPool;
    int m_analogRefreshHolds = 0;
    OvPushStreamManager *m_pushStreams = nullptr;
    RemoteOutputTable m_remoteOutputs;
    int m_updateCounter = 0;
    int m_refreshes = 0;
    // The innermost live ScreenOffer; main thread only.
    static ScreenOffer *s_screenOffer;
};

// The exported getters the host binds by name.
extern "C" {
OvMonitorManager *MonitorManagerGetter();
OvMonitorManager *W6MonitorManagerGetter();
// The host registry's item makers: an item that has taken the record.
OvMonitorItem *OvCreateOutputItem(const st_MonitorInfoStru *record);
OvMonitorItem *OvCreateScreenItem(const st_MonitorInfoStru *record);
}
