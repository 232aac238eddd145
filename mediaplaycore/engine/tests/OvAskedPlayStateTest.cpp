// The asked state of a medium: the newest state asked with an order that grows
// across all media, and the position of a seek until a seek of its serial or a
// later one is taken up.
#include "engine/OvAskedPlayState.h"

#include "interfaces/PlayerTypes.h"

#include <gtest/gtest.h>

namespace {

struct Read
{
    int32_t state = -1;
    int64_t position = -2;
    int64_t order = -3;
};

Read read(const OvAskedPlayState &asked)
{
    Read r;
    EXPECT_EQ(asked.read(&r.state, &r.position, &r.order), S_OK);
    return r;
}

} // namespace

TEST(OvAskedPlayState, TheNewestAskIsKeptAndOrderedAcrossMedia)
{
    OvAskedPlayState file;
    OvAskedPlayState program;
    EXPECT_EQ(read(file).state, 0);
    EXPECT_EQ(read(file).position, -1);
    file.askState(PS_PAUSED);
    program.askState(PS_PLAYING);
    EXPECT_GT(read(program).order, read(file).order);
    file.askState(PS_PLAYING);
    EXPECT_EQ(read(file).state, PS_PLAYING);
    EXPECT_GT(read(file).order, read(program).order);
    int32_t state = 0;
    int64_t position = 0;
    EXPECT_EQ(file.read(nullptr, &position, &position), E_POINTER);
    EXPECT_EQ(file.read(&state, &position, nullptr), E_POINTER);
}

TEST(OvAskedPlayState, ASeekIsAskedUntilItOrALaterOneIsTakenUp)
{
    struct Step
    {
        const char *what;
        void (*apply)(OvAskedPlayState &);
        int64_t position;
    };
    const Step steps[] = {
        {"asked", [](OvAskedPlayState &a) { a.askSeek(1000, 5); }, 1000},
        {"an older one taken up", [](OvAskedPlayState &a) { a.seekTakenUp(4); }, 1000},
        {"taken up", [](OvAskedPlayState &a) { a.seekTakenUp(5); }, -1},
        {"asked again", [](OvAskedPlayState &a) { a.askSeek(2000, 7); }, 2000},
        {"a later one taken up", [](OvAskedPlayState &a) { a.seekTakenUp(8); }, -1},
        {"asked before a stop", [](OvAskedPlayState &a) { a.askSeek(3000, 9); }, 3000},
        {"forgotten", [](OvAskedPlayState &a) { a.forgetSeek(); }, -1},
    };
    OvAskedPlayState asked;
    for (const Step &step : steps) {
        step.apply(asked);
        EXPECT_EQ(read(asked).position, step.position) << step.what;
    }
}

// A file's own play call, queued behind a later one of its program that the
// render thread carried out first, no longer acts; one asked after it does.
TEST(OvAskedPlayState, AnAskOfTheFileIsOvertakenOnlyByALaterOneOfItsProgramCarriedOut)
{
    OvAskedPlayState file;
    file.askState(PS_PAUSED);
    const int64_t paused = file.order();
    EXPECT_FALSE(file.overtaken(paused)) << "nothing of the program carried out yet";
    const int64_t programPlay = OvAskedPlayState::nextOrder();
    EXPECT_GT(programPlay, paused);
    file.askState(PS_PLAYING);
    const int64_t playedAfter = file.order();
    file.programCarried(programPlay);
    EXPECT_TRUE(file.overtaken(paused)) << "asked before the program's call";
    EXPECT_FALSE(file.overtaken(playedAfter)) << "asked after it";
    file.programCarried(programPlay - 1);
    EXPECT_TRUE(file.overtaken(paused)) << "an older carried call moves nothing back";
}
