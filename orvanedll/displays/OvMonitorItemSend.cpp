// The NDI and Spout sends of an output item.
#include "displays/OvMonitorItem.h"

#include "displays/OvAnalogMonitor.h"
#include "displays/OvMonitorRenderWindow.h"
#include "displays/OvMonitorSendInputs.h"
#include "displays/OvMonitorSender.h"
#include "msgbus/OvMsgEngine.h"
#include "shell/st_MonitorInfoStru.h"

bool OvMonitorItem::updateNDISetting(const st_MonitorSendConfig &config, bool force)
{
    return updateSendSetting(ndiSender, info->ndiConfig, config, force);
}

bool OvMonitorItem::updateSpoutSetting(const st_MonitorSendConfig &config, bool force)
{
    const bool done = updateSendSetting(spoutSender, info->spoutConfig, config, force);
    // Only an item with a Spout sender follows removed canvases: a layout of
    // thousands of screens must not put thousands of receivers on the bus.
    if (spoutSender.output())
        OvMsgEngine::instance()->subscribe(this, canvasRemovedMessage);
    return done;
}

QByteArray OvMonitorItem::storedNdiKey() const
{
    return OvMonitorSender::sendKey(info->ndiConfig,
                                    OvMonitorSender::senderName(info->name, OvMonitorSender::localAddress()));
}

QByteArray OvMonitorItem::runningNdiKey() const
{
    return ndiSender.runningKey();
}

IOrvaneOutput *OvMonitorItem::ndiOutput() const
{
    return ndiSender.output();
}

IOrvaneOutput *OvMonitorItem::spoutOutput() const
{
    return spoutSender.output();
}

bool OvMonitorItem::isSending(int kind) const
{
    return (kind == OvMonitorSender::Ndi ? ndiSender : spoutSender).isRunning();
}

bool OvMonitorItem::updateSendSetting(OvMonitorSender &sender, st_MonitorSendConfig &stored,
                                      const st_MonitorSendConfig &config, bool force)
{
    if (config == stored && !force)
        return true;
    if (!config.on) {
        sender.stop();
        stored = config;
        return true;
    }
    if (!sender.ensureOutput())
        return false;
    const QString name = OvMonitorSender::senderName(info->name, OvMonitorSender::localAddress());
    OvMonitorSendInputs inputs;
    // A window the core cannot draw into yet keeps the sender's inputs.
    const bool fed = sendInputs(config.width, config.height, &inputs);
    if (!sender.run(config, name, fed ? &inputs : nullptr))
        return false;
    stored = config;
    return true;
}

bool OvMonitorItem::sendInputs(int width, int height, OvMonitorSendInputs *inputs) const
{
    if (!analogMonitor) {
        *inputs = OvMonitorSendInputs::forCanvases(const_cast<OvMonitorItem *>(this), width, height);
        return true;
    }
    IOrvaneRenderObject *window = analogMonitor->renderWindow()->renderObject();
    if (!window)
        return false;
    *inputs = OvMonitorSendInputs::forWindow(window, width, height);
    return true;
}

void OvMonitorItem::rebuildSpoutInputs()
{
    if (!spoutSender.output() || analogMonitor)
        return;
    const st_MonitorSendConfig &config = info->spoutConfig;
    spoutSender.feed(OvMonitorSendInputs::forCanvases(this, config.width, config.height));
}
