#pragma once
// What the station suites of the program-file page and of its effect frames
// share: the output stage of the real player core, the spot both stations
// place their clip at, and the backup station's program with the clip that
// a "place <path>" line puts there under the GUID the master uses too.
#include "ProgramFileArgPageTestSupport.h"

#include "media/OvFileMediaItem.h"
#include "ovconfig/OvConfiger.h"

#include <QTemporaryDir>

#include "network/tests/OvLockStepCoreStation.h"

namespace ProgramFileArgPageTest {

// The output stage: only what plays there is heard (the pre-edit stage of
// the other suites is silent).
struct OutputStage : ProgramTest::CoreStage
{
    using ProgramTest::CoreStage::CoreStage;
    QString guid() const override { return OvStageItem::realOutputGuid; }
};

constexpr int masterStationRole = 2;
constexpr int backupStationRole = 4;

// The page's program moved to the output stage, as a master station shows
// it.
inline void openOnOutputStage(ArgPageTest &test)
{
    test.program.endRender();
    test.stage = std::make_unique<OutputStage>(test.player, 640, 360);
    test.program.open(test.stage.get(), true);
}

// This process as the master station on its own station core and a backup
// station process on its own that runs the test case, related over
// 127.0.0.1, with peer commands switched on while it lives.
struct MasterAndBackup
{
    MasterAndBackup(const QString &testCase, const QByteArray &secret)
        : master(secret, {QStringLiteral("%1:backup").arg(backupStationRole)}), started(master.start()),
          backup(testCase, homes.filePath(QStringLiteral("backup")), QStringLiteral("backup"), backupStationRole,
                 secret, 0, master.stationEnvironment(0))
    {
        if (!started)
            return;
        OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
        joined = master.joined(backup);
    }
    ~MasterAndBackup() { OvConfiger::instance()->removeConfigValue(QStringLiteral("SyncCommandEnable")); }
    MasterAndBackup(const MasterAndBackup &) = delete;
    MasterAndBackup &operator=(const MasterAndBackup &) = delete;

    QTemporaryDir homes;
    NetworkTest::CoreMaster master;
    bool started = false;
    CommandsTest::StationProcess backup;
    bool joined = false;
};


inline PointRect stationClipSpot()
{
    return OvPointRectGeometry::rectAt(100, 50, 320, 180);
}

// The clip placed at the spot under the GUID on the backup, then on the
// page's program here; null when the backup could not place it.
inline OvProgramFileItem *placeOnBoth(ArgPageTest &test, MasterAndBackup &stations, OvMediaItemBase *clip,
                                      const QString &fileGuid)
{
    stations.backup.send(QStringLiteral("place ") + clip->path());
    if (!stations.backup.waitFor(QStringLiteral("placed")))
        return nullptr;
    return test.place(clip, 0, [&fileGuid](st_ProgramFileInfoStru &r) {
        r.guid = fileGuid;
        r.position = stationClipSpot();
    });
}

// What a station process starts with: peer commands on, the invoker, and
// the real player core (null when it cannot be loaded).
inline IVideoPlayerCOM *startStationProcess()
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    InvokerHelper::initOnLoad();
    return OvTest::PlayerCoreLibrary::player();
}

// A program of the real core opened on the output stage, the core
// installed as the player for as long as it lives.
class StationClipProgram
{
public:
    StationClipProgram(IVideoPlayerCOM *player, const QString &fileGuid) : m_guid(fileGuid)
    {
        OvVideoPlayerLoader::install(&m_loader);
        m_stage = std::make_unique<OutputStage>(player, 640, 360);
        program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("节目"));
        m_made = program->createProgCoreObj(player);
        program->open(m_stage.get(), true);
        m_layer = program->addLayer(createGuid(), QStringLiteral("layer"), 0);
    }
    ~StationClipProgram()
    {
        file.reset();
        program->clearLayer();
        program.reset();
        m_stage.reset();
        OvVideoPlayerLoader::install(nullptr);
    }
    StationClipProgram(const StationClipProgram &) = delete;
    StationClipProgram &operator=(const StationClipProgram &) = delete;

    bool isMade() const { return m_made; }
    // The canvas as the core draws it next, written to the path.
    QImage readBack(const QString &path) const { return m_stage->readBack(path); }
    // Runs a "place <path>" line: the clip of the path placed at the spot,
    // and "placed" or "not placed" said.
    bool runPlaceLine(const QString &line)
    {
        if (!line.startsWith(QLatin1String("place ")))
            return false;
        m_clip = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), line.mid(6));
        m_clip->initialize();
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(m_guid, m_clip.get());
        record.position = stationClipSpot();
        file = OvProgramFileKinds::makeFile(record, m_clip.get(), nullptr);
        CommandsTest::say(program->addProgFile(m_layer.get(), file, true) && file->hasRect()
                              ? QStringLiteral("placed")
                              : QStringLiteral("not placed"));
        return true;
    }

    std::unique_ptr<OvProgramItem> program;
    std::shared_ptr<OvProgramFileItem> file;

private:
    QString m_guid;
    MediaTest::RealPlayerLoader m_loader;
    std::unique_ptr<OutputStage> m_stage;
    bool m_made = false;
    std::shared_ptr<OvProgramLayerItem> m_layer;
    std::unique_ptr<OvFileMediaItem> m_clip;
};

} // namespace ProgramFileArgPageTest
