// The decode page of another station, between two processes of this test
// program over 127.0.0.1 with the station secret. The slave runs the real
// player core at a fixed 25 frames a second; the master (which loads no
// player) edits the slave's decode page, filled with the slave's adapters,
// and chooses the display-synchronised rate 59.94. The slave's render loop
// then composes at that rate, counted from the core's frame clock.
#include "SettingsRemoteStation.h"

#include "ui/settings/OvSettingsKeyTable.h"
#include "ui/settings/OvSystemSettings.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "stage/DecodeInfo.h"
#include "stage/OvVideoPlayerBinding.h"
#include "media/OvVideoPlayerLoader.h"
#include "support/OvComposedFrames.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvTestPaths.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

const QByteArray decodeSecret("decode-secret");
constexpr int kCountMs = 2000;

} // namespace

// The slave: the real core behind the player binding, its own settings
// store and the request table; it prints its port, its adapters and how
// many frames it composes before and after the rate changes.
TEST(RemoteDecodeSettings, DISABLED_SlaveComposes)
{
    QTemporaryDir own;
    OvConfiger::setDefaultRegRoot(own.path());
    InvokerHelper::initOnLoad();
    OvConfiger *store = OvConfiger::instance();
    OvSettingsKeyTable::registerIn(store);
    store->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 8);
    store->setConfigValue(QStringLiteral("RenderEngine"), 0);
    store->setConfigValue(QStringLiteral("Adapter"), 0);
    store->setConfigValue(QStringLiteral("FPSFixed"), true);
    store->setConfigValue(QStringLiteral("FPS"), 25);
    store->setConfigValue(QStringLiteral("SyncFPS"), 0);
    OvVideoPlayerBinding binding(OvTest::playerCoreLibraryPath());
    OvVideoPlayerLoader::install(&binding);
    IVideoPlayerCOM *player = binding.player();
    ASSERT_NE(player, nullptr) << qPrintable(binding.missingPlayerReason());
    const DecodeInfo *info = binding.loadAdapterInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_GT(info->adapterCount, 0);

    SettingsTest::SlaveStation slave(decodeSecret);
    ASSERT_TRUE(slave.start());
    SettingsTest::say("SLAVE ADAPTER", info->adapterNames.value(0));
    SettingsTest::say("SLAVE FIXED", QString::number(OvTest::composedFrames(player, kCountMs)));
    SettingsTest::say("SLAVE PORT", qEnvironmentVariable("OV_SLAVE_PORT"));

    ASSERT_TRUE(QTest::qWaitFor([store] { return store->getConfigInt(QStringLiteral("SyncFPS")) == 2; }, 120000));
    OvTest::composedFrames(player, 300);   // the loop takes the new period
    SettingsTest::say("SLAVE SYNCED", QString::number(OvTest::composedFrames(player, kCountMs)));
    const QString stop = qEnvironmentVariable("OV_SLAVE_STOP_FILE");
    ASSERT_TRUE(QTest::qWaitFor([&stop] { return QFile::exists(stop); }, 60000));
    OvVideoPlayerLoader::install(nullptr);
}

TEST(RemoteDecodeSettings, TheMasterEditsTheSlavesDecodePageAndTheSlaveComposesAt5994)
{
    SettingsTest::SlaveProcess slave(QStringLiteral("RemoteDecodeSettings.DISABLED_SlaveComposes"));
    const int port = slave.value(QStringLiteral("SLAVE PORT")).toInt();
    ASSERT_GT(port, 0) << qPrintable(slave.output());
    const int fixed = slave.value(QStringLiteral("SLAVE FIXED")).toInt();
    // Loose bounds: a loaded machine loses frames, and the two rates stay far apart.
    EXPECT_GE(fixed, 35) << "25 frames a second for two seconds";
    EXPECT_LE(fixed, 52);

    SettingsTest::MasterStation master(decodeSecret, slave);
    ASSERT_TRUE(master.join());

    OvDialogAutoAnswer answers;
    answers.setTimeout(60000);
    QStringList adapters;
    bool adapterEditable = true;
    answers.run([&](QWidget *dialog) {
        auto *adapterList = dialog->findChild<QComboBox *>(QStringLiteral("cmbAdapter"));
        for (int i = 0; adapterList && i < adapterList->count(); ++i)
            adapters << adapterList->itemText(i);
        adapterEditable = adapterList && adapterList->isEnabled();
        dialog->findChild<OvUILIB::OvToolButton *>(QStringLiteral("rBtn_SyncFPS"))->setChecked(true);
        dialog->findChild<QComboBox *>(QStringLiteral("cmb_SyncFPS"))->setCurrentIndex(2);
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    EXPECT_TRUE(OvSystemSettings::showForStation(SettingsTest::slaveKey, 8, nullptr));
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(adapters.value(0), slave.value(QStringLiteral("SLAVE ADAPTER"))) << "the slave's adapters, not this station's";
    EXPECT_FALSE(adapterEditable) << "an adapter is chosen on its own station";

    const int synced = slave.value(QStringLiteral("SLAVE SYNCED"), 30000).toInt();
    EXPECT_GE(synced, 90) << "59.94 frames a second for two seconds";
    EXPECT_LE(synced, 125);

    EXPECT_TRUE(slave.finish()) << qPrintable(slave.output());
}
