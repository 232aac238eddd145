#pragma once
// One graphics output of a display machine, local or remote: its record, the
// render rectangles that show it in output windows, and the analog-monitor
// window that displays it. Screens (OvScreenItem) and W6 outputs
// (W6MonitorItem) are output items too. The item is a safe object under its
// record's GUID.
//
// Taking a record (setInfo) also makes the record's warp and merge streams
// the output's warp and blend objects in the warp and blend manager, so a
// saved warp applies as soon as the output is read back.
#include "displays/E_ScreenTransformMode.h"
#include "displays/OvMonitorSender.h"
#include "media/OvRenderRectOwner.h"
#include "safeobject/OvSafeObject.h"

#include <QList>
#include <QObject>
#include <QSize>

#include <memory>

class OvAnalogMonitor;
class OvDataPack;
class OvRenderRectBase;
struct IOrvaneOutput;
struct st_MonitorInfoStru;
struct st_MonitorSendConfig;
struct OvMonitorSendInputs;

class OvMonitorItem : public QObject, public OvRenderRectOwner, public OvSafeObject
{
    Q_OBJECT
public:
    static constexpr int canvasRemovedMessage = 2105;

    // The parent is accepted and not used: whoever makes an item deletes it.
    explicit OvMonitorItem(const QString &guid, QObject *parent = nullptr);
    // An item of the editor's own, not yet applied: its record names the
    // GUID, but no command or station message can find it by that GUID
    // until it is given a safe id (a screen handed over as applied).
    struct Unpublished {};
    OvMonitorItem(const QString &guid, Unpublished);
    ~OvMonitorItem() override;

    // A walk over thousands of items, which lie apart in memory as their
    // records do, asks while it reads item `at` for the item two strides on
    // and for the record of the one a stride on (see OvPrefetch).
    static void askAhead(const QList<OvMonitorItem *> &items, int at);
    // The same for the record of one item, which has come already.
    static void askForInfo(const OvMonitorItem *item);

    virtual bool Init() { return true; }
    virtual bool UnInit() { return true; }
    virtual void packdata(OvDataPack pack);
    virtual void setInfo(const st_MonitorInfoStru &record);
    virtual st_MonitorInfoStru &getInfo() { return *info; }
    virtual void setWdith(int width);
    virtual void setHeight(int height);
    virtual void setDisplayed(OvAnalogMonitor *monitor) { analogMonitor = monitor; }
    virtual OvAnalogMonitor *bindedAnalog() const { return analogMonitor; }
    virtual bool isDisplayed() const { return analogMonitor != nullptr; }
    virtual bool isBindPort() const;
    virtual void setBindPort(int port);
    virtual int getBindPort() const;
    virtual bool isRemote() const;
    virtual void setTransform(E_ScreenTransformMode mode);
    virtual E_ScreenTransformMode transform() const;

    bool isScreen() const;
    bool isW6() const;
    bool isW2() const;
    int getId() const { return 1; }
    QSize getRealSize() const;
    bool isLocked() const;
    void setLocked(bool locked);
    bool isOnCanvas() const { return onCanvas; }
    void pushToCanvas(bool on) { onCanvas = on; }

    // The owned rectangles that show the item in output windows (group
    // st_RenderRectInfo::GroupCanvasToWindow).
    QList<OvRenderRectBase *> canvasToWindowRects() const;
    // Makes the record's "deformation" and "merge" the output's warp and
    // blend objects, and feeds them to its rectangles when the output warps.
    void takeDeforMergeFromRecord();

    // Sends what the output shows as NDI or Spout with the configuration
    // (the force flag applies it even when it equals the stored one). The
    // configuration is stored once it is carried out; false when the player
    // core makes no sender or the sender refuses it.
    bool updateNDISetting(const st_MonitorSendConfig &config, bool force);
    // What a send of this output shows in a width x height frame: its
    // simulated monitor window, or the real-stage canvases of the screens
    // over it. False when its window cannot be drawn from yet.
    bool sendInputs(int width, int height, OvMonitorSendInputs *inputs) const;
    bool updateSpoutSetting(const st_MonitorSendConfig &config, bool force);
    // The NDI send as the record stores it and as its sender runs (keys of
    // OvMonitorSender::sendKey): they differ while stored settings have not
    // been carried out, after a failed start or a change of the output's
    // name, until updateNDISetting applies them.
    QByteArray storedNdiKey() const;
    QByteArray runningNdiKey() const;
    // The player core's sender objects, null before the first send.
    IOrvaneOutput *ndiOutput() const;
    IOrvaneOutput *spoutOutput() const;
    bool isSending(int kind) const;

    // False for the empty address and any loopback address (this machine).
    static bool isRemoteAddress(const QString &address);

protected:
    void customEvent(QEvent *event) override;
    // A W6 output puts its own record in place of the output's.
    void installInfo(std::shared_ptr<st_MonitorInfoStru> record) { info = std::move(record); }
    // setTransform on rectangles the caller has listed already.
    void applyTransform(E_ScreenTransformMode mode, const QList<OvRenderRectBase *> &rects);

private:
    bool updateSendSetting(OvMonitorSender &sender, st_MonitorSendConfig &stored, const st_MonitorSendConfig &config,
                           bool force);
    // The Spout inputs again, after a canvas went (the NDI send is left).
    void rebuildSpoutInputs();

    std::shared_ptr<st_MonitorInfoStru> info;
    // Held in the item: an Apply makes and drops thousands of items, most of
    // which never send.
    OvMonitorSender ndiSender{OvMonitorSender::Ndi};
    OvMonitorSender spoutSender{OvMonitorSender::Spout};
    OvAnalogMonitor *analogMonitor = nullptr;
    bool onCanvas = false;
};

// A new output item for the GUID, without parent.
OvMonitorItem *MonitorAllocator(const QString &guid);
