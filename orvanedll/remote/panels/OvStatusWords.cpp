#include "remote/panels/OvStatusWords.h"

#include "remote/panels/OvDaemonCommandSender.h"

#include "remote/OvStatusItemData.h"

namespace {

using Item = OvStatusItemData;

bool lacks(int flags, int bits)
{
    return (flags & bits) != bits;
}

bool lacksBoth(int flags, int a, int b)
{
    return (flags & (a | b)) == 0;
}

} // namespace

QStringList OvStatusWords::words(const OvStatusItemData &item, int localFlags)
{
    const int f = item.statusFlags;
    QStringList list;
    if (lacks(f, Item::Reachable))
        list << tr("网络异常");
    if (lacksBoth(f, Item::ProgramSeen, Item::DaemonSeen))
        list << tr("未检测到程序和伺服器");
    if (lacks(f, Item::PasswordOk))
        list << tr("密码错误");
    if (lacks(f, Item::ProgramSeen))
        list << tr("未检测到程序");
    if (lacks(f, Item::RoleMatch))
        list << tr("工作模式不匹配");
    if (lacks(f, Item::NotHeldByOther))
        list << tr("已被%1连接").arg(item.holderKey.section(QLatin1Char(':'), 0, 0));
    if (lacks(f, Item::VersionMatch))
        list << tr("版本不匹配");
    if (lacks(f, Item::ConnectionStarted))
        list << tr("未启动连接");
    if (lacks(f, Item::ControlAllowed))
        list << tr("不允许控制端接入");
    if (lacks(f, Item::DaemonSeen))
        list << (lacks(localFlags, Item::DaemonSeen) ? tr("未检测到本地伺服器") : tr("未检测到伺服器"));
    if (lacks(f, Item::ClockSynced))
        list << tr("时钟未同步");
    return list;
}

QString OvStatusWords::statusText(const OvStatusItemData &item, int localFlags)
{
    const QStringList list = words(item, localFlags);
    if (!list.isEmpty())
        return list.first();
    if (!item.has(Item::SourceRelation))
        return tr("空闲");
    if (item.cpuUsage != -1 && item.memUsage != -1)
        return tr("正常(CPU:%1% 内存:%2%)").arg(item.cpuUsage).arg(item.memUsage);
    return tr("正常");
}

QVector<QString> OvStatusWords::levels(int f)
{
    QVector<QString> level(labelColumns, QString::fromLatin1(normal));
    const QString bad = QString::fromLatin1(error);
    const QString doubtful = QString::fromLatin1(warning);
    constexpr int status = 5;
    if (lacks(f, Item::Reachable) || lacksBoth(f, Item::ProgramSeen, Item::DaemonSeen)) {
        level.fill(bad);
    } else if (lacks(f, Item::PasswordOk) || lacks(f, Item::ProgramSeen)) {
        level[status] = bad;
    } else if (lacks(f, Item::RoleMatch)) {
        level[3] = bad;
        level[status] = bad;
    } else if (lacks(f, Item::NotHeldByOther)) {
        level[status] = bad;
    } else if (lacks(f, Item::VersionMatch)) {
        level[4] = doubtful;
        level[status] = doubtful;
    } else if (lacks(f, Item::ConnectionStarted)) {
        level[status] = doubtful;
    } else if (lacks(f, Item::ControlAllowed)) {
        level[status] = bad;
    } else if (lacks(f, Item::DaemonSeen) || lacks(f, Item::ClockSynced)) {
        level[status] = doubtful;
    }
    return level;
}

QColor OvStatusWords::levelColour(const QString &level)
{
    if (level == QLatin1String(error))
        return QColor(0xe0, 0x52, 0x4f);
    if (level == QLatin1String(warning))
        return QColor(0xf0, 0xb4, 0x29);
    return QColor(0xc8, 0xc8, 0xcc);
}

QVector<OvStatusWords::MenuEntry> OvStatusWords::menuEntries(const OvStatusItemData &item, int localFlags)
{
    const int f = item.statusFlags;
    const bool ours = item.has(Item::SourceLocal);
    const bool listed = ours || item.has(Item::SourceRelation);
    const bool daemonReachable = !lacks(f, Item::Reachable | Item::DaemonSeen | Item::PasswordOk)
                                 && !lacks(localFlags, Item::DaemonSeen);
    const bool remoteDaemon = !ours && daemonReachable;
    QVector<MenuEntry> entries;
    if (listed && !lacks(f, Item::Reachable | Item::ProgramSeen | Item::PasswordOk))
        entries.append({tr("参数设置"), SLOT(onConfigRemoteSetting()), {}});
    if (listed && daemonReachable)
        entries.append({tr("查看日志"), SLOT(onViewRemoteLog()), {}});
    if (remoteDaemon) {
        entries.append({tr("远程升级"), SLOT(onUpgradeRemoteApp()), {}});
        entries.append({tr("远程重启设备"), SLOT(onRebootRemoteDevice()), {}});
        entries.append({tr("远程关闭设备"), SLOT(onShutdownRemoteDevice()), {}});
        if (!lacks(f, Item::ProgramSeen))
            entries.append({tr("远程重启程序"), SLOT(onRebootRemoteApp()), {}});
        else
            entries.append({tr("远程启动程序"), SLOT(onStartRemoteApp()), {}});
    }
    if (!ours && lacks(f, Item::Reachable))
        entries.append({tr("远程唤醒"), SLOT(onWarkupRemoteDevice()), {}});
    if (remoteDaemon) {
        if (item.thirdApps.contains(QStringLiteral("3")))
            entries.append({tr("关闭VNC-server"), SLOT(onStopVNCServer()), {}});
        else
            entries.append({tr("启动VNC-server"), SLOT(onStartVNCServer()), {}});
    }
    entries.append({tr("录入访问密码"), SLOT(onInputRemotePwd()), {}});
    return entries;
}
