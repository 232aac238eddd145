// The player binding's routing of object events: a file's state reaches the
// media item that made the file's core, a program's state the program whose
// core reported, and events about objects nobody made go nowhere.
#include "StageTestSupport.h"

#include "../../media/tests/MediaTestSupport.h"

#include "programs/OvProgramItem.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/IOrvaneProgram.h"
#include "safeobject/OvGuid.h"

#include <QCoreApplication>

namespace {

// Notes the bus messages of the ids that reach one object.
class Delivered : public QObject
{
public:
    Delivered(QObject *watched, std::initializer_list<int> ids) : m_ids(ids) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (m_ids.contains(int(event->type())))
            seen.append(int(event->type()));
        return false;
    }
    QList<int> seen;

private:
    QList<int> m_ids;
};

PLAY_STATUS_EVENT eventAbout(int code, int kind, const void *object)
{
    return PLAY_STATUS_EVENT{code, kind, int64_t(reinterpret_cast<intptr_t>(object)), 0};
}

} // namespace

TEST(PlayerBindingRouting, AFileStateReachesTheItemThatMadeTheCore)
{
    OvVideoPlayerBinding *binding = StageTest::RealBinding::binding();
    MediaTest::PlainItem item(1, createGuid());
    MediaTest::RecordingUser user;
    IOrvaneRenderObject *core = user.createCore(&item, 0);
    ASSERT_NE(core, nullptr);
    const IOrvaneFile *file = static_cast<IOrvaneFile *>(core);
    Delivered delivered(&item, {OvVideoPlayerBinding::MsgFileCoreState});
    for (int code : {PS_BUFFERING, PS_PLAYING, PS_PAUSING, PS_SEEKING}) {
        const PLAY_STATUS_EVENT event = eventAbout(code, STATUS_KIND_FILE, file);
        binding->OnPlayStatusEvent(&event);
    }
    const PLAY_STATUS_EVENT stranger = eventAbout(PS_PLAYING, STATUS_KIND_FILE, &delivered);
    binding->OnPlayStatusEvent(&stranger);
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered.seen.size(), 2) << "playing and seeking; buffering and pausing are dropped";
    user.releaseAll();
}

TEST(PlayerBindingRouting, AProgramStateReachesTheProgramOfTheCore)
{
    OvVideoPlayerBinding *binding = StageTest::RealBinding::binding();
    if (!binding->player())
        GTEST_SKIP() << "no player core: " << qPrintable(binding->missingPlayerReason());
    OvProgramItem program(createGuid(), QStringLiteral("routed"));
    ASSERT_TRUE(program.createProgCoreObj(binding->player()));
    OvProgramItem other(createGuid(), QStringLiteral("other"));
    Delivered toProgram(&program, {OvVideoPlayerBinding::MsgProgramCoreState});
    Delivered toOther(&other, {OvVideoPlayerBinding::MsgProgramCoreState});
    const PLAY_STATUS_EVENT paused = eventAbout(PS_PAUSED, STATUS_KIND_PROGRAM, program.coreObj());
    binding->OnPlayStatusEvent(&paused);
    // The program is looked up on the main thread, then the state posted.
    InvokerHelper::waitUntil(2000, [&] { return !toProgram.seen.isEmpty(); });
    EXPECT_EQ(toProgram.seen, QList<int>{OvVideoPlayerBinding::MsgProgramCoreState});
    EXPECT_TRUE(toOther.seen.isEmpty());
}
