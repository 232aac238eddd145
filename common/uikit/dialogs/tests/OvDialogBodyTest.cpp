#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFrameDialog.h"

#include "support/OvDialogAutoAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <gtest/gtest.h>

namespace {

using FD = OvFrameDialog;

// A body that records its handlers and can refuse OK.
class RecordingBody : public OvDialogContentBase
{
public:
    QStringList calls;
    bool acceptOk = true;
    QSize fixed;

    void getFixedSize(int &w, int &h) override
    {
        if (fixed.isValid()) {
            w = fixed.width();
            h = fixed.height();
        }
    }
    void setParam(void *param) override { calls << "setParam:" + *static_cast<QString *>(param); }
    void getParam(void *result) override { *static_cast<QString *>(result) = QStringLiteral("结果"); }
    bool onOk() override
    {
        calls << "onOk";
        return acceptOk;
    }
    void onCancel() override { calls << "onCancel"; }
    void onApply() override { calls << "onApply"; }
    void onClose() override { calls << "onClose"; }

    void finish(int result) { done(result); }
    void mask(FD::StandardButtons m) { updateButtonMask(m); }
    OvFrameDialog *frame() const { return frameDialog(); }
};

TEST(DialogBody, RefusedOkKeepsTheDialogOpen)
{
    auto *body = new RecordingBody;
    body->acceptOk = false;
    OvFrameDialog frame(QStringLiteral("名称"), body, FD::Ok | FD::Cancel);
    OvDialogAutoAnswer answer;
    bool openAfterOk = false;
    answer.run([&](QWidget *dialog) {
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
        QApplication::processEvents();
        openAfterOk = dialog->isVisible();
        body->acceptOk = true;
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    EXPECT_EQ(frame.exec(), FD::Ok);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(body->calls, QStringList({"onOk", "onOk"}));
}

TEST(DialogBody, CloseRunsOnCancelAndEscapeRunsNothing)
{
    auto *body = new RecordingBody;
    OvFrameDialog frame(QStringLiteral("名称"), body, FD::Ok | FD::Cancel);
    OvDialogAutoAnswer answer;
    answer.clickButton(QStringLiteral("close"));
    EXPECT_EQ(frame.exec(), FD::Cancel);
    EXPECT_EQ(body->calls, QStringList({"onCancel"}));

    body->calls.clear();
    answer.pressKey(Qt::Key_Escape);
    EXPECT_EQ(frame.exec(), FD::Cancel);
    EXPECT_TRUE(body->calls.isEmpty());
}

TEST(DialogBody, CloseOnALoneOkAsksOnOk)
{
    auto *body = new RecordingBody;
    body->acceptOk = false;
    OvFrameDialog frame(QStringLiteral("提示"), body, FD::Ok);
    OvDialogAutoAnswer answer;
    bool open = false;
    answer.run([&](QWidget *dialog) {
        OvDialogAutoAnswer::click(dialog, QStringLiteral("close"));
        QApplication::processEvents();
        open = dialog->isVisible();
        body->acceptOk = true;
        OvDialogAutoAnswer::click(dialog, QStringLiteral("close"));
    });
    EXPECT_EQ(frame.exec(), FD::Ok);
    EXPECT_TRUE(open);
    EXPECT_EQ(body->calls, QStringList({"onOk", "onOk"}));
}

TEST(DialogBody, ApplyStaysOpenAndOkStillWorks)
{
    auto *body = new RecordingBody;
    OvFrameDialog frame(QStringLiteral("设置"), body, FD::Ok | FD::Cancel | FD::Apply);
    OvDialogAutoAnswer answer;
    bool open = false;
    answer.run([&](QWidget *dialog) {
        OvDialogAutoAnswer::click(dialog, QStringLiteral("应用"));
        QApplication::processEvents();
        open = dialog->isVisible();
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    EXPECT_EQ(frame.exec(), FD::Ok);
    EXPECT_TRUE(open);
    EXPECT_EQ(body->calls, QStringList({"onApply", "onOk"}));
}

TEST(DialogBody, DoneFromTheBodyEndsTheRunWithoutOnOk)
{
    auto *body = new RecordingBody;
    OvFrameDialog frame(QStringLiteral("设置"), body, FD::Ok | FD::Cancel);
    EXPECT_EQ(body->frame(), &frame);
    OvDialogAutoAnswer answer;
    answer.run([&](QWidget *) { body->finish(FD::Ok); });
    EXPECT_EQ(frame.exec(), FD::Ok);
    EXPECT_TRUE(body->calls.isEmpty());
}

TEST(DialogBody, BodyChangesTheVisibleButtons)
{
    auto *body = new RecordingBody;
    OvFrameDialog frame(QStringLiteral("设置"), body, FD::Ok | FD::Cancel);
    body->mask(FD::Cancel);
    EXPECT_TRUE(frame.button(FD::Ok)->isHidden());
    OvDialogAutoAnswer answer;
    answer.clickButton(QStringLiteral("close"));
    EXPECT_EQ(frame.exec(), FD::Cancel);

    RecordingBody loose; // not in a frame: nothing happens
    loose.finish(FD::Ok);
    loose.mask(FD::Ok);
    EXPECT_EQ(loose.frame(), nullptr);
}

TEST(DialogBody, FixedSizeSetsTheFrameSize)
{
    auto *body = new RecordingBody;
    body->fixed = QSize(600, 400);
    OvFrameDialog frame(QStringLiteral("大小"), body, FD::Ok | FD::Cancel);
    EXPECT_EQ(body->size(), QSize(600, 400));
    EXPECT_EQ(frame.rowButtons().size(), 2);
    EXPECT_EQ(frame.highlightedButton(), frame.button(FD::Ok));
    OvDialogAutoAnswer answer;
    QSize frameSize;
    answer.run([&](QWidget *dialog) {
        frameSize = dialog->findChild<OvFrameDialog *>()->size();
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    frame.exec();
    EXPECT_EQ(frameSize, QSize(2 + 20 + 600 + 20 + 2, 2 + 28 + 26 + 400 + 26 + 55 + 2));
}

TEST(DialogBody, NoButtonsHidesTheRow)
{
    auto *body = new RecordingBody;
    body->fixed = QSize(300, 200);
    OvFrameDialog frame(QStringLiteral("关于"), body, FD::NoButton);
    auto *row = frame.findChild<QFrame *>(QStringLiteral("buttonGroup"));
    EXPECT_TRUE(row->isHidden());
    EXPECT_EQ(row->height(), 0);
    OvDialogAutoAnswer answer;
    QSize frameSize;
    answer.run([&](QWidget *dialog) {
        frameSize = dialog->findChild<OvFrameDialog *>()->size();
        OvDialogAutoAnswer::click(dialog, QStringLiteral("close"));
    });
    EXPECT_EQ(frame.exec(), 0);
    EXPECT_EQ(frameSize, QSize(344, 2 + 28 + 26 + 200 + 26 + 2));
}

TEST(DialogBody, ParametersAndResultsPassThrough)
{
    auto *body = new RecordingBody;
    OvFrameDialog frame(QStringLiteral("参数"), body, FD::Ok);
    QString param = QStringLiteral("输入");
    frame.initDialog(&param);
    QString result;
    frame.getResult(&result);
    EXPECT_EQ(body->calls, QStringList({"setParam:输入"}));
    EXPECT_EQ(result, QStringLiteral("结果"));

    // A plain widget body ignores both.
    RECT margins{0, 0, 0, 0};
    OvFrameDialog plain(QStringLiteral("x"), new QWidget, nullptr, FD::Ok, FD::Ok, FD::ResizeFlags(), false,
                        margins);
    plain.initDialog(&param);
    plain.getResult(&result);
}

TEST(DialogBody, ResizableBodySetsEveryEdge)
{
    OvFrameDialog fixed(QStringLiteral("a"), new RecordingBody, FD::Ok, nullptr, false);
    OvFrameDialog resizable(QStringLiteral("b"), new RecordingBody, FD::Ok, nullptr, true);
    OvFrameDialog bare;
    EXPECT_EQ(int(fixed.resizeEdges()), 0);
    EXPECT_EQ(int(resizable.resizeEdges()), 15);
    EXPECT_EQ(int(bare.resizeEdges()), 10);
}

} // namespace
