// The properties and settings a display widget opens, by media kind: the
// dialog's title, its buttons, the body it is given and the command that
// applies the result. The kinds' dialog bodies come from other parts of the
// program by class name; here small bodies stand in for them, registered
// under those names, and the real frame and commands run.
#include "MediaLibraryWidgetsTestSupport.h"

#include "ui/medialibrary/OvMediaDisplayWidget.h"

#include "media/E_MediaType.h"
#include "media/st_BoxBodyMediaStru.h"
#include "shell/OvShellExtensions.h"

#include "dialogs/OvDialogContentBase.h"
#include "smalldialogs/OvMediaErrorDialog.h"
#include "support/OvDialogAutoAnswer.h"

#include <QLabel>

using namespace MediaLibraryWidgetsTest;

namespace {

// A video settings body that turns de-interlacing to mode 1 and HDR on.
class VideoSettingsBody : public OvDialogContentBase
{
public:
    void setParam(void *param) override { given = param; }
    void getParam(void *result) override
    {
        auto *record = static_cast<st_MediaInfoStru *>(result);
        record->interLacedMode = 1;
        record->bHdrToSdr = true;
    }
    static inline void *given = nullptr;
};

// A cabinet pattern body that makes each read give a new width.
class BoxBodySetterBody : public OvDialogContentBase
{
public:
    void getParam(void *result) override { static_cast<st_BoxBodyMediaStru *>(result)->boxWidth = ++reads * 100; }
    static inline int reads = 0;
};

struct DialogsTest : LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        view.show(media);
    }
    void TearDown() override
    {
        for (const char *name : {"OvVideoSetWidget", "OvBoxBodySetter"})
            OvShellExtensions::shared().unregisterContent(QLatin1String(name));
        LibraryTest::TearDown();
    }
    TestRow &rowFor(OvMediaItemBase *item)
    {
        row.setNode(item);
        view.select({&row});
        return row;
    }
    TestView view;
    TestRow row{&view};
    OvDialogAutoAnswer answers;
};

} // namespace

TEST_F(DialogsTest, VideoSettingsApplyThroughTheMediaSettingCommand)
{
    OvShellExtensions::shared().registerContent(QStringLiteral("OvVideoSetWidget"),
                                                [](QWidget *) { return new VideoSettingsBody; });
    OvMediaItemBase *clip = manager.addMediaFile(media, QStringLiteral("clip"), MT_Video, file("clip.mp4"), 16);
    settle();
    clip->setInitState(IS_Ready);
    RecordedCommand setting(264);
    QString title;
    answers.run([&title](QWidget *dialog) {
        title = dialogTitle(dialog);
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    rowFor(clip).menuExec(1386);
    EXPECT_EQ(title, QStringLiteral("设置"));
    EXPECT_EQ(VideoSettingsBody::given, static_cast<void *>(clip));
    ASSERT_EQ(setting.packs.size(), 1);
    EXPECT_EQ(setting.packs.at(0).value("_key0").toString(), clip->safeId());
    EXPECT_EQ(setting.packs.at(0).value("_key1").toInt(), 1);
    EXPECT_TRUE(setting.packs.at(0).value("_key2").toBool());
    EXPECT_EQ(setting.runs, 1);
}

TEST_F(DialogsTest, CancelAppliesNothing)
{
    OvShellExtensions::shared().registerContent(QStringLiteral("OvVideoSetWidget"),
                                                [](QWidget *) { return new VideoSettingsBody; });
    OvMediaItemBase *clip = manager.addMediaFile(media, QStringLiteral("clip"), MT_Video, file("clip.mp4"), 16);
    settle();
    clip->setInitState(IS_Ready);
    RecordedCommand setting(264);
    answers.clickButton(QStringLiteral("取消"));
    rowFor(clip).openSettings();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_TRUE(setting.packs.isEmpty());
}

TEST_F(DialogsTest, AFailedItemShowsItsErrorPageInstead)
{
    OvMediaItemBase *clip = manager.addMediaFile(media, QStringLiteral("broken"), MT_Video, file("broken.mp4"), 16);
    settle();
    clip->setInitState(IS_Failed);
    QString title;
    QString shownPath;
    answers.run([&](QWidget *dialog) {
        title = dialogTitle(dialog);
        if (auto *page = dialog->findChild<OvMediaErrorDialog *>())
            shownPath = page->pathLabel()->text();
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    rowFor(clip).openSettings();
    EXPECT_EQ(title, QStringLiteral("属性"));
    EXPECT_TRUE(shownPath.contains(QStringLiteral("broken.mp4"))) << shownPath.toStdString();
}

TEST_F(DialogsTest, ABodyThisBuildLacksIsNamedNotSilent)
{
    OvMediaItemBase *clock = manager.addNumClock(media, QStringLiteral("clock"));
    RecordedCommand setting(231);
    QString text;
    answers.run([&text](QWidget *dialog) {
        for (QLabel *label : dialog->findChildren<QLabel *>())
            text += label->text();
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    rowFor(clock).menuExec(1407);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_TRUE(setting.packs.isEmpty());
}

TEST_F(DialogsTest, TheCabinetPatternAppliesOnApplyAndStaysThenAppliesOnOk)
{
    OvShellExtensions::shared().registerContent(QStringLiteral("OvBoxBodySetter"),
                                                [](QWidget *) { return new BoxBodySetterBody; });
    OvMediaItemBase *pattern = manager.addBoxBody(media, QStringLiteral("pattern"));
    ASSERT_TRUE(pattern);
    RecordedCommand setting(237);
    bool openAfterApply = false;
    answers.run([&](QWidget *dialog) {
        OvDialogAutoAnswer::click(dialog, QStringLiteral("应用"));
        QCoreApplication::processEvents();
        openAfterApply = dialog->isVisible();
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    rowFor(pattern).openSettings();
    EXPECT_TRUE(openAfterApply);
    ASSERT_EQ(setting.packs.size(), 2);
    EXPECT_EQ(setting.runs, 2);
    EXPECT_EQ(setting.packs.at(0).value("_key0").toString(), pattern->safeId());
}
