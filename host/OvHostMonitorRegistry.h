#pragma once
// The host's registry of outputs and screens, handed to the library's output
// managers. It keeps the items in layer order (screens lowest first), makes
// and deletes them through the library's item makers (the host links nothing
// of the library), lists this machine's graphics outputs from Qt's screens
// with the EDID the kernel's DRM connectors expose, and calls the change
// callback 100 ms after the last screen was added, removed or resized.
// Main thread only.
#include "displays/IMonitorRegistry.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QLibrary;
class QScreen;

class OvHostMonitorRegistry : public QObject, public IMonitorRegistry
{
public:
    // The library's makers: an output or a screen item that has taken the
    // record (a W6 output for a W6 record); null when none was made.
    using ItemMaker = OvMonitorItem *(*)(const st_MonitorInfoStru *record);
    static constexpr int changeDelayMs = 100;

    OvHostMonitorRegistry(ItemMaker makeOutput, ItemMaker makeScreen, QObject *parent = nullptr);
    // The text of an EDID's display-name descriptor (tag 0xFC), if any; the
    // bytes come from the monitor through the kernel.
    static QString edidDisplayName(const QByteArray &edid);
    ~OvHostMonitorRegistry() override;

    OvMonitorItem *createOutput(const st_MonitorInfoStru &record) override;
    bool removeOutput(OvMonitorItem *output) override;
    OvMonitorItem *createScreen(const st_MonitorInfoStru &record) override;
    bool removeScreen(OvMonitorItem *screen) override;
    const QList<OvMonitorItem *> &outputs() const override { return m_outputs; }
    const QList<OvMonitorItem *> &screens() const override { return m_screens; }
    int layerOf(OvMonitorItem *item) const override;
    void setScreenLayers(const QStringList &screenGuids) override;
    const QList<st_SystemDisplayStru> &systemDisplays() const override { return m_displays; }
    void setChangeCallback(std::function<void()> callback) override;
    // Re-reads the screens, unless displays described by hand stand in.
    void refreshOutputs() override;

    // Lists these displays in place of the screens' until the screens next
    // change (a machine's displays described by hand: tests, benches).
    void useDisplays(const QList<st_SystemDisplayStru> &displays)
    {
        m_displays = displays;
        m_describedByHand = true;
    }
    // The folder of the DRM connectors (/sys/class/drm); tests point it elsewhere.
    void setDrmFolder(const QString &folder);
    // One record per screen of the application, primary first, each with
    // the EDID of the DRM connector of its name when one is readable.
    static QList<st_SystemDisplayStru> displaysOf(const QList<QScreen *> &screens, const QString &drmFolder);

    // Gives the library's two output managers a registry each; false when
    // the library lacks the exports.
    static bool installInto(QLibrary &library);

private:
    // Whether the GUIDs name every screen, each once, in the order they stand.
    bool inLayerOrder(const QStringList &screenGuids) const;
    void readSystemDisplays();
    void watchScreen(QScreen *screen);
    void screensChanged();

    ItemMaker m_makeOutput;
    ItemMaker m_makeScreen;
    QList<OvMonitorItem *> m_outputs;
    QList<OvMonitorItem *> m_screens;
    QList<st_SystemDisplayStru> m_displays;
    std::function<void()> m_changed;
    bool m_describedByHand = false;
    QString m_drmFolder = QStringLiteral("/sys/class/drm");
    QTimer m_settle;
};
