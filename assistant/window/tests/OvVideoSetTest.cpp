// The parameter form and its framed dialog: what a task shows, the limits
// applied when a field is left, what Ok hands back and Cancel keeps, and the
// batch dialog over the selected rows.
#include "window/OvAssistanter.h"
#include "window/OvDialogContentBase.h"
#include "window/OvFrameDialog.h"
#include "window/OvRecordView.h"
#include "window/OvVideoInfoDisplay.h"
#include "window/OvVideoSet.h"

#include "engine/OvTransDispatch.h"
#include "invoker/InvokerHelper.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace ParameterForm {

void leave(QLineEdit *edit, const QString &typed)
{
    edit->setText(typed);
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(edit, &event);
}

// Runs `act` on the next framed dialog shown, then presses its button.
void answerDialog(bool ok, const std::function<void(OvFrameDialog *)> &act = {})
{
    QTimer::singleShot(100, [ok, act] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = widget->findChild<OvFrameDialog *>();
            if (!dialog || !dialog->isVisible())
                continue;
            if (act)
                act(dialog);
            dialog->button(ok ? OvFrameDialog::Ok : OvFrameDialog::Cancel)->click();
            return; // the dialog shows inside its holding window and its owner alike
        }
    });
}

class OvVideoSetTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InvokerHelper::initOnLoad(); }
    QTemporaryDir folder;
};

TEST_F(OvVideoSetTest, NewRecordShowsTheDefaults)
{
    OvVideoSet form;
    auto task = QSharedPointer<TransSingle>::create();
    task->outputPath = folder.filePath(QStringLiteral("clip_1.mp4")); // a file after a run
    form.setTask(task);
    EXPECT_EQ(form.pathEdit()->text(), folder.path());
    EXPECT_EQ(form.encode()->currentText(), QStringLiteral("自适应"));
    EXPECT_EQ(form.quality()->currentText(), QStringLiteral("中"));
    EXPECT_EQ(form.bitRateEdit()->text(), QStringLiteral("2048"));
    EXPECT_TRUE(form.bitRateEdit()->isHidden());
    EXPECT_EQ(form.fpsEdit()->text(), QStringLiteral("30"));
    EXPECT_EQ(form.size()->count(), 27);
    EXPECT_EQ(form.size()->itemText(9), QStringLiteral("1920*1080"));
    EXPECT_EQ(form.audio()->currentText(), QStringLiteral("保留音频"));
    EXPECT_FALSE(form.task()->differs(*task));
}

TEST_F(OvVideoSetTest, LeavingAFieldAppliesItsLimits)
{
    OvVideoSet form;
    form.setTask(QSharedPointer<TransSingle>::create());
    struct Case
    {
        QLineEdit *edit;
        const char *typed;
        const char *after;
    } cases[] = {
        {form.bitRateEdit(), "5", "2048"},       {form.bitRateEdit(), "4000", "4000"},
        {form.bitRateEdit(), "", "2048"},        {form.fpsEdit(), "9", "30"},
        {form.fpsEdit(), "60", "60"},            {form.widthEdit(), "4000", "1920"},
        {form.heightEdit(), "3000", "3000"},     {form.heightEdit(), "99", "1080"},
        {form.widthEdit(), "1279", "1279"},
    };
    for (const Case &c : cases) {
        leave(c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.edit->text().toStdString(), c.after) << c.typed;
    }
}

TEST_F(OvVideoSetTest, OkHandsBackTheChoices)
{
    OvVideoSet form;
    form.setTask(QSharedPointer<TransSingle>::create());
    form.encode()->setCurrentIndex(3);
    form.bitRate()->setCurrentIndex(1);
    leave(form.bitRateEdit(), QStringLiteral("4000"));
    form.fps()->setCurrentIndex(1); // 24
    form.fps()->setCurrentIndex(4); // custom keeps the field's 30
    form.size()->setCurrentIndex(21); // 1280x720
    form.size()->setCurrentIndex(26); // custom keeps the fields
    leave(form.widthEdit(), QStringLiteral("1279"));
    form.audio()->setCurrentIndex(1);
    const auto chosen = form.task();
    EXPECT_EQ(chosen->codecMode, 3);
    EXPECT_FALSE(chosen->adaptiveBitRate);
    EXPECT_EQ(chosen->bitRateKbps, 4000);
    EXPECT_EQ(chosen->frameRateMode, 4);
    EXPECT_EQ(chosen->frameRate, 30);
    EXPECT_EQ(chosen->sizeMode, 26);
    EXPECT_EQ(chosen->targetSize, QSize(1280, 1080));
    EXPECT_EQ(form.widthEdit()->text(), QStringLiteral("1279"));
    EXPECT_FALSE(chosen->keepAudio);
}

TEST_F(OvVideoSetTest, DialogSizeFollowsTheBody)
{
    auto *body = new OvDialogContentBase;
    body->resize(585, 343);
    OvFrameDialog dialog(QStringLiteral("参数设置"), body, OvFrameDialog::Ok | OvFrameDialog::Cancel, nullptr);
    dialog.setMargin(20, 18, 20, 11);
    EXPECT_EQ(dialog.size(), QSize(585 + 44, 343 + 116));
    QAbstractButton *ok = dialog.defaultButton();
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok, dialog.button(OvFrameDialog::Ok));
    EXPECT_TRUE(ok->property("_major_").toBool());
    EXPECT_EQ(ok->size(), QSize(64, 22));
    answerDialog(false);
    EXPECT_EQ(dialog.exec(), OvFrameDialog::Cancel);
    QTimer::singleShot(100, &dialog, &OvFrameDialog::reject); // closed otherwise: Cancel
    EXPECT_EQ(dialog.exec(), OvFrameDialog::Cancel);
    answerDialog(true);
    EXPECT_EQ(dialog.exec(), OvFrameDialog::Ok);
}

TEST_F(OvVideoSetTest, LogViewIsItsOwnSize)
{
    OvFrameDialog dialog(QStringLiteral("日志面板"), new OvRecordView(QStringLiteral("ffmepg -y ...\r\n")),
                         OvFrameDialog::Ok, nullptr);
    EXPECT_EQ(dialog.size(), QSize(853, 631));
    EXPECT_EQ(dialog.addedButtons().size(), 1);
    EXPECT_TRUE(dialog.findChild<OvRecordView *>()->textEdit()->isReadOnly());
}

TEST_F(OvVideoSetTest, RowSettingsCancelKeepsAndAChangeQueuesAgain)
{
    OvAssistanter window;
    ASSERT_TRUE(window.addVideoFile(folder.filePath(QStringLiteral("a.mp4"))));
    OvVideoInfoDisplay *row = window.rows().first();
    row->onTransFinished(true);
    answerDialog(false, [](OvFrameDialog *dialog) { dialog->findChild<OvVideoSet *>()->encode()->setCurrentIndex(2); });
    row->showSettings();
    EXPECT_EQ(row->task()->codecMode, 0);
    EXPECT_TRUE(row->task()->finished);
    answerDialog(true, [](OvFrameDialog *dialog) { dialog->findChild<OvVideoSet *>()->encode()->setCurrentIndex(2); });
    row->showSettings();
    EXPECT_EQ(row->task()->codecMode, 2);
    EXPECT_FALSE(row->task()->finished);
    EXPECT_EQ(row->stateText(), QStringLiteral("排队中"));
}

TEST_F(OvVideoSetTest, BatchAndDefaultDialogs)
{
    OvAssistanter window;
    for (const char *name : {"a.mp4", "b.mp4", "c.mp4"})
        ASSERT_TRUE(window.addVideoFile(folder.filePath(QString::fromLatin1(name))));
    const auto rows = window.rows();
    window.pressRow(rows[0], Qt::NoModifier);
    window.pressRow(rows[1], Qt::ControlModifier);
    answerDialog(true, [](OvFrameDialog *dialog) { dialog->findChild<OvVideoSet *>()->audio()->setCurrentIndex(1); });
    window.button("btn_setFile")->click();
    EXPECT_FALSE(rows[0]->task()->keepAudio);
    EXPECT_FALSE(rows[1]->task()->keepAudio);
    EXPECT_TRUE(rows[2]->task()->keepAudio);
    EXPECT_TRUE(OvTransDispatch::instance()->defaultTask()->keepAudio);

    const auto saved = QSharedPointer<TransSingle>::create();
    saved->copyParams(*OvTransDispatch::instance()->defaultTask());
    answerDialog(true, [](OvFrameDialog *dialog) { dialog->findChild<OvVideoSet *>()->quality()->setCurrentIndex(2); });
    window.defaultSettings();
    EXPECT_EQ(OvTransDispatch::instance()->defaultTask()->quality, 2);
    EXPECT_EQ(rows[2]->task()->quality, 1); // existing rows keep theirs
    ASSERT_TRUE(window.addVideoFile(folder.filePath(QStringLiteral("d.mp4"))));
    EXPECT_EQ(window.rows().last()->task()->quality, 2);
    OvTransDispatch::instance()->defaultTask()->copyParams(*saved);
}

} // namespace ParameterForm
