// The words, levels and operations a status row shows for chosen status
// bits: each failed check's word in reading order, the good-state texts of
// related and discovered machines, the colour table and the row menus.
#include "remote/panels/OvStatusWords.h"

#include "remote/OvStatusItemData.h"

#include <gtest/gtest.h>

namespace StatusWordsTests {

using Item = OvStatusItemData;
constexpr int all = Item::allStatusFlags;

Item record(int flags, int sources = Item::SourceRelation)
{
    Item item;
    item.statusFlags = flags;
    item.sourceFlags = sources;
    item.holderKey = QStringLiteral("10.0.0.9:Orvane");
    return item;
}

QStringList menuTexts(const Item &item, int localFlags = all)
{
    QStringList texts;
    for (const OvStatusWords::MenuEntry &entry : OvStatusWords::menuEntries(item, localFlags))
        texts << entry.text;
    return texts;
}

TEST(OvStatusWords, NothingPassedListsEveryWordInReadingOrder)
{
    const QStringList expected{"网络异常", "未检测到程序和伺服器", "密码错误", "未检测到程序", "工作模式不匹配",
                               "已被10.0.0.9连接", "版本不匹配", "未启动连接", "不允许控制端接入", "未检测到伺服器",
                               "时钟未同步"};
    EXPECT_EQ(OvStatusWords::words(record(0), all), expected);
    EXPECT_EQ(OvStatusWords::statusText(record(0), all), QStringLiteral("网络异常"));
    // Without a local daemon the missing daemon is this machine's.
    EXPECT_EQ(OvStatusWords::words(record(all & ~Item::DaemonSeen), 0), QStringList{"未检测到本地伺服器"});
}

TEST(OvStatusWords, GoodStateSaysLoadForRelationsAndIdleForOthers)
{
    Item related = record(all);
    EXPECT_EQ(OvStatusWords::statusText(related, all), QStringLiteral("正常"));
    related.cpuUsage = 12;
    related.memUsage = 34;
    EXPECT_EQ(OvStatusWords::statusText(related, all), QStringLiteral("正常(CPU:12% 内存:34%)"));
    related.memUsage = -1;
    EXPECT_EQ(OvStatusWords::statusText(related, all), QStringLiteral("正常"));
    Item found = record(all, Item::SourceNetwork);
    found.cpuUsage = 12;
    found.memUsage = 34;
    EXPECT_EQ(OvStatusWords::statusText(found, all), QStringLiteral("空闲"));
}

TEST(OvStatusWords, LevelsFollowTheFirstFailedCheck)
{
    struct Case
    {
        int flags;
        QString levels; // one letter per label: n, w, e
    };
    const Case cases[] = {
        {0, "eeeeee"},
        {all & ~Item::Reachable, "eeeeee"},
        {all & ~(Item::ProgramSeen | Item::DaemonSeen), "eeeeee"},
        {all & ~Item::PasswordOk, "nnnnne"},
        {all & ~Item::ProgramSeen, "nnnnne"},
        {all & ~Item::RoleMatch, "nnnene"},
        {all & ~(Item::RoleMatch | Item::VersionMatch), "nnnene"},
        {all & ~Item::NotHeldByOther, "nnnnne"},
        {all & ~Item::VersionMatch, "nnnnww"},
        {all & ~Item::ConnectionStarted, "nnnnnw"},
        {all & ~Item::ControlAllowed, "nnnnne"},
        {all & ~Item::DaemonSeen, "nnnnnw"},
        {all & ~Item::ClockSynced, "nnnnnw"},
        {all, "nnnnnn"},
    };
    for (const Case &c : cases) {
        QString letters;
        for (const QString &level : OvStatusWords::levels(c.flags))
            letters += level.at(0);
        EXPECT_EQ(letters, c.levels) << std::hex << c.flags;
    }
}

TEST(OvStatusWords, MenusOfferWhatTheMachineAllows)
{
    const QStringList daemonOps{"远程升级", "远程重启设备", "远程关闭设备"};
    struct Case
    {
        Item item;
        int localFlags;
        QStringList texts;
    };
    Item vnc = record(all);
    vnc.thirdApps = QStringList{"3"};
    const Case cases[] = {
        {record(0, Item::SourceNetwork), all, {"远程唤醒", "录入访问密码"}},
        {record(0, Item::SourceRelation), all, {"远程唤醒", "录入访问密码"}},
        {record(all, Item::SourceLocal), all, {"参数设置", "查看日志", "录入访问密码"}},
        {record(all), all, QStringList{"参数设置", "查看日志"} + daemonOps + QStringList{"远程重启程序", "启动VNC-server", "录入访问密码"}},
        {record(all & ~Item::ProgramSeen), all, QStringList{"查看日志"} + daemonOps + QStringList{"远程启动程序", "启动VNC-server", "录入访问密码"}},
        {record(all, Item::SourceNetwork), all, daemonOps + QStringList{"远程重启程序", "启动VNC-server", "录入访问密码"}},
        {record(all), all & ~Item::DaemonSeen, {"参数设置", "录入访问密码"}},
        {record(all & ~Item::PasswordOk), all, {"录入访问密码"}},
        {vnc, all, QStringList{"参数设置", "查看日志"} + daemonOps + QStringList{"远程重启程序", "关闭VNC-server", "录入访问密码"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(menuTexts(c.item, c.localFlags), c.texts) << c.texts.join(',').toStdString();
}

TEST(OvStatusWords, EveryOfferedEntryIsEnabledTheUpgradeToo)
{
    QStringList texts;
    for (const OvStatusWords::MenuEntry &entry : OvStatusWords::menuEntries(record(all), all)) {
        texts.append(entry.text);
        EXPECT_TRUE(entry.unavailable.isEmpty()) << entry.text.toStdString();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("远程升级")));
}

} // namespace StatusWordsTests
