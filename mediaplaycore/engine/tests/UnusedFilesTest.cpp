// Files nothing shows advance on their own at every frame of the loop; a file
// a program's item or a first-list item shows advances with that item only,
// and goes back to advancing on its own once no program and no list shows it.
#include "FrameLoopTestSupport.h"

#include "engine/CProgramRender.h"
#include "engine/OvMediaRenderFactory.h"
#include "engine/OvPointRectMath.h"
#include "support/OvStandInFileRender.h"

#include <utility>
#include <vector>

namespace {
enum class ShownBy { Nothing, Program, WindowItem, Both };

struct ShownCase {
    const char* name;
    ShownBy shownBy;
};

const ShownCase kCases[] = {
    {"shown by nothing", ShownBy::Nothing},
    {"shown by a program's item", ShownBy::Program},
    {"shown by a first-list item", ShownBy::WindowItem},
    {"shown by both", ShownBy::Both},
    {"shown by nothing, after the others", ShownBy::Nothing},
};

class UnusedFilesFixture : public FrameLoopFixture {
protected:
    void SetUp() override
    {
        FrameLoopFixture::SetUp();
        OvMediaRenderFactory::instance().createFile = [this](const OvMediaRenderConfig&) {
            auto* file = new OvStandInFileRender();
            made.push_back(file);
            return static_cast<IOrvaneFile*>(file);
        };
    }
    void TearDown() override
    {
        OvMediaRenderFactory::instance().createFile = nullptr;
        FrameLoopFixture::TearDown();
    }
    IOrvaneRenderItem* item(IOrvaneRenderObject* source, IOrvaneRenderObject* destination)
    {
        IOrvaneRenderItem* made = nullptr;
        EXPECT_EQ(engine->CreateRenderItem(&made), S_OK);
        const PointRect rect = OvPointRectMath::Rectangle(0, 0, 10, 10);
        made->SetSource(source, &rect, destination, &rect);
        held.push_back(made);
        return made;
    }

    // Each file's own advances ("UpdateUnused") and its advances with an
    // item, from here on.
    void mark()
    {
        before.clear();
        for (OvStandInFileRender* file : made)
            before.push_back({file->count("UpdateUnused"), withItem(file)});
    }
    int unusedSince(size_t k) const { return made[k]->count("UpdateUnused") - before[k].first; }
    int withItemSince(size_t k) const { return withItem(made[k]) - before[k].second; }
    static int withItem(OvStandInFileRender* file) { return file->count("Update") - file->count("UpdateUnused"); }

    std::vector<OvStandInFileRender*> made;
    std::vector<std::pair<int, int>> before;
};
} // namespace

TEST_F(UnusedFilesFixture, OnlyFilesNothingShowsAdvanceOnTheirOwn)
{
    IOrvaneProgram* p = nullptr;
    ASSERT_EQ(engine->CreateProgram(&p), S_OK);
    held.push_back(p);
    auto* program = static_cast<CProgramRender*>(p);
    CRenderTarget* shownOn = window(64, 64);
    std::vector<IOrvaneRenderItem*> programItems, windowItems;
    for (const ShownCase& c : kCases) {
        IOrvaneFile* file = nullptr;
        ASSERT_EQ(engine->CreateFile(&file), S_OK) << c.name;
        held.push_back(file);
        if (c.shownBy == ShownBy::Program || c.shownBy == ShownBy::Both) {
            programItems.push_back(item(file, nullptr));
            program->AddRenderItem(programItems.back());
        }
        if (c.shownBy == ShownBy::WindowItem || c.shownBy == ShownBy::Both)
            windowItems.push_back(item(file, shownOn));
    }
    ASSERT_EQ(made.size(), std::size(kCases));
    frames(1);
    mark();
    constexpr int kFrames = 3;
    frames(kFrames);
    for (size_t k = 0; k < made.size(); ++k) {
        const ShownCase& c = kCases[k];
        const bool unused = c.shownBy == ShownBy::Nothing;
        const bool inWindow = c.shownBy == ShownBy::WindowItem || c.shownBy == ShownBy::Both;
        EXPECT_EQ(unusedSince(k), unused ? kFrames : 0) << c.name;
        if (inWindow) {
            EXPECT_GE(withItemSince(k), kFrames) << c.name << ": advanced with its item";
        }
    }

    // The engine lets go of every item; the program still shows its own.
    for (IOrvaneRenderItem* shown : programItems)
        engine->RemoveRenderItem(shown);
    for (IOrvaneRenderItem* shown : windowItems)
        engine->RemoveRenderItem(shown);
    frames(1);
    mark();
    frames(kFrames);
    for (size_t k = 0; k < made.size(); ++k) {
        const ShownCase& c = kCases[k];
        const bool inProgram = c.shownBy == ShownBy::Program || c.shownBy == ShownBy::Both;
        EXPECT_EQ(unusedSince(k), inProgram ? 0 : kFrames) << c.name << ", out of the engine's lists";
    }

    // Once the program's items are gone too, every file advances on its own.
    for (IOrvaneRenderItem* shown : programItems)
        program->DeleteRenderItem(shown);
    frames(1);
    mark();
    frames(kFrames);
    for (size_t k = 0; k < made.size(); ++k)
        EXPECT_EQ(unusedSince(k), kFrames) << kCases[k].name << ", its items gone";
}
