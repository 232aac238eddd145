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

#include <QDialog>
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
    static constexpr const char *replaced[] = {"OvVideoSetWidget", "OvBoxBodySetter"};
    void SetUp() override
    {
        LibraryTest::SetUp();
        view.show(media);
        for (const char *name : replaced)
            products.append(OvShellExtensions::shared().contentFactory(QLatin1String(name)));
    }
    // The product's own bodies come back for the suites that follow.
    void TearDown() override
    {
        for (int i = 0; i < products.size(); ++i) {
            OvShellExtensions::shared().unregisterContent(QLatin1String(replaced[i]));
            if (products.at(i))
                OvShellExtensions::shared().registerContent(QLatin1String(replaced[i]), products.at(i));
        }
        LibraryTest::TearDown();
    }
    QList<OvShellExtensions::ContentFactory> products;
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

// The capture item's page opens on the item's device and formats: OK
// refreshes the item with the page's texts. An item whose device is gone
// cannot be confirmed (a box says so) and Cancel leaves it as it was.
TEST_F(DialogsTest, ACaptureItemIsEditedOnItsDeviceAndOneWhoseDeviceIsGoneIsKept)
{
    ListedDevices devices({{QStringLiteral("cam"), QStringLiteral("/dev/video1")}});
    const QStringList settings{QStringLiteral("Stage cam"), QStringLiteral("Normal***/dev/video1***cam"),
                               QStringLiteral("NULL"), QStringLiteral("video_size=&pixel_format=&framerate="),
                               QStringLiteral("默认,默认,默认,默认")};
    OvMediaItemBase *kept = manager.addCaptureDevice(media, settings.at(0), settings);
    QStringList gone = settings;
    gone[0] = QStringLiteral("Old cam");
    gone[1] = QStringLiteral("Normal***/dev/video9***old");
    OvMediaItemBase *lost = manager.addCaptureDevice(media, gone.at(0), gone);
    ASSERT_TRUE(kept && lost);
    RecordedCommand refresh(263);
    answers.clickButton(QStringLiteral("确认"));
    rowFor(kept).openSettings();
    ASSERT_EQ(refresh.packs.size(), 1);
    EXPECT_EQ(refresh.packs.at(0).value("_key0").toString(), kept->safeId());
    EXPECT_EQ(refresh.packs.at(0).value("_key1").toStringList(), settings);

    bool stayedOpen = false;
    QStringList shown;
    answers.run([&stayedOpen](QWidget *frame) {
        OvDialogAutoAnswer::click(frame, QStringLiteral("确认")); // the box runs inside
        stayedOpen = frame->isVisible();
        OvDialogAutoAnswer::click(frame, QStringLiteral("取消"));
    });
    answers.run([&shown](QWidget *box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            shown.append(label->text());
        OvDialogAutoAnswer::click(box, QStringLiteral("确认"));
    });
    rowFor(lost).openSettings();
    EXPECT_EQ(answers.answered(), 3);
    EXPECT_TRUE(stayedOpen) << "a refused OK keeps the page";
    EXPECT_TRUE(shown.contains(QStringLiteral("该采集设备未连接，无法修改！"))) << shown.join('|').toStdString();
    EXPECT_EQ(refresh.packs.size(), 1) << "nothing is built from a device that is not there";
    EXPECT_EQ(lost->name(), QStringLiteral("Old cam"));
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(DialogsTest, AFileItemsPropertiesShowItsFactsInThePropertiesPage)
{
    OvMediaItemBase *clip = manager.addMediaFile(media, QStringLiteral("clip"), MT_Video, file("clip.mp4"), 16);
    settle();
    clip->setInitState(IS_Ready);
    clip->record()->videoCodec = QStringLiteral("H.264");
    QString title, name, coding;
    answers.run([&](QWidget *dialog) {
        title = dialogTitle(dialog);
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("label_name")))
            name = label->text();
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("label_codecfmt")))
            coding = label->text();
        qobject_cast<QDialog *>(dialog)->reject();
    });
    rowFor(clip).showProperties();
    EXPECT_EQ(title, QStringLiteral("属性"));
    EXPECT_EQ(name, clip->name());
    EXPECT_EQ(coding, QStringLiteral("H.264"));
    EXPECT_EQ(answers.timedOut(), 0);
}
