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
