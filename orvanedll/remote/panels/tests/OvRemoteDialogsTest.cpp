// The start and upgrade dialog bodies: the start dialog's initial choice by
// role and its result; the upgrade's size texts, its progress from the
// daemon's messages (its own file only), the installation steps after a
// good end, and a failed copy or transfer that says "传输失败" and sends
// nothing more.
#include "remote/panels/OvRemoteStartApp.h"
#include "remote/panels/OvRemoteUpgradeApp.h"
#include "OvRemotePanelFakes.h"

#include "dialogs/OvFrameDialog.h"
#include "support/OvWaitUntil.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace RemoteDialogTests {

using OvRemotePanelTest::DaemonCommands;

TEST(OvRemoteStartApp, StartsOnTheRolesProgramAndMode)
{
    struct Case
    {
        int role;
        bool restart;
        int appType;
        int appModel;
        bool modeShown;
    };
    const Case cases[] = {{16, true, 2, 0, false}, {2, false, 1, 0, true}, {4, false, 1, 1, true},
                          {8, true, 1, 2, true},   {1, false, 1, 0, true}};
    for (const Case &c : cases) {
        OvRemoteStartApp body(c.role, c.restart);
        EXPECT_EQ(body.findChild<QLabel *>(QStringLiteral("lblApp"))->text(),
                  c.restart ? QStringLiteral("重启后程序运行：") : QStringLiteral("启动："));
        EXPECT_EQ(!body.findChild<QComboBox *>(QStringLiteral("cbxModel"))->isHidden(), c.modeShown) << c.role;
        OvRemoteStartApp::Choice choice;
        body.getParam(&choice);
        EXPECT_EQ(choice.appType, c.appType) << c.role;
        EXPECT_EQ(choice.appModel, c.appModel) << c.role;
    }
    OvRemoteStartApp body(16, false);
    body.findChild<QComboBox *>(QStringLiteral("cbxApp"))->setCurrentIndex(0);
    EXPECT_FALSE(body.findChild<QComboBox *>(QStringLiteral("cbxModel"))->isHidden());
}

TEST(OvRemoteUpgradeApp, SizeTexts)
{
    EXPECT_EQ(OvRemoteUpgradeApp::sizeText(1536, 2), (QStringList{"1.50", "KB"}));
    EXPECT_EQ(OvRemoteUpgradeApp::sizeText(0, 2), (QStringList{"0.00", "Byte"}));
    EXPECT_EQ(OvRemoteUpgradeApp::sizeText(3.0 * 1024 * 1024 * 1024, 1), (QStringList{"3.0", "GB"}));
    EXPECT_EQ(OvRemoteUpgradeApp::sizeText(2048.0 * 1024 * 1024 * 1024 * 1024 * 1024 * 1024, 0),
              (QStringList{"2", QString()}));
}

class Upgrade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installer = QDir(folder.path()).filePath(QStringLiteral("Orvane_Setup_x64_y4_4.2.0_.run"));
        write(installer, "installer");
        write(installer + ".sig", "signature");
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    OvDataPack message(quint64 progress, quint64 speed) const
    {
        OvDataPack pack;
        pack.setValue(QStringLiteral("filePath"), body->sentPath());
        pack.setValue(QStringLiteral("progress"), progress);
        pack.setValue(QStringLiteral("speed"), speed);
        return pack;
    }
    OvDataPack end(int result, const QString &path = QString()) const
    {
        OvDataPack pack;
        pack.setValue(QStringLiteral("filePath"), path.isEmpty() ? body->sentPath() : path);
        pack.setValue(QStringLiteral("result"), result);
        return pack;
    }
    QString text(const char *name) const { return body->findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    int bar() const { return body->findChild<QProgressBar *>(QStringLiteral("progressBar"))->value(); }
    void open()
    {
        body = new OvRemoteUpgradeApp(QStringLiteral("10.0.0.6:OvDaemon"), installer, nullptr, QStringLiteral("10.0.0.6:Orvane"));
        frame = std::make_unique<OvFrameDialog>(QStringLiteral("远程升级中"), body, OvFrameDialog::Ok);
    }
    bool okEnabled() const { return frame->button(OvFrameDialog::Ok)->isEnabled(); }

    QTemporaryDir folder;
    QString installer;
    DaemonCommands daemon;
    std::unique_ptr<OvFrameDialog> frame;
    OvRemoteUpgradeApp *body = nullptr;
};

TEST_F(Upgrade, ProgressFillsNineTenthsThenInstallationSteps)
{
    open();
    ASSERT_TRUE(body->startTransfer());
    EXPECT_FALSE(okEnabled());
    ASSERT_EQ(daemon.types(), QList<int>{13009});
    EXPECT_EQ(daemon.sent.at(0).pack.value(QStringLiteral("filePath")).toString(), body->sentPath());
    EXPECT_NE(body->sentPath(), installer);
    EXPECT_TRUE(QFile::exists(body->sentPath() + ".sig"));

    body->takeProgress(message(50, 1536));
    EXPECT_EQ(bar(), 450);
    EXPECT_EQ(text("lblTips"), QStringLiteral("安装包传输中 45%"));
    EXPECT_EQ(text("lblSpeed"), QStringLiteral("1.50 KB/s"));
    body->takeProgress(message(100, 0));
    EXPECT_EQ(bar(), 900);
    EXPECT_EQ(text("lblTips"), QStringLiteral("安装包传输中 90%"));
    EXPECT_EQ(text("lblSpeed"), QStringLiteral("0.00 Byte/s"));
    // Another installer's messages do not move this one.
    body->takeTransferEnd(end(0, QStringLiteral("/tmp/other.run")));
    EXPECT_EQ(daemon.sent.size(), 1);

    body->takeTransferEnd(end(0));
    ASSERT_EQ(daemon.types(), (QList<int>{13009, 13012}));
    EXPECT_EQ(text("lblTips"), QStringLiteral("安装预处理..."));
    EXPECT_TRUE(text("lblSpeed").isEmpty());
    EXPECT_EQ(body->installTimer()->interval(), 500);
    ASSERT_TRUE(body->installTimer()->isActive());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return okEnabled(); }, 20000));
    EXPECT_EQ(bar(), 1000);
    EXPECT_FALSE(body->installTimer()->isActive());
    EXPECT_EQ(text("lblTips"), QStringLiteral("安装中，请等待安装完成."));
}

TEST_F(Upgrade, AFailedTransferSaysSoAndInstallsNothing)
{
    open();
    ASSERT_TRUE(body->startTransfer());
    body->takeProgress(message(30, 10));
    body->takeTransferEnd(end(2));
    EXPECT_TRUE(body->failed());
    EXPECT_EQ(text("lblTips"), QStringLiteral("传输失败"));
    EXPECT_TRUE(okEnabled());
    EXPECT_EQ(daemon.types(), QList<int>{13009});
    // A late good end changes nothing.
    body->takeTransferEnd(end(0));
    EXPECT_EQ(daemon.types(), QList<int>{13009});
    EXPECT_FALSE(body->installTimer()->isActive());
}

TEST_F(Upgrade, AnInstallerTheOtherMachineRefusesToRunIsShownAsRefused)
{
    open();
    ASSERT_TRUE(body->startTransfer());
    body->takeTransferEnd(end(0));
    ASSERT_EQ(daemon.types(), (QList<int>{13009, 13012}));
    // Another installer's refusal, or a second end, is not this one's.
    OvDataPack other = end(OvRemoteUpgradeApp::refusedResult, QStringLiteral("/tmp/other.run"));
    body->takeTransferEnd(other);
    body->takeTransferEnd(end(0));
    EXPECT_FALSE(body->failed());
    OvDataPack refusal = end(OvRemoteUpgradeApp::refusedResult);
    refusal.setValue(QStringLiteral("reason"), QStringLiteral("the signature does not match the publisher key"));
    body->takeTransferEnd(refusal);
    EXPECT_TRUE(body->failed());
    EXPECT_EQ(text("lblTips"), QStringLiteral("对方未安装：the signature does not match the publisher key"));
    EXPECT_FALSE(body->installTimer()->isActive());
    EXPECT_TRUE(okEnabled());
    // The install steps that were under way do not overwrite it.
    OvTest::turnEventsFor(2 * OvRemoteUpgradeApp::installStepMs);
    EXPECT_EQ(text("lblTips"), QStringLiteral("对方未安装：the signature does not match the publisher key"));
}

TEST_F(Upgrade, ACopyThatFailsOrALinkThatIsDownSendsNothing)
{
    QFile::remove(installer + ".sig");
    open();
    EXPECT_FALSE(body->startTransfer());
    EXPECT_EQ(text("lblTips"), QStringLiteral("传输失败"));
    EXPECT_TRUE(daemon.sent.isEmpty());

    write(installer + ".sig", "signature");
    daemon.linkUp = false;
    open();
    EXPECT_FALSE(body->startTransfer());
    EXPECT_TRUE(body->failed());
    EXPECT_TRUE(okEnabled());
}

} // namespace RemoteDialogTests
