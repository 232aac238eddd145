// The small settings dialogs: the brightness and contrast panel (a sweep
// sends at most one command per frame and its last value on release; the
// restore button and the spin box), the cache clearing of the general page
// on a temporary tree, and the video settings body the media item's entry
// asks for by name.
#include "ui/settings/OvGlobalDisplayParamWidget.h"
#include "ui/settings/OvGlobalSetGeneralSetPage.h"
#include "ui/settings/OvVideoSetWidget.h"

#include "commands/OvUserCallerImpl.h"
#include "shell/OvShellExtensions.h"

#include "md5cache/OvMD5CacheManager.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvScopedSetting.h"
#include "widgets/OvToolButton.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString brightnessKey = QStringLiteral("RT_OutputBrightness");

// How often the facade's command stored a new brightness.
struct BrightnessPosts
{
    BrightnessPosts()
    {
        QObject::connect(OvConfiger::instance(), &OvConfiger::configChanged, &context, [this](const QStringList &keys) {
            if (keys.contains(brightnessKey))
                ++count;
        });
    }
    bool settleAt(int value)
    {
        return QTest::qWaitFor([value] { return OvConfiger::instance()->getConfigInt(brightnessKey) == value; }, 3000);
    }
    QObject context;
    int count = 0;
};

void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

TEST(OvGlobalDisplayParamWidgetTest, ASweepSendsAtMostOneCommandPerFrameAndTheLastOnRelease)
{
    OvUserCallerImpl::instance();
    OvConfiger::instance()->setConfigValue(brightnessKey, 10);
    OvGlobalDisplayParamWidget panel;
    QSlider *slider = panel.brightnessSlider();
    EXPECT_EQ(slider->value(), 10);
    BrightnessPosts posts;
    QElapsedTimer swept;
    swept.start();
    slider->setSliderDown(true);
    for (int value = 11; value <= 90; ++value)
        slider->setValue(value);
    const qint64 sweepMs = swept.elapsed();
    slider->setSliderDown(false);
    ASSERT_TRUE(posts.settleAt(90));
    QTest::qWait(2 * OvGlobalDisplayParamWidget::frameMs);
    EXPECT_GE(posts.count, 2);
    EXPECT_LE(posts.count, 2 + int(sweepMs / OvGlobalDisplayParamWidget::frameMs)) << "80 steps in " << sweepMs << " ms";
    EXPECT_EQ(panel.findChild<QSpinBox *>(QStringLiteral("spin_brightness"))->value(), 90);
}

TEST(OvGlobalDisplayParamWidgetTest, SpinBoxAndRestoreMoveTheSlider)
{
    OvUserCallerImpl::instance();
    OvConfiger::instance()->setConfigValue(brightnessKey, 50);
    OvGlobalDisplayParamWidget panel;
    auto *restore = panel.findChild<OvUILIB::OvToolButton *>(QStringLiteral("restore_brightness"));
    ASSERT_NE(restore, nullptr);
    BrightnessPosts posts;
    restore->click();
    QTest::qWait(100);
    EXPECT_EQ(posts.count, 0) << "already unchanged: nothing to send";

    panel.findChild<QSpinBox *>(QStringLiteral("spin_brightness"))->setValue(70);
    EXPECT_EQ(panel.brightnessSlider()->value(), 70);
    ASSERT_TRUE(posts.settleAt(70));
    EXPECT_EQ(posts.count, 1);
    QTest::qWait(2 * OvGlobalDisplayParamWidget::frameMs);
    restore->click();
    ASSERT_TRUE(posts.settleAt(50));
    EXPECT_EQ(panel.brightnessSlider()->value(), 50);
}

TEST(CacheClearUITest, ClearingTheMediaCacheKeepsItsIndexFile)
{
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/show/MediaCache");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
    touch(folder + QStringLiteral("/a.mp4"));
    touch(folder + QStringLiteral("/sub/b.png"));
    touch(folder + QStringLiteral("/cache.dat"));
    const QString outside = root.path() + QStringLiteral("/show/keep.txt");
    touch(outside);
    OvGlobalSetGeneralSetPage page;
    page.loadParam({{"CachePath", folder}}, 2, true, QString());
    OvDialogAutoAnswer answers;
    QString title;
    answers.run([&title](QWidget *dialog) {
        title = dialog->findChild<QWidget *>(QStringLiteral("CacheClearUI"))->windowTitle();
        dialog->findChild<OvUILIB::OvToolButton *>(QStringLiteral("cbClearMedia"))->setChecked(true);
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    page.findChild<QPushButton *>(QStringLiteral("btnClear"))->click();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(title, QStringLiteral("清理缓存"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/a.mp4")));
    EXPECT_FALSE(QDir(folder + QStringLiteral("/sub")).exists());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/cache.dat")));
    EXPECT_TRUE(QFile::exists(outside));

    // Cancel clears nothing.
    touch(folder + QStringLiteral("/c.mp4"));
    answers.clickButton(QStringLiteral("取消"));
    page.findChild<QPushButton *>(QStringLiteral("btnClear"))->click();
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/c.mp4")));
}

TEST(CacheClearUITest, AFolderThatIsNoCacheIsRefusedInTheWindow)
{
    QTemporaryDir root;
    touch(root.path() + QStringLiteral("/precious.txt"));
    // An empty path line clears the stored folder, and a stored folder that
    // is no media cache (as an older version could keep) is refused.
    OvScopedSetting stored(QStringLiteral("CachePath"), root.path());
    OvGlobalSetGeneralSetPage page;
    page.loadParam({}, 2, true, QString());
    OvDialogAutoAnswer answers;
    answers.run([](QWidget *dialog) {
        dialog->findChild<OvUILIB::OvToolButton *>(QStringLiteral("cbClearMedia"))->setChecked(true);
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    answers.run([](QWidget *dialog) { OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape); });
    page.findChild<QPushButton *>(QStringLiteral("btnClear"))->click();
    EXPECT_EQ(answers.answered(), 2) << "the refusal is shown";
    EXPECT_TRUE(QFile::exists(root.path() + QStringLiteral("/precious.txt")));
}

TEST(OvVideoSetWidgetTest, TheMediaItemsEntryFindsTheBodyByName)
{
    ASSERT_TRUE(OvShellExtensions::shared().hasContent(QStringLiteral("OvVideoSetWidget")));
    QWidget parent;
    QWidget *body = OvShellExtensions::shared().createContent(QStringLiteral("OvVideoSetWidget"), &parent);
    EXPECT_NE(qobject_cast<OvVideoSetWidget *>(body), nullptr);
    EXPECT_TRUE(OvShellExtensions::shared().hasContent(QStringLiteral("OvGlobalDisplayParamWidget")));
}
