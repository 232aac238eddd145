// The status panel as the window shows it, painted: the panel's own style
// sheet applied, rows of a healthy, a broken and a mismatched machine. The
// status word of each is drawn in its level's colour (the sheet must not
// paint over it), and the picture is kept (OV_KEEP_SHOTS names the folder,
// else the temporary one).
#include "remote/panels/OvNetwrokStatusPanel.h"
#include "remote/panels/OvStatusWords.h"
#include "OvRemotePanelFakes.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace StatusPanelLookTests {

using Item = OvStatusItemData;

// Pixels of the picture inside `area` close to `colour`.
int pixelsNear(const QImage &picture, const QRect &area, const QColor &colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) < 40 && qAbs(pixel.green() - colour.green()) < 40
                && qAbs(pixel.blue() - colour.blue()) < 40)
                ++count;
        }
    return count;
}

TEST(OvStatusPanelLook, EachStatusWordIsDrawnInItsLevelsColour)
{
    OvRemotePanelTest::Stations net;
    net.makeLocal();
    const auto healthy = net.addRecord(QStringLiteral("10.0.0.2"), Item::SourceRelation, 2);
    healthy->cpuUsage = 7;
    healthy->memUsage = 41;
    const auto broken = net.addRecord(QStringLiteral("10.0.0.8"), Item::SourceRelation, 8, 0);
    const auto older = net.addRecord(QStringLiteral("10.0.0.9"), Item::SourceRelation, 8,
                                     Item::allStatusFlags & ~Item::VersionMatch);
    OvNetwrokStatusPanel panel;
    panel.timer()->stop();
    panel.resize(1152, 639);
    panel.show();
    // Rows come on the first tick, their words on the next.
    panel.refresh();
    panel.refresh();
    QApplication::processEvents();
    const QImage picture = panel.grab().toImage();
    const QString keep = qEnvironmentVariable("OV_KEEP_SHOTS");
    const QString path = QDir(keep.isEmpty() ? QDir::tempPath() : keep).filePath(QStringLiteral("status_panel.png"));
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
    std::printf("status panel picture: %s\n", qPrintable(path));

    struct Row
    {
        OvRemotePanelTest::Stations::Record record;
        QString level;
    };
    for (const Row &row : {Row{broken, "error"}, Row{older, "warning"}, Row{healthy, "normal"}}) {
        QLabel *status = OvNetwrokStatusPanel::label(panel.rowOf(row.record), 5);
        ASSERT_NE(status, nullptr);
        ASSERT_TRUE(status->isVisible()) << row.level.toStdString();
        const QRect area(status->mapTo(&panel, QPoint(0, 0)), status->size());
        const QColor colour = OvStatusWords::levelColour(row.level);
        EXPECT_GT(pixelsNear(picture, area, colour), 5) << row.level.toStdString() << " " << status->text().toStdString();
        if (row.level != QLatin1String("normal"))
            EXPECT_EQ(pixelsNear(picture, area, OvStatusWords::levelColour(QStringLiteral("normal"))), 0)
                << row.level.toStdString();
    }
}

} // namespace StatusPanelLookTests
