// Pictures of the page, the prompt and the settings dialog at the two
// screen sizes of display stations, written to OV_CLICKPLAY_SHOTS when it
// is set (to be looked at); each shot must show its covers.
#include "ClickPlayTestSupport.h"

#include "features/clickplay/OvClickPlayItemWidget.h"
#include "features/clickplay/OvDemandSettingDlg.h"
#include "features/clickplay/OvMediaClickPlayPage.h"

#include "support/OvWaitUntil.h"

#include "widgets/OvToolButton.h"

#include <QDir>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace ClickPlayShotsTests {

void keep(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("OV_CLICKPLAY_SHOTS");
    if (!folder.isEmpty())
        widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

TEST(ClickPlayShots, PagePromptAndDialogAtBothSizes)
{
    ClickPlayTest::wipeStore();
    QTemporaryDir dir;
    OvDemandData data;
    data.stayTime = 3;
    data.layoutRow = 2;
    data.layoutCol = 3;
    data.mgrPwd = QStringLiteral("kiosk");
    const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::darkYellow, Qt::magenta, Qt::darkCyan};
    for (int i = 0; i < 6; ++i) {
        OvDemandFiles cell;
        cell.row = i / 3;
        cell.col = i % 3;
        cell.files.append({1, ClickPlayTest::savePicture(dir, QStringLiteral("c%1.png").arg(i), colours[i], {320, 180}),
                           QStringLiteral("/m/%1.mp4").arg(i)});
        data.layoutCellData.insert(cell.key(), cell);
    }
    data.bgImg = ClickPlayTest::savePicture(dir, QStringLiteral("bg.png"), QColor("#203040"), {64, 64});
    OvDemandStore::save(data);
    OvMpvPlayer::Options options;
    options.videoOutput = QStringLiteral("null");
    options.audioOutput = QStringLiteral("null");
    OvMediaClickPlayPage::usePlayer(options, [] { return new QWidget; });
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        OvMediaClickPlayPage page;
        page.resize(size);
        page.show();
        QTest::qWaitForWindowExposed(&page);
        OvClickPlayItemWidget *cell = page.cellAt(1, 2);
        ASSERT_TRUE(OvTest::turnEventsUntil([&] {
            const QImage shown = cell->pixmap(Qt::ReturnByValue).toImage();
            return !shown.isNull() && shown.pixelColor(shown.width() / 2, shown.height() / 2) == QColor(Qt::darkCyan);
        }, 10000));
        keep(&page, QStringLiteral("page-") + tag);
        QTest::mouseClick(page.managerButton(), Qt::LeftButton);
        ASSERT_NE(page.prompt(), nullptr);
        keep(&page, QStringLiteral("prompt-") + tag);

        OvDemandSettingDlg dialog;
        dialog.resize(size.width() * 813 / 1024, size.height() * 600 / 768);
        dialog.show();
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return dialog.tblLayout->rowCount() == 2; }, 5000));
        dialog.tblLayout->setCurrentCell(0, 1);
        OvTest::turnEventsFor(100);
        keep(&dialog, QStringLiteral("dialog-") + tag);
    }
    ClickPlayTest::wipeStore();
}

} // namespace ClickPlayShotsTests
