// The display station's settings dialog on this process's real player core
// and settings store: its two pages, the adapter rows, the cache folder and
// name rules of the program page, Ok refused for an empty name, and Alt+9
// turning "OutputTop" over with one system-setting command per press.
#include "ui/settings/OvDisplaySettingDlg.h"
#include "ui/settings/OvSettingsKeyTable.h"

#include "commands/OvUserCallerImpl.h"
#include "stage/OvVideoPlayerBinding.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvScopedSetting.h"
#include "support/OvTestPaths.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include "OvSettingsTestSupport.h"

#include <gtest/gtest.h>

using SettingsTest::child;

namespace {

struct DisplayDialogTest : ::testing::Test
{
    void SetUp() override
    {
        OvSettingsKeyTable::registerIn(store());
        OvUserCallerImpl::instance();
    }
    static OvConfiger *store() { return OvConfiger::instance(); }
    static void settle(int ms = 100) { QTest::qWait(ms); }
    OvScopedSetting name{QStringLiteral("EquipmentName"), QStringLiteral("display-1")};
    OvScopedSetting cache{QStringLiteral("CachePath"), QString()};
    OvScopedSetting top{QStringLiteral("OutputTop"), false};
};

} // namespace

TEST_F(DisplayDialogTest, TwoPagesAndTheAdaptersThePlayerReports)
{
    InvokerHelper::initOnLoad();
    OvVideoPlayerBinding binding(OvTest::playerCoreLibraryPath());
    OvVideoPlayerLoader::install(&binding);
    {
        OvDisplaySettingDlg dialog;
        QStringList rows;
        for (int i = 0; i < dialog.pageList()->count(); ++i)
            rows << dialog.pageList()->item(i)->text();
        EXPECT_EQ(rows, QString::fromUtf8("程序设置,音频设置").split(','));
        EXPECT_EQ(dialog.pageStack()->currentWidget()->objectName(), QStringLiteral("OvDisplayProgramSet"));
        dialog.setCurPage(OvDisplaySettingDlg::AudioPage);
        EXPECT_EQ(dialog.pageStack()->currentWidget()->objectName(), QStringLiteral("OvGlobalAudioSet"));
        auto *adapters = child<QComboBox>(&dialog, "cmbAdapter");
        ASSERT_GT(adapters->count(), 0);
        const QRegularExpression row(QStringLiteral("^.+\\(\\d+x\\d+@\\d+FPS\\)$"));
        for (int i = 0; i < adapters->count(); ++i)
            EXPECT_TRUE(row.match(adapters->itemText(i)).hasMatch()) << qPrintable(adapters->itemText(i));
        QVariantMap unchanged;
        dialog.getParam(&unchanged);
        EXPECT_FALSE(unchanged.contains(QStringLiteral("Adapter")))
            << "the adapter shown is the stored one: " << qPrintable(unchanged.keys().join(','));
    }
    OvVideoPlayerLoader::install(nullptr);
}

TEST_F(DisplayDialogTest, TheCacheFolderAndTheNameFollowTheirRules)
{
    QTemporaryDir root;
    const QString data = root.path() + QStringLiteral("/Data");
    store()->setConfigValue(QStringLiteral("CachePath"), data + QStringLiteral("/MediaCache"));
    {
        OvDisplaySettingDlg dialog;
        EXPECT_EQ(child<QLineEdit>(&dialog, "lineEditPath")->text(), data);
        QVariantMap unchanged;
        dialog.getParam(&unchanged);
        EXPECT_FALSE(unchanged.contains(QStringLiteral("CachePath")));
        EXPECT_FALSE(unchanged.contains(QStringLiteral("EquipmentName")));
    }
    OvDisplaySettingDlg dialog;
    QString chosen = root.path() + QStringLiteral("/Cache");
    chosen.replace(QLatin1Char('/'), QLatin1Char('\\'));
    child<QLineEdit>(&dialog, "lineEditPath")->setText(chosen);
    child<QLineEdit>(&dialog, "lineEdit_displayName")->setText(QStringLiteral("  hall  "));
    QVariantMap changes;
    dialog.getParam(&changes);
    EXPECT_EQ(changes.value(QStringLiteral("CachePath")).toString(), root.path() + QStringLiteral("/Cache/MediaCache"));
    EXPECT_TRUE(QDir(root.path() + QStringLiteral("/Cache/MediaCache")).exists());
    EXPECT_EQ(changes.value(QStringLiteral("EquipmentName")).toString(), QStringLiteral("hall"));
}

TEST_F(DisplayDialogTest, OkIsRefusedWhileTheNameIsBlank)
{
    QString warned;
    OvDialogAutoAnswer answers;
    answers.setTimeout(8000);
    answers.run([&](QWidget *dialog) {
        auto *body = dialog->findChild<OvDisplaySettingDlg *>();
        ASSERT_NE(body, nullptr);
        body->findChild<QLineEdit *>(QStringLiteral("lineEdit_displayName"))->setText(QStringLiteral("   "));
        answers.run([&](QWidget *tip) {
            for (QLabel *label : tip->findChildren<QLabel *>())
                warned += label->text();
            OvDialogAutoAnswer::sendKey(tip, Qt::Key_Escape);
        });
        EXPECT_TRUE(OvDialogAutoAnswer::click(dialog, QString::fromUtf8("确认")));
        EXPECT_TRUE(dialog->isVisible()) << "refused: the dialog stays";
        body->findChild<QLineEdit *>(QStringLiteral("lineEdit_displayName"))->setText(QStringLiteral("hall"));
        EXPECT_TRUE(OvDialogAutoAnswer::click(dialog, QString::fromUtf8("确认")));
    });
    EXPECT_TRUE(OvDisplaySettingDlg::showModal(nullptr));
    settle();
    EXPECT_TRUE(warned.contains(QString::fromUtf8("设备名称不能为空"))) << qPrintable(warned);
    EXPECT_EQ(store()->stringValue(QStringLiteral("EquipmentName")), QStringLiteral("hall"));
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(DisplayDialogTest, AltNineTwiceRestoresOutputTopWithOneCommandPerPress)
{
    OvBusRecorder bus({1102});
    QList<bool> seen;
    OvDialogAutoAnswer answers;
    answers.setTimeout(8000);
    answers.run([&](QWidget *dialog) {
        QTest::qWait(200);  // the key is bound a moment after the dialog shows
        for (int press = 0; press < 2; ++press) {
            QTest::keyClick(dialog, Qt::Key_9, Qt::AltModifier);
            QTest::qWait(50);
            seen << store()->getConfigBool(QStringLiteral("OutputTop"));
        }
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(OvDisplaySettingDlg::showModal(nullptr));
    settle();
    EXPECT_EQ(seen, (QList<bool>{true, false}));
    EXPECT_FALSE(store()->getConfigBool(QStringLiteral("OutputTop")));
    QList<QStringList> outputTop;
    for (const QStringList &keys : bus.keys)
        if (keys == QStringList{QStringLiteral("OutputTop")})
            outputTop << keys;
    EXPECT_EQ(outputTop.size(), 2);
}
