// ReplaceMedia on a program playing a picture on the real player core: the
// stage read back while the command runs and after it never shows a black
// frame; it shows the old picture until the new one takes its place, the
// program file carries the GUID the command drew, and the old item leaves
// the library afterwards.
#include "CoreProgramFixture.h"
#include "LibraryCommandsTestSupport.h"

#include "OvHostProgramRegistry.h"

#include "commands/MediaReplaceMedia.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvImageMediaItem.h"
#include "programs/OvProgramManager.h"

#include "support/OvLogCapture.h"

#include <QTimer>

#include <cstdio>

namespace {

using CommandsTest::CoreFixture;
using CommandsTest::CoreRealStage;
using CommandsTest::ListedStages;

struct ReplaceMediaCoreTest : CoreFixture
{
    enum Shown { Black, Red, Green, Other };

    static Shown shownIn(const QImage &shot)
    {
        if (shot.isNull())
            return Other;
        const QColor centre = shot.pixelColor(shot.width() / 2, shot.height() / 2);
        if (centre.red() < 40 && centre.green() < 40 && centre.blue() < 40)
            return Black;
        if (centre.red() > 200 && centre.green() < 60)
            return Red;
        if (centre.green() > 200 && centre.red() < 60)
            return Green;
        return Other;
    }
    Shown shown() { return shownIn(stage->readBack(dir.filePath(QStringLiteral("stage.png")))); }
    QString picture(const QString &name, const char *colour)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", QStringLiteral("color=c=%1:s=160x90").arg(colour),
                                          "-frames:v", "1", path}));
        return path;
    }

    std::unique_ptr<CoreRealStage> stage;
    ListedStages stages;
};

} // namespace

TEST_F(ReplaceMediaCoreTest, APlayingPictureIsSwappedWithoutABlackFrame)
{
    OvProgramManager *programs = OvProgramManager::instance();
    programs->setRegistry(std::make_shared<OvHostProgramRegistry>(programs->classMaker()));
    OvMediaLibraryManager library;
    OvMediaGroup *group = library.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);
    const QString red = picture(QStringLiteral("red.png"), "red");
    const QString green = picture(QStringLiteral("green.png"), "lime");
    const QString oldId = createGuid();
    library.addFiles(group, {red}, {oldId}, -1);
    auto *old = OvSafeObject::castGet<OvImageMediaItem>(oldId);
    ASSERT_NE(old, nullptr);
    ASSERT_FALSE(InvokerHelper::waitUntil(20000, [old] { return old->initState() != IS_Initialising; }));

    stage = std::make_unique<CoreRealStage>(player, 160, 90);
    ASSERT_TRUE(stage->isMade());
    stages.stages.insert(OvStageItem::realOutputGuid, stage.get());
    OvProgramItem *program =
        programs->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("out"), {}));
    ASSERT_TRUE(program->createProgCoreObj(player));
    program->open(stage.get(), true);
    OvProgramFileItem *file = CommandsTest::placeOn(*program, old, OvPointRectGeometry::rectAt(0, 0, 160, 90), 0);
    ASSERT_NE(file, nullptr);
    const QString oldFileId = file->guid();
    ASSERT_EQ(program->play(0), S_OK);
    ASSERT_FALSE(InvokerHelper::waitUntil(20000, [this] { return shown() == Red; })) << "the old picture is on air";

    // Read back all along, the command's own waits included; the operator's
    // switch length is never overwritten meanwhile.
    settings()->setConfigValue(QStringLiteral("SwitchEffLen"), 500);
    QList<Shown> seen;
    QList<int> switchLengths;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        seen.append(shown());
        switchLengths.append(settings()->getConfigInt(QStringLiteral("SwitchEffLen")));
    });
    sampler.start(15);
    auto replace = std::make_shared<CmdImpl::Media::ReplaceMedia>(oldId, green);
    ASSERT_EQ(replace->fileGuids().keys(), QStringList{oldFileId});
    OvTest::LogCapture log;
    ASSERT_TRUE(OvCMD::executeCommand(replace).executed);
    InvokerHelper::waitUntil(20000, [&] { return !seen.isEmpty() && seen.last() == Green; });
    InvokerHelper::waitUntil(300, [] { return false; });
    sampler.stop();

    ASSERT_FALSE(seen.isEmpty());
    std::printf("samples: %d red, %d green, %d black, %d other\n", int(seen.count(Red)), int(seen.count(Green)),
                int(seen.count(Black)), int(seen.count(Other)));
    EXPECT_TRUE(seen.contains(Red)) << "the swap was read back while it happened";
    EXPECT_EQ(seen.last(), Green) << "the new picture is on air";
    EXPECT_FALSE(seen.contains(Black)) << "no black frame while the picture was swapped";
    // The pictures report loaded once their frame is up: the swap's waits on
    // this station are answered, never timed out.
    EXPECT_TRUE(log.linesContaining(QStringLiteral("unanswered after")).isEmpty())
        << qPrintable(log.linesContaining(QStringLiteral("unanswered after")).join('\n'));
    EXPECT_TRUE(log.linesContaining(QStringLiteral("no data within")).isEmpty())
        << qPrintable(log.linesContaining(QStringLiteral("no data within")).join('\n'));
    EXPECT_EQ(switchLengths.count(500), switchLengths.size()) << "\"SwitchEffLen\" kept its value throughout";
    const int firstGreen = int(seen.indexOf(Green));
    for (int i = firstGreen; i >= 0 && i < seen.size(); ++i)
        EXPECT_EQ(seen.at(i), Green) << "sample " << i;
    EXPECT_NE(OvSafeObject::castGet<OvProgramFileItem>(replace->fileGuids().value(oldFileId)), nullptr)
        << "the program file has the GUID the command drew";
    EXPECT_FALSE(InvokerHelper::waitUntil(5000, [&] { return library.itemById(oldId) == nullptr; }))
        << "the old item leaves the library";

    program->close();
    programs->removeProgram(program);
    stage.reset();
}

namespace {

// A peer's new path as this station takes it: its clean absolute form, or
// refused (empty) when it names no absolute place.
struct ReceivedPath
{
    const char *sent;
    const char *taken;
};

} // namespace

TEST(ReplaceMediaPath, APeersPathIsTakenCleanAndAbsoluteOrRefused)
{
    const ReceivedPath cases[] = {
        {"/media/show/clip.mp4", "/media/show/clip.mp4"},
        {"/media/show/../other/./clip.mp4", "/media/other/clip.mp4"},
        {"/media\\\\show\\\\clip.mp4", "/media/show/clip.mp4"},
        {"clip.mp4", ""},
        {"../../etc/passwd", ""},
    };
    for (const ReceivedPath &c : cases) {
        const CmdImpl::Media::ReplaceMedia sent(QString(), QString::fromUtf8(c.sent));
        CmdImpl::Media::ReplaceMedia received(sent.args().clone());
        EXPECT_EQ(received.readFault().isEmpty(), *c.taken != 0) << c.sent;
        if (*c.taken)
            EXPECT_EQ(received.newPath(), QString::fromUtf8(c.taken)) << c.sent;
    }
}
