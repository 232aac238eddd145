// Paste in the pre-plan library: moves next to or into the target (never
// into the moved group's own subtree), copies with new ids, numbered names
// and no link to their source.
#include "LibraryTestItems.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramItem.h"

#include "invoker/InvokerHelper.h"

#include <gtest/gtest.h>

using namespace LibraryTest;

namespace {

struct PasteTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        useTemporarySettings();
        InvokerHelper::initOnLoad();
    }

    OvMediaLibraryManager manager;
    OvMediaGroup *library = nullptr;
    OvMediaGroup *cues = nullptr;
    OvMediaGroup *show = nullptr;

    void SetUp() override
    {
        manager.makeDefaultGroups(false);
        library = manager.groupOfType(8);
        cues = group("cues", library);
        show = group("show", library);
    }

    OvMediaGroup *group(const QString &name, OvMediaNode *parent)
    {
        return manager.createGroup(createGuid(), name, 8, parent, -1, false, true);
    }

    OvPrePlanMediaItem *prePlan(OvMediaGroup *into, const QString &name)
    {
        OvDataPack element;
        element.setName("PrePlan");
        element.setValue("name", name);
        element.setValue("guid", createGuid());
        element.appendChild(OvProgramItem::makeProgramPack(createGuid(), name, {createGuid()}));
        return dynamic_cast<OvPrePlanMediaItem *>(manager.addPrePlanItem(into, element));
    }

    static QStringList names(const OvMediaNode *parent)
    {
        QStringList found;
        for (OvMediaNode *child : parent->children()) {
            if (auto *item = dynamic_cast<OvMediaItemBase *>(child))
                found.append(item->name());
            else
                found.append('[' + static_cast<OvMediaGroup *>(child)->name() + ']');
        }
        return found;
    }
};

} // namespace

TEST_F(PasteTest, CopiedPrePlansTakeTheFirstFreeNumberAndNewIds)
{
    OvPrePlanMediaItem *intro = prePlan(cues, "intro");
    prePlan(show, "intro副本-1");  // the first name is taken elsewhere
    manager.pasteNodes(1, {intro->safeId()}, cues->safeId());
    manager.pasteNodes(1, {intro->safeId()}, cues->safeId());
    EXPECT_EQ(names(cues), (QStringList{"intro", "intro副本-2", "intro副本-3"}));
    auto *copy = dynamic_cast<OvPrePlanMediaItem *>(cues->childAt(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->guid(), intro->guid());
    EXPECT_EQ(copy->cloneSource(), nullptr);
    const OvDataPack program = copy->programPack().firstChild();
    EXPECT_NE(program.value("guid"), intro->programPack().firstChild().value("guid"));
    EXPECT_EQ(program.value("from").toString(), copy->guid());
    EXPECT_EQ(program.value("name").toString(), copy->name());

    // Copied onto an item: right behind it, in reverse order of the list.
    OvPrePlanMediaItem *outro = prePlan(show, "outro");
    manager.pasteNodes(1, {intro->safeId(), outro->safeId()}, show->childAt(0)->safeId());
    EXPECT_EQ(names(show), (QStringList{"intro副本-1", "outro副本-1", "intro副本-4", "outro"}));
}

TEST_F(PasteTest, ACopiedGroupIsTheTargetsLastSiblingWithCopiesOfEverything)
{
    prePlan(cues, "a");
    OvMediaGroup *inner = group("inner", cues);
    OvPrePlanMediaItem *b = prePlan(inner, "b");
    manager.pasteNodes(1, {cues->safeId()}, show->safeId());
    EXPECT_EQ(names(library), (QStringList{"[cues]", "[show]", "[cues副本]"}));
    auto *copy = library->childGroupAt(2);
    EXPECT_EQ(names(copy), (QStringList{"a", "[inner副本]"}));
    EXPECT_EQ(names(copy->childGroupAt(1)), QStringList{"b"});
    EXPECT_NE(copy->childGroupAt(1)->childAt(0), b);
    EXPECT_EQ(copy->acceptedTypes(), show->acceptedTypes());
}

TEST_F(PasteTest, MovesLandNextToOrInsideTheTarget)
{
    OvPrePlanMediaItem *one = prePlan(cues, "1");
    prePlan(cues, "2");
    OvPrePlanMediaItem *three = prePlan(cues, "3");
    // Behind a later pre-plan of its own group.
    manager.pasteNodes(0, {one->safeId()}, three->safeId());
    EXPECT_EQ(names(cues), (QStringList{"2", "3", "1"}));
    // Appended to a group, in list order.
    manager.pasteNodes(0, {three->safeId(), one->safeId()}, show->safeId());
    EXPECT_EQ(names(show), (QStringList{"3", "1"}));
    // Groups moved onto a group follow it, in reverse list order.
    OvMediaGroup *x = group("x", library);
    OvMediaGroup *y = group("y", library);
    manager.pasteNodes(0, {x->safeId(), y->safeId()}, cues->safeId());
    EXPECT_EQ(names(library), (QStringList{"[cues]", "[y]", "[x]", "[show]"}));
}

TEST_F(PasteTest, MovesIntoTheSourceItselfOrItsSubtreeAndUnknownModesChangeNothing)
{
    OvMediaGroup *inner = group("inner", cues);
    OvMediaGroup *deepest = group("deepest", inner);
    OvPrePlanMediaItem *cue = prePlan(deepest, "cue");
    const QStringList before = names(library);
    manager.pasteNodes(0, {cues->safeId()}, cues->safeId());
    manager.pasteNodes(0, {cues->safeId()}, deepest->safeId());   // would become its own descendant
    manager.pasteNodes(0, {inner->safeId()}, cue->safeId());       // into the subtree through an item
    manager.pasteNodes(2, {cues->safeId()}, show->safeId());
    manager.pasteNodes(1, {createGuid()}, show->safeId());
    EXPECT_EQ(names(library), before);
    EXPECT_EQ(deepest->parent(), inner);
    EXPECT_EQ(inner->parent(), cues);
    EXPECT_EQ(names(show), QStringList());
}
