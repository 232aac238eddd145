#include "ui/settings/OvSystemSettings.h"

#include "ui/settings/OvGlobalSettingNewDlg.h"
#include "ui/settings/OvSettingsKeyTable.h"
#include "ui/settings/OvStationQuestion.h"

#include "shell/OvSDNetwork.h"
#include "shell/OvUserOperations.h"
#include "shell/OvWindowServices.h"

#include "datapack/OvDataPack.h"
#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvLockPassword.h"

#include <QApplication>
#include <QCoreApplication>

std::optional<OvSystemSettings::Result> OvSystemSettings::run(OvGlobalSettingNewDlg *body, QWidget *parent)
{
    OvFrameDialog dialog(tr("系统设置"), body, parent, OvFrameDialog::Ok | OvFrameDialog::Cancel, OvFrameDialog::Ok,
                         OvFrameDialog::ResizeFlags(), false, RECT{20, 20, 18, 15});
    dialog.setObjectName(QStringLiteral("SystemSettingsDialog"));
    if (dialog.exec(parent) != OvFrameDialog::Ok)
        return std::nullopt;
    Result result;
    body->getParam(&result.changes);
    result.password = body->newPassword();
    return result;
}

void OvSystemSettings::showLocal(int row, QWidget *parent)
{
    OvSettingsKeyTable::registerIn(OvConfiger::instance());
    auto *body = new OvGlobalSettingNewDlg;
    body->loadSettings();
    body->setCurPage(row);
    if (const std::optional<Result> result = run(body, parent))
        applyLocal(result->changes, result->password);
}

void OvSystemSettings::applyLocal(const QVariantMap &changes, const std::optional<QString> &password)
{
    OvConfiger *store = OvConfiger::instance();
    if (password)
        OvLockPassword::set(*store, *password);
    // Secrets (the remote-control users) are written here only: the
    // system-setting command travels to the other stations.
    QVariantMap shared;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (store->isSecret(it.key()))
            store->setConfigValue(it.key(), it.value());
        else
            shared.insert(it.key(), it.value());
    }
    if (!shared.isEmpty() && OvUserOperations::isInstalled())
        OvUserOperations::shared()->applySysSetting(shared);
}

bool OvSystemSettings::showForStation(const QString &station, int role, QWidget *parent)
{
    const QVariant answer = OvStationQuestion::ask(station, localSettingsRequest);
    if (!answer.canConvert<QVariantMap>()) {
        OvTipDlg::warning(parent, tr("系统设置"), tr("“%1”没有回答，无法读取它的设置。").arg(station), OvFrameDialog::Ok);
        return false;
    }
    auto *body = new OvGlobalSettingNewDlg;
    body->loadRemoteSettings(answer.toMap(), role, station);
    body->setCurPage(0);
    const std::optional<Result> result = run(body, parent);
    if (result && !result->changes.isEmpty() && !sendToStation(station, result->changes))
        OvTipDlg::warning(parent, tr("系统设置"), tr("无法把设置发送给“%1”。").arg(station), OvFrameDialog::Ok);
    return true;
}

bool OvSystemSettings::sendToStation(const QString &station, const QVariantMap &changes)
{
    if (!OvSDNetwork::isInstalled())
        return false;
    OvDataPack pack;
    pack.setName(QStringLiteral("SysSetting"));
    OvConfiger *store = OvConfiger::instance();
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        if (!store->isSecret(it.key()))
            pack.setValue(it.key(), it.value());
    pack.setRuntimeValue(QStringLiteral("mode"), 1);
    return OvSDNetwork::shared()->sendRequest(station, settingsRequest, pack, OvStationQuestion::defaultWaitMs,
                                              [station](const QVariant &taken, bool answered) {
                                                  if (!answered || !taken.toBool())
                                                      qCWarning(lcOrvane).noquote()
                                                          << "Station" << station << "did not take the settings";
                                              });
}

namespace {
QWidget *dialogParent()
{
    return QApplication::activeWindow();
}

const bool systemSettingsRegistered = [] {
    OvWindowServices::shared().showSystemSettings = [](int row) { OvSystemSettings::showLocal(row, dialogParent()); };
    OvWindowServices::shared().showStationSettings = [](const QString &station, int role) {
        OvSystemSettings::showForStation(station, role, dialogParent());
    };
    return true;
}();
}
