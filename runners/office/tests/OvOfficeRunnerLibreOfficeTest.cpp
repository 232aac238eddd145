// The runner program with the installed LibreOffice: a generated document
// becomes its page pictures and "done.txt", and no soffice stays behind.
#include "OfficeRunnerTestSupport.h"

#include "support/OvOfficeDocuments.h"

#include <gtest/gtest.h>

#include <QImage>

namespace OvOfficeRunnerLibreOfficeTest {

using namespace OfficeRunnerTest;


TEST(OvOfficeRunnerLibreOffice, AThreePageDocumentBecomesThreePicturesAndDone)
{
    if (!OvTest::officeInstalled())
        GTEST_SKIP() << "no soffice";
    QTemporaryDir documents;
    const QString docx = OvTest::makeTextDocument(documents.path(), QStringLiteral("report"), 3, 21.0, 29.7);
    ASSERT_FALSE(docx.isEmpty());
    QTemporaryDir cache;

    RunnerLink link;
    link.start();
    ASSERT_TRUE(link.accept());
    link.heartBeat();
    link.send(1, qint32(0), docx, cache.path());
    ASSERT_TRUE(link.waitForExit(120000));
    EXPECT_EQ(link.runner.exitCode(), 0);
    ASSERT_FALSE(link.notifications.empty());
    EXPECT_EQ(link.notifications.front().code, 0);

    const QDir folder(cache.path());
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name), (QStringList{"1.png", "2.png", "3.png", "done.txt"}));
    for (const char *name : {"1.png", "2.png", "3.png"}) {
        const QImage page(folder.filePath(QString::fromLatin1(name)));
        EXPECT_EQ(page.size(), QSize(793, 1122)) << name;  // A4: 595 x 842 points
        EXPECT_EQ(page.pixelColor(3, 3), QColor(Qt::white)) << "white paper under the page";
        EXPECT_GT(OvTest::inkedPixels(page), 500) << name;
    }
    const QString pidFile = link.home.filePath(QStringLiteral("data/Orvane Y4/OfficeSlots/office1/soffice.pid"));
    EXPECT_FALSE(QFile::exists(pidFile)) << "no recorded soffice is left";
    EXPECT_TRUE(QFile::exists(link.home.filePath(
        QStringLiteral("data/Orvane Y4/OfficeSlots/office1/profile/user/registrymodifications.xcu"))));
}

} // namespace OvOfficeRunnerLibreOfficeTest

namespace OvOfficeRunnerLibreOfficeSheetTest {

using namespace OfficeRunnerTest;

TEST(OvOfficeRunnerLibreOffice, AGeneratedWorkbookBecomesTheSheetFileWithItsEdges)
{
    if (!OvTest::officeInstalled())
        GTEST_SKIP() << "no soffice";
    QTemporaryDir documents;
    const QString xlsx = OvTest::makeSpreadsheet(documents.path(), QStringLiteral("table"));
    ASSERT_FALSE(xlsx.isEmpty());
    const QString output = documents.filePath(QStringLiteral("sheet.bin"));

    RunnerLink link;
    link.start();
    ASSERT_TRUE(link.accept());
    link.heartBeat();
    link.send(1, qint32(1), xlsx, output);
    ASSERT_TRUE(link.waitForExit(120000)) << link.logText().toStdString();
    EXPECT_EQ(link.runner.exitCode(), 0);
    ASSERT_FALSE(link.notifications.empty());
    ASSERT_EQ(link.notifications.front().code, 0) << link.notifications.front().text.toStdString()
                                                  << link.logText().toStdString();

    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDataStream stream(&file);
    stream.setVersion(QDataStream::Qt_5_12);
    QImage picture;
    qint32 columnCount = 0, rowCount = 0;
    stream >> picture >> columnCount;
    QList<double> columns, rows;
    for (qint32 i = 0; i < columnCount && stream.status() == QDataStream::Ok; ++i) {
        double edge = 0;
        stream >> edge;
        columns << edge;
    }
    stream >> rowCount;
    for (qint32 i = 0; i < rowCount && stream.status() == QDataStream::Ok; ++i) {
        double edge = 0;
        stream >> edge;
        rows << edge;
    }
    ASSERT_EQ(stream.status(), QDataStream::Ok);
    ASSERT_EQ(columns.size(), 3);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_NEAR(columns.at(0), 96, 1.5);
    EXPECT_NEAR(columns.at(1), 288, 1.5);
    EXPECT_NEAR(columns.at(2), 384, 1.5);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(rows.at(i), 24.0 * (i + 1), 1.5) << i;
    EXPECT_NEAR(picture.width(), 385, 2);
    EXPECT_NEAR(picture.height(), 97, 2);
    EXPECT_GT(OvTest::inkedPixels(picture.convertToFormat(QImage::Format_RGB32)), 5) << "the cells' text is drawn";
    const QString pidFile = link.home.filePath(QStringLiteral("data/Orvane Y4/OfficeSlots/office1/soffice.pid"));
    EXPECT_FALSE(QFile::exists(pidFile)) << "no recorded soffice is left";
}

} // namespace OvOfficeRunnerLibreOfficeSheetTest
