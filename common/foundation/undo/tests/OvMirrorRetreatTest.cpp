#include "undo/OvMirrorRetreat.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// A tiny editor: a list of texts, saved and restored whole through the stack.
// Every change goes through `change`, which snapshots first as real editors do.
class TextListEditor
{
public:
    TextListEditor()
    {
        stack.setHandlers(
            [this](QDataStream &in) {
                ++restores;
                in >> rows;
                if (changeWhileRestoring)
                    change(QStringLiteral("made while restoring"));
            },
            [this](QDataStream &out) {
                ++saves;
                out << rows;
            });
    }

    void change(const QString &row)
    {
        stack.takeSnapshot();
        rows << row;
    }

    void changeTimes(int count)
    {
        for (int i = 1; i <= count; ++i)
            change(QString::number(i));
    }

    static QStringList rowsUpTo(int count)
    {
        QStringList expected;
        for (int i = 1; i <= count; ++i)
            expected << QString::number(i);
        return expected;
    }

    int undoAll()
    {
        int steps = 0;
        while (!stack.isAtOldest()) {
            stack.undo();
            ++steps;
        }
        return steps;
    }

    OvMirrorRetreat stack;
    QStringList rows;
    int saves = 0;
    int restores = 0;
    bool changeWhileRestoring = false;
};

} // namespace

TEST(OvMirrorRetreat, FreshStackHasNothingToUndoOrRedo)
{
    TextListEditor editor;
    editor.stack.setRecording(true);
    EXPECT_TRUE(editor.stack.isAtOldest());
    EXPECT_TRUE(editor.stack.isAtNewest());
    editor.stack.undo();
    editor.stack.redo();
    EXPECT_EQ(editor.restores, 0);
    EXPECT_EQ(editor.saves, 0);
    EXPECT_EQ(editor.stack.position(), 0);
}

TEST(OvMirrorRetreat, UndoesAndRedoesThreeChangesStepByStep)
{
    TextListEditor editor;
    editor.stack.setRecording(true);
    editor.changeTimes(3);
    EXPECT_EQ(editor.stack.position(), 3);
    EXPECT_FALSE(editor.stack.isAtOldest());
    EXPECT_TRUE(editor.stack.isAtNewest());

    for (int expected = 2; expected >= 0; --expected) {
        editor.stack.undo();
        EXPECT_EQ(editor.rows, TextListEditor::rowsUpTo(expected));
    }
    EXPECT_TRUE(editor.stack.isAtOldest());
    editor.stack.undo();
    EXPECT_EQ(editor.rows, QStringList());

    for (int expected = 1; expected <= 3; ++expected) {
        editor.stack.redo();
        EXPECT_EQ(editor.rows, TextListEditor::rowsUpTo(expected));
    }
    EXPECT_TRUE(editor.stack.isAtNewest());
    editor.stack.redo();
    EXPECT_EQ(editor.rows, TextListEditor::rowsUpTo(3));
    EXPECT_EQ(editor.stack.position(), 3);
}

struct DepthCase
{
    int changes;
    int undoSteps;
};

class OvMirrorRetreatDepth : public ::testing::TestWithParam<DepthCase>
{
};

TEST_P(OvMirrorRetreatDepth, KeepsAtMostTwentyUndoSteps)
{
    const DepthCase c = GetParam();
    TextListEditor editor;
    editor.stack.setRecording(true);
    editor.changeTimes(c.changes);
    EXPECT_EQ(editor.stack.position(), c.undoSteps);

    EXPECT_EQ(editor.undoAll(), c.undoSteps);
    // The oldest state kept is the one before the first change still covered.
    EXPECT_EQ(editor.rows, TextListEditor::rowsUpTo(c.changes - c.undoSteps));

    int redoSteps = 0;
    while (!editor.stack.isAtNewest()) {
        editor.stack.redo();
        ++redoSteps;
    }
    EXPECT_EQ(redoSteps, c.undoSteps);
    EXPECT_EQ(editor.rows, TextListEditor::rowsUpTo(c.changes));
}

INSTANTIATE_TEST_SUITE_P(Limits, OvMirrorRetreatDepth,
                         ::testing::Values(DepthCase{1, 1}, DepthCase{19, 19}, DepthCase{20, 20},
                                           DepthCase{21, 20}, DepthCase{25, 20},
                                           DepthCase{60, 20}),
                         [](const ::testing::TestParamInfo<DepthCase> &info) {
                             return "changes" + std::to_string(info.param.changes);
                         });

TEST(OvMirrorRetreat, NewChangeAfterUndoDropsRedo)
{
    TextListEditor editor;
    editor.stack.setRecording(true);
    editor.changeTimes(3);
    editor.stack.undo();
    editor.stack.undo();
    editor.change(QStringLiteral("new"));

    EXPECT_TRUE(editor.stack.isAtNewest());
    editor.stack.redo();
    EXPECT_EQ(editor.rows, QStringList({"1", "new"}));
    EXPECT_EQ(editor.stack.position(), 2);

    editor.stack.undo();
    EXPECT_EQ(editor.rows, QStringList({"1"}));
    editor.stack.undo();
    EXPECT_EQ(editor.rows, QStringList());
    EXPECT_TRUE(editor.stack.isAtOldest());
}

TEST(OvMirrorRetreat, RecordingOffStoresNothing)
{
    TextListEditor editor;
    editor.changeTimes(3);
    EXPECT_EQ(editor.saves, 0);
    EXPECT_EQ(editor.stack.position(), 0);
    EXPECT_TRUE(editor.stack.isAtOldest());
    EXPECT_TRUE(editor.stack.isAtNewest());

    // Switching on later records from that point only.
    editor.stack.setRecording(true);
    editor.change(QStringLiteral("4"));
    editor.stack.undo();
    EXPECT_EQ(editor.rows, TextListEditor::rowsUpTo(3));
    EXPECT_TRUE(editor.stack.isAtOldest());
}

TEST(OvMirrorRetreat, ChangeMadeByRestoreIsNotRecorded)
{
    TextListEditor editor;
    editor.stack.setRecording(true);
    editor.changeTimes(2);
    editor.changeWhileRestoring = true;

    editor.stack.undo();
    EXPECT_EQ(editor.stack.position(), 1);
    EXPECT_FALSE(editor.stack.isAtNewest()); // redo chain survived
    EXPECT_EQ(editor.rows, QStringList({"1", "made while restoring"}));

    editor.changeWhileRestoring = false;
    editor.stack.redo();
    EXPECT_EQ(editor.rows, TextListEditor::rowsUpTo(2));
    EXPECT_EQ(editor.stack.position(), 2);
}

TEST(OvMirrorRetreat, UndoKeepsUnsavedPresentForRedo)
{
    // The last change has no snapshot after it yet: undo must save the
    // present first, or redo could not return to it.
    TextListEditor editor;
    editor.stack.setRecording(true);
    editor.change(QStringLiteral("a"));
    const int savesBefore = editor.saves;
    editor.stack.undo();
    EXPECT_EQ(editor.saves, savesBefore + 1);
    editor.stack.redo();
    EXPECT_EQ(editor.rows, QStringList({"a"}));
}
