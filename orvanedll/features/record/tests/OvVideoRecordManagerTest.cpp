// The project's recording settings: their values at creation, the pack the
// project stores, and what an older project without them gives.
#include "features/record/OvVideoRecordManager.h"

#include "project/OvProjectParts.h"
#include "shell/OvFileIniManager.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace VideoRecordTest {

TEST(VideoRecordManagerTest, AFreshRecordHoldsTheCreationValues)
{
    OvVideoRecordManager manager;
    const auto record = manager.recordParam();
    EXPECT_EQ(record->name, QStringLiteral("合成"));
    EXPECT_EQ(record->size, QStringLiteral("1920*1080"));
    EXPECT_EQ(record->rtmp, QStringLiteral("rtmp://"));
    EXPECT_EQ(record->position, QStringLiteral("0,0,1920,1080"));
    EXPECT_FALSE(record->customSize || record->visible || record->editable || record->customRate);
    const QList<int> numbers{record->quality, record->recordType, record->recordRegion, record->videoBitrate,
                             record->fps, record->fpsCus, record->audioBitrate, record->audioSampleRate,
                             record->audioEncode, record->audioSource};
    EXPECT_EQ(numbers, (QList<int>{1, 0, 0, 2048, 3, 30, 1, 3, 0, 1}));
}

TEST(VideoRecordManagerTest, TheFolderComesFromTheProjectPathSettingElseTheDesktop)
{
    OvFileIniManager::setValue(QStringLiteral("ProjectPath"), QString());
    EXPECT_EQ(OvVideoRecordManager::initialFolder(),
              QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)));
    OvFileIniManager::setValue(QStringLiteral("ProjectPath"), QStringLiteral("/srv/shows/out"));
    EXPECT_EQ(OvVideoRecordManager().recordParam()->path, QDir::toNativeSeparators(QStringLiteral("/srv/shows/out")));
    OvFileIniManager::setValue(QStringLiteral("ProjectPath"), QString());
}

TEST(VideoRecordManagerTest, ThePackHoldsNineteenSortedKeysWithTheirTypes)
{
    OvVideoRecordManager manager;
    const OvDataPack pack = manager.pack();
    EXPECT_EQ(pack.name(), QStringLiteral("VideoRecord"));
    EXPECT_EQ(pack.childCount(), 0);
    QStringList keys;
    pack.forEachValue([&keys](const QString &key, const QVariant &) { keys.append(key); });
    const QStringList expected{"audioBitrate", "audioEncode", "audioSampleRate", "audioSource", "customRate",
                               "customSize",   "editable",    "fps",             "fpsCus",      "name",
                               "path",         "position",    "quality",         "recordRegion", "recordType",
                               "rtmp",         "size",        "videoBitrate",    "visible"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(pack.value("visible").userType(), QMetaType::Bool);
    EXPECT_EQ(pack.value("fpsCus").userType(), QMetaType::Int);
    EXPECT_EQ(pack.value("size").userType(), QMetaType::QString);
}

TEST(VideoRecordManagerTest, ChangedValuesSurviveAPackRoundTripThroughTheFileForm)
{
    OvVideoRecordManager written;
    auto record = written.recordParam();
    record->name = QStringLiteral("晚会 片段");
    record->path = QStringLiteral("/media/out");
    record->size = QStringLiteral("1280*720");
    record->rtmp = QStringLiteral("rtmp://127.0.0.1/live/a");
    record->customSize = record->visible = record->editable = record->customRate = true;
    record->position = QStringLiteral("10,20,640,360");
    record->quality = 4;
    record->recordType = 3;
    record->recordRegion = 1;
    record->videoBitrate = 4096;
    record->fps = 5;
    record->fpsCus = 48;
    record->audioBitrate = 2;
    record->audioSampleRate = 0;
    record->audioEncode = 1;
    record->audioSource = 0;
    const OvDataPack stored = OvDataPack::fromByteArray(OvDataPack::toByteArray(written.pack()));

    OvVideoRecordManager read;
    read.unpack(stored);
    EXPECT_TRUE(read.pack().compare(written.pack()));
}

TEST(VideoRecordManagerTest, APackWithoutKeysEmptiesEverythingButTheAddress)
{
    OvVideoRecordManager manager;
    OvDataPack older;
    older.setName(QStringLiteral("whatever"));
    manager.unpack(older);
    const auto record = manager.recordParam();
    EXPECT_TRUE(record->name.isEmpty() && record->path.isEmpty() && record->size.isEmpty() && record->position.isEmpty());
    EXPECT_EQ(record->rtmp, QStringLiteral("rtmp://"));
    EXPECT_EQ(record->quality + record->fps + record->fpsCus + record->videoBitrate + record->audioSource, 0);
    EXPECT_FALSE(record->visible);
}

TEST(VideoRecordManagerTest, TheProjectSavesAndLoadsThePartThroughTheManager)
{
    ASSERT_TRUE(OvProjectParts::shared().isInstalled(QStringLiteral("VideoRecord")));
    OvDataPack loaded;
    loaded.setValue(QStringLiteral("name"), QStringLiteral("彩排"));
    loaded.setValue(QStringLiteral("recordType"), 2);
    OvProjectParts::shared().load(QStringLiteral("VideoRecord"), loaded, false);
    EXPECT_EQ(OvVideoRecordManager::instance()->recordParam()->name, QStringLiteral("彩排"));

    OvVideoRecordManager::instance()->recordParam()->fpsCus = 24;
    const OvDataPack saved = OvProjectParts::shared().pack(QStringLiteral("VideoRecord"));
    EXPECT_EQ(saved.value("fpsCus").toInt(), 24);
    EXPECT_EQ(saved.value("recordType").toInt(), 2);
    EXPECT_EQ(saved.values().size(), 19);
}

} // namespace VideoRecordTest
