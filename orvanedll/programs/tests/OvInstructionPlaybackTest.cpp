// Time-line instructions carried out by a program that the real player core
// plays: a five-second clip on one layer, instructions on a second layer,
// the program played from its start, and where and how it stands once the
// instructions had their turn.
#include "../../media/tests/MediaFixtures.h"
#include "CoreStage.h"

#include "media/OvFileMediaItem.h"
#include "programs/OvControlItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"

#include "interfaces/IVideoPlayerCOM.h"
#include "invoker/InvokerHelper.h"
#include "safeobject/OvGuid.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace InstructionPlayback {

struct Instruction
{
    int type;
    qint64 at;
    const char *name;
    bool play = true;
    qint64 seekTime = -1;       // a jump to a time
    const char *seekLabel = ""; // else to this label
};

// The item as a saved "ctrl" pack gives it, so no change command runs.
OvControlItem *makeInstruction(const Instruction &i)
{
    OvDataPack pack;
    pack.setName(QStringLiteral("ctrl"));
    pack.setValue(QStringLiteral("guid"), createGuid());
    pack.setValue(QStringLiteral("type"), i.type);
    pack.setValue(QStringLiteral("offsettime"), i.at);
    pack.setValue(QStringLiteral("name"), QString::fromUtf8(i.name));
    pack.setValue(QStringLiteral("play"), i.play);
    pack.setValue(QStringLiteral("isSeekTime"), i.seekTime >= 0);
    pack.setValue(QStringLiteral("seekTime"), qMax<qint64>(i.seekTime, 0));
    pack.setValue(QStringLiteral("seekLabel"), QString::fromUtf8(i.seekLabel));
    return new OvControlItem(pack);
}

struct Case
{
    const char *what;
    std::vector<Instruction> instructions;
    bool playing;        // how the program stands at the end
    qint64 progress;     // where (with a frame or two of tolerance)
    qint64 seekBefore = -1; // a seek made while it plays, before the first instruction
};

} // namespace InstructionPlayback

TEST(InstructionPlayback, TheRealCoreStopsPausesAndJumpsWhereTheInstructionsSay)
{
    using namespace InstructionPlayback;
    ProgramTest::RealCore core;
    IVideoPlayerCOM *player = core.player;
    if (!player)
        GTEST_SKIP() << "no player core: " << qPrintable(core.error);
    QTemporaryDir dir;
    const QString path = MediaTest::ffmpegMake(dir.filePath(QStringLiteral("clip.mp4")),
                                               {"-f", "lavfi", "-i", "testsrc=s=160x90:r=25:d=5", "-c:v", "libx264",
                                                "-pix_fmt", "yuv420p"});
    OvFileMediaItem clip(MT_Video, createGuid(), path);
    ASSERT_TRUE(clip.initialize());

    const Case cases[] = {
        {"a pause", {{OvControlItem::Pause, 1500, "p"}}, false, 1500},
        {"a play plays on to the pause", {{OvControlItem::Play, 600, "go"}, {OvControlItem::Pause, 1500, "p"}}, false, 1500},
        {"a stop goes back to the start", {{OvControlItem::Stop, 1200, "s"}, {OvControlItem::Pause, 1500, "p"}}, false, 0},
        {"a jump to a time, paused there", {{OvControlItem::Jump, 800, "j", false, 3000}}, false, 3000},
        {"a jump plays on past what it skipped",
         {{OvControlItem::Jump, 800, "j", true, 2500}, {OvControlItem::Pause, 1500, "skipped"},
          {OvControlItem::Pause, 3000, "p"}},
         false, 3000},
        {"a jump to a label goes to its time",
         {{OvControlItem::Jump, 800, "j", false, -1, "target"}, {OvControlItem::Play, 2800, " target "}}, false, 2800},
        {"a jump to a missing label plays on",
         {{OvControlItem::Jump, 800, "j", false, -1, "nowhere"}, {OvControlItem::Pause, 1500, "p"}}, false, 1500},
        {"a seek past an instruction does not carry it out",
         {{OvControlItem::Pause, 1500, "passed"}, {OvControlItem::Pause, 3000, "p"}}, false, 3000, 2500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ProgramTest::CoreStage stage(player, 160, 90);
        ASSERT_NE(stage.target(), nullptr);
        OvProgramItem program(createGuid(), QStringLiteral("instructions"));
        ASSERT_TRUE(program.createProgCoreObj(player));
        program.open(&stage, true);
        auto media = program.addLayer(createGuid(), QStringLiteral("clip"), 0);
        auto instructions = program.addLayer(createGuid(), QStringLiteral("instructions"), 1);
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &clip);
        record.position = OvPointRectGeometry::rectAt(0, 0, 160, 90);
        auto file = OvProgramFileKinds::makeFile(record, &clip, nullptr);
        ASSERT_TRUE(program.addProgFile(media.get(), file, true));
        for (const Instruction &i : c.instructions)
            makeInstruction(i)->attachToLayer(instructions.get());

        // The time line gives a program its length; here the clip's.
        program.setDuration(5000);
        ASSERT_EQ(program.play(0), S_OK);
        if (c.seekBefore >= 0) {
            InvokerHelper::waitUntil(10000, [&] { return program.getProgress() >= 300; });
            program.seek(c.seekBefore, 0);
            program.play(0);
        }
        // Every case ends paused: the watch has nothing left to do then.
        InvokerHelper::waitUntil(20000, [&] { return !program.isProgramPlaying(); });
        EXPECT_EQ(program.isProgramPlaying(), c.playing);
        // The core settles on the frame it paused or sought to.
        qint64 progress = -1;
        QElapsedTimer settled;
        settled.start();
        InvokerHelper::waitUntil(5000, [&] {
            const qint64 now = program.getProgress();
            if (now != progress) {
                progress = now;
                settled.restart();
            }
            return settled.elapsed() > 400;
        });
        EXPECT_GE(progress, c.progress);
        EXPECT_LE(progress, c.progress + 200) << "within a few frames of the instruction";
        program.close();
    }
}
