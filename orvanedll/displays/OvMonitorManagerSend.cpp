// The output manager's send settings: the NDI and Spout send dialogs over
// all outputs, the push-stream dialog, and re-applying the NDI settings
// after changes.
#include "displays/OvMonitorManager.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorNDISettingPanel.h"
#include "displays/OvPushStreamDialogs.h"
#include "displays/OvPushStreamManager.h"
#include "msgbus/OvMsgEngine.h"
#include "shell/OvProjectStateProbe.h"

#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFrameDialog.h"
#include "menus/OvMenuCommandTable.h"

#include <QApplication>
#include <QPointer>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMonitorSend, "orvane.displays.sendsettings")

namespace {

constexpr RECT frameMargins{20, 26, 20, 10};

OvFrameDialog *framedDialog(const QString &title, QWidget *body)
{
    return new OvFrameDialog(title, body, QApplication::activeWindow(), OvFrameDialog::Ok | OvFrameDialog::Cancel,
                             OvFrameDialog::NoButton, OvFrameDialog::ResizeFlags(), false, frameMargins);
}

} // namespace

void OvMonitorManager::registerSendMenuCommands()
{
    registerMenuCommand(ndiMenuCommand, [this] { ndiSendSetting(); });
    registerMenuCommand(spoutMenuCommand, [this] { spoutSendSetting(); });
    registerMenuCommand(pushStreamMenuCommand, [this] { pushStreamSetting(); });
}

void OvMonitorManager::ndiSendSetting()
{
    runSendDialog(0);
}

void OvMonitorManager::spoutSendSetting()
{
    runSendDialog(1);
}

void OvMonitorManager::runSendDialog(int kind)
{
    auto *panel = new OvMonitorNDISettingPanel(kind);
    std::unique_ptr<OvFrameDialog> dialog(framedDialog(kind == 0 ? tr("NDI发送") : tr("Spout发送"), panel));
    dialog->setMargin(27, 22, 27, 20);
    dialog->setStandardGuardian([panel, kind](OvFrameDialog::StandardButton which) {
        if (which != OvFrameDialog::Ok)
            return false;
        const QMap<OvMonitorItem *, st_MonitorSendConfig> edited = panel->settings();
        for (auto entry = edited.cbegin(); entry != edited.cend(); ++entry) {
            const bool done = kind == 0 ? entry.key()->updateNDISetting(entry.value(), false)
                                        : entry.key()->updateSpoutSetting(entry.value(), false);
            if (!done)
                qCWarning(lcMonitorSend) << (kind == 0 ? "NDI" : "Spout") << "send of" << entry.key()->getInfo().name
                                         << "was not applied";
        }
        return false;
    });
    dialog->exec();
}

void OvMonitorManager::pushStreamSetting()
{
    // The output's push: what the project stores and starts again when it
    // is open, and the only push that pictures the chosen output.
    const int key = OvPushStreamManager::monitorItemKey;
    if (!m_pushStreams->hasItem(key))
        return;
    OvDialogContentBase *body = OvPushStreamDialogs::shared()->createSettingsBody();
    if (!body) {
        qCWarning(lcMonitorSend) << "the push-stream settings dialog is not part of this build";
        return;
    }
    std::unique_ptr<OvFrameDialog> dialog(framedDialog(tr("直播推流-rtmp"), body));
    // The body may refuse Ok (an address no stream can go to): the dialog
    // then stays open for the operator to mend it.
    QPointer<OvDialogContentBase> guarded(body);
    dialog->setStandardGuardian(
        [guarded](OvFrameDialog::StandardButton which) { return guarded && guarded->guardButton(which); });
    // The dialog shows the settings it stores into.
    OvDataPack settings = m_pushStreams->item(key).clone();
    dialog->initDialog(&settings);
    if (dialog->exec() != OvFrameDialog::Ok)
        return;
    dialog->getResult(&settings);
    m_pushStreams->applySettings(key, settings);
}

void OvMonitorManager::reapplyNdi()
{
    if (OvProjectStateProbe::isInTransition())
        return;
    OvMsgEngine::instance()->sendSignal(this, ndiReapplyBeginMessage, false);
    if (m_registry) {
        m_registry->refreshOutputs();
        for (OvMonitorItem *output : monitors())
            output->updateNDISetting(output->getInfo().ndiConfig, true);
    }
    OvMsgEngine::instance()->sendSignal(this, ndiReapplyEndMessage, false);
}
