// Reactions to bus messages, the loading veil, the lock frame and the
// standby mask.
#include "shell/OrvaneWindow.h"

#include "shell/OvCaptionWidget.h"
#include "shell/OvGlobalLockFrame.h"
#include "shell/OvStandbyMask.h"
#include "shell/OvLogCategories.h"
#include "shell/OvShellMessageIds.h"
#include "dialogs/OvLoadingDlg.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "msgbus/OvStringDataEvent.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvToolButton.h"

#include <QApplication>

void OrvaneWindow::onLoadingSlot()
{
    showLoading(tr("工程文件加载中..."));
}

bool OrvaneWindow::isLoadingVisible() const
{
    return loadingDlg && loadingDlg->isVisible();
}

void OrvaneWindow::showLoading(const QString &text)
{
    if (!loadingDlg)
        return;
    loadingDlg->setText(text);
    loadingDlg->setGeometry(geometry());
    loadingDlg->showLoading();
}

void OrvaneWindow::hideLoading()
{
    if (loadingDlg)
        loadingDlg->hideLoading();
}

QString OrvaneWindow::batchKindWord(bool reservedGroup, int groupType)
{
    if (reservedGroup)
        return tr("主KV");
    if (groupType & 0x100)
        return tr("节目");
    return tr("预案");
}

void OrvaneWindow::onGlobalBtnToggled(bool) {}

void OrvaneWindow::updateLockFrame(const QRect &rect)
{
    if (!lockFrame) {
        lockFrame = new OvGlobalLockFrame(this);
        // Unlocking asks for the password through the user-operation
        // facade; while it is not part of the process the button stays
        // disabled rather than unlocking without the check.
        lockFrame->button()->setEnabled(false);
    }
    const bool locked = OvConfiger::instance()->getConfigBool(QStringLiteral("RT_Locked"));
    if (locked) {
        lockFrame->setGeometry(rect);
        lockFrame->raise();
        if (isMinimized())
            lockFrame->activateWindow();
    }
    lockFrame->setVisible(locked && !isMinimized());
    QSignalBlocker quiet(header->globalLockButton());
    header->globalLockButton()->setChecked(locked);
}

void OrvaneWindow::updateStandbyMask(const QRect &rect)
{
    if (!standbyMask) {
        standbyMask = new OvStandbyMask(this);
        connect(standbyMask->button(), &QPushButton::clicked, this, [] {
            OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 2);
            if (OvMsgEngine *bus = OvMsgEngine::instance())
                bus->sendMessage(OvShellMsg::SettingsChanged, QStringList{QStringLiteral("OrvaneDeviceRole")});
        });
    }
    const bool standby = OvConfiger::instance()->getConfigInt(QStringLiteral("OrvaneDeviceRole")) == 4;
    if (standby) {
        standbyMask->setGeometry(rect);
        standbyMask->raise();
        standbyMask->activateWindow();
    }
    standbyMask->setVisible(standby && isVisible());
}

void OrvaneWindow::customEvent(QEvent *event)
{
    const auto *any = dynamic_cast<OvAnyDataEvent *>(event);
    switch (int(event->type())) {
    case OvShellMsg::OpenProjectFile: {
        auto *text = dynamic_cast<OvStringDataEvent *>(event);
        const QString *value = any ? any->valueAs<QString>() : nullptr;
        const QString path = text ? QString::fromUtf8(text->text()) : (value ? *value : QString());
        // A second open must not start while a project is loading.
        if (path.isEmpty() || isLoadingVisible())
            return;
        qCInfo(orvaneCategory).noquote() << "Open project requested:" << path;
        emit projectOpenRequested(path);
        return;
    }
    case 1006: {
        const int *id = any ? any->valueAs<int>() : nullptr;
        if (id)
            onMenuExec(*id);
        return;
    }
    case OvShellMsg::ProjectOpening:
        if (!isDisplayStation())
            switchPage(WorkPage);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    case 1153:
        if (!isDisplayStation())
            switchPage(WorkPage);
        showLoading(tr("工程文件加载中..."));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    case OvShellMsg::ProjectOpen:
        hideLoading();
        if (OvMsgEngine *bus = OvMsgEngine::instance())
            bus->sendMessage(2106, std::any(), false);
        return;
    case 1161: {
        const int *index = any ? any->valueAs<int>() : nullptr;
        if (index && !isLoadingVisible())
            openRecentProject(*index, false);
        return;
    }
    case 1709: {
        OvConfiger::instance()->setConfigValue(QStringLiteral("RT_BatchReplacing"), true);
        // The media group rides along once the media subsystem is part of
        // the process; a bare message names the common case.
        showLoading(tr("批量%1生成中...").arg(batchKindWord(false, 0)));
        return;
    }
    case 1710:
        OvConfiger::instance()->setConfigValue(QStringLiteral("RT_BatchReplacing"), false);
        hideLoading();
        return;
    case 2502:
        showLoading(tr("工程文件同步中..."));
        return;
    case 2504:
        showLoading(tr("正在获取W6所有数据..."));
        return;
    case 2618:
        showLoading(tr("音频文件加载中..."));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    case 2503:
    case 2505:
    case 2513:
    case 2619:
        hideLoading();
        return;
    case OvShellMsg::ProjectClosed:
        if (!isDisplayStation())
            switchPage(StartPage);
        return;
    case 1156:
        openRecentProject(0, true);
        return;
    case 2515:
        applyNetworkStatusRule();
        return;
    case OvShellMsg::LockSwitched:
        updateLockFrame(globalRect());
        return;
    case OvShellMsg::SettingsChanged: {
        const QStringList *keys = any ? any->valueAs<QStringList>() : nullptr;
        if (keys && keys->contains(QStringLiteral("Unattended")))
            QGuiApplication::setFallbackSessionManagementEnabled(
                !OvConfiger::instance()->getConfigBool(QStringLiteral("Unattended")));
        if (keys && keys->contains(QStringLiteral("OrvaneDeviceRole")))
            updateStandbyMask(globalRect());
        return;
    }
    default:
        QMainWindow::customEvent(event);
        return;
    }
}
