#include "displays/OvMonitorPushStreamItem.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorSendInputs.h"
#include "shell/OvProjectStateProbe.h"

#include "dialogs/OvTipDlg.h"

#include <QApplication>

namespace {

const QString nullGuid = QStringLiteral("{nullptr_guid}");

} // namespace

OvMonitorItem *OvMonitorPushStreamItem::monitorItem() const
{
    const QString guid = settings().monitor;
    return guid.isEmpty() || guid == nullGuid ? nullptr : OvSafeObject::castGet<OvMonitorItem>(guid);
}

void OvMonitorPushStreamItem::correct(st_PushStreamStru &settings) const
{
    if (!settings.monitor.isEmpty() && settings.monitor != nullGuid
        && !OvSafeObject::castGet<OvMonitorItem>(settings.monitor))
        settings.monitor = nullGuid;
}

OvMonitorPushStreamItem::OvMonitorPushStreamItem(QObject *parent) : OvPushSreamItem(parent)
{
    m_closeTimer.setSingleShot(true);
    connect(&m_closeTimer, &QTimer::timeout, this, [this] {
        if (m_failureBox) {
            m_failureBox->accept();
            m_failureBox->hide();
        }
    });
}

OvMonitorPushStreamItem::~OvMonitorPushStreamItem()
{
    delete m_failureBox.data();
}

void OvMonitorPushStreamItem::onProjectOpen()
{
    if (!m_failureBox)
        m_failureBox = new OvTipDlg(OvTipDlg::Warning, QCoreApplication::translate("OvMonitorPushStreamItem", "错误"),
                                    QCoreApplication::translate("OvMonitorPushStreamItem", "无法连接到服务器"),
                                    OvFrameDialog::Ok, QApplication::activeWindow());
    if (settings().enable)
        restartPush();
}

void OvMonitorPushStreamItem::tellFailure()
{
    // Only a failure still standing is told, and one box at a time.
    if (!m_failureBox || m_failureBox->isVisible() || !hasFailed() || OvProjectStateProbe::isInTransition())
        return;
    m_closeTimer.start(failureBoxMs);
    m_failureBox->exec();
    m_closeTimer.stop();
}

OvPushSreamItem::State OvMonitorPushStreamItem::startPush(bool inputsOnly)
{
    const st_PushStreamStru wanted = settings();
    if (!wanted.enable)
        return PushIdle;
    OvMonitorItem *output = monitorItem();
    int width = 0, height = 0;
    if (!output || !canPush(wanted, &width, &height))
        return PushSetupFailed;
    // A re-bind moves the pictures of a stream output that exists and that
    // no job holds (the worker starts and stops it).
    if (inputsOnly && !mayRebind())
        return state();
    if (!ensureOutput())
        return PushSetupFailed;
    OvMonitorSendInputs inputs;
    if (output->sendInputs(width, height, &inputs))
        feed(inputs);
    if (!inputsOnly)
        setStream(wanted, width, height, soundDevice());
    return PushStarting;
}
