// The low-disk warning of the fingerprint cache reaches the user as the
// program's framed warning box.
#include "shell/OvLowDiskWarning.h"

#include "dialogs/OvTipDlg.h"
#include "md5cache/OvMD5CacheManager.h"
#include "support/OvDialogAutoAnswer.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

TEST(LowDiskWarning, ACacheOnAFullDiskShowsTheFramedWarningWithOkOnly)
{
    QTemporaryDir dir;
    OvMD5CacheManager::Environment env;
    env.appDataPath = dir.path();
    env.mediaCachePath = [] { return QString(); };
    env.now = [] { return QDateTime::currentDateTime(); };
    env.diskSpace = [](const QString &) {
        OvMD5CacheManager::DiskSpace space;
        space.valid = true;
        space.freeBytes = OvMD5CacheManager::lowDiskThreshold - 1;
        space.volume = QStringLiteral("/srv");
        return space;
    };
    OvLowDiskWarning::install();
    QString title;
    QStringList texts;
    QStringList buttons;
    OvDialogAutoAnswer answer;
    answer.run([&](QWidget *wrapper) {
        auto *box = wrapper->findChild<OvTipDlg *>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), OvTipDlg::Warning);
        title = box->windowTitle();
        texts << box->text();
        for (QAbstractButton *button : box->rowButtons()) {
            if (!button->isVisible())
                continue;
            buttons << button->text();
            EXPECT_EQ(OvFrameDialog::standardButton(button), OvFrameDialog::Ok);
        }
        OvDialogAutoAnswer::click(wrapper, buttons.value(0));
    });
    { OvMD5CacheManager cache(env); }
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.answered() == 1; }, 10000));
    EXPECT_EQ(title, QStringLiteral("警告"));
    EXPECT_EQ(texts, QStringList{QStringLiteral("[/srv]盘空间不足, 请及时清理，以防无法正常使用本软件。")});
    EXPECT_EQ(buttons.size(), 1) << qPrintable(buttons.join(QLatin1Char(',')));
    EXPECT_EQ(answer.timedOut(), 0);
    OvMD5CacheManager::setLowDiskWarningHandler({});
}
