// The Word object model on the installed LibreOffice, over a generated
// three-page document.
#include "officeauto/OvAutomationBackends.h"
#include "officeauto/OvPageDrawing.h"
#include "officeauto/OvPrivateOffice.h"

#include "support/OvOfficeDocuments.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace OvLibreOfficeWordTest {

TEST(OvLibreOfficeWord, OpensADocumentAsPagesOfItsSizeWithTheirDrawings)
{
    if (!OvTest::officeInstalled())
        GTEST_SKIP() << "no soffice";
    QTemporaryDir folder;
    const QString docx = OvTest::makeTextDocument(folder.path(), QStringLiteral("three"), 3);
    ASSERT_FALSE(docx.isEmpty());
    qputenv("OV_RUNNER_SLOT", "office-test");

    const auto application = OvAutomationBackends::createApplication(QStringLiteral("Word.Application"));
    ASSERT_TRUE(application);
    const auto documents = application->querySubObject("Documents");
    ASSERT_TRUE(documents);
    const auto document = documents->querySubObject("Open(QString,bool,bool)", {docx, true, true});
    ASSERT_TRUE(document) << documents->property("LastError").toString().toStdString();
    EXPECT_EQ(OvPrivateOffice::startedPid(), 0) << "the conversion's soffice has ended";
    EXPECT_FALSE(QFile::exists(OvPrivateOffice::pidFile()));

    QFile settings(OvPrivateOffice::profileFolder() + QStringLiteral("/user/registrymodifications.xcu"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray xml = settings.readAll();
    EXPECT_TRUE(xml.contains("DisableMacrosExecution")) << "the private profile runs no macros";

    const auto pages = document->querySubObject("ActiveWindow")->querySubObject("ActivePane")->querySubObject("Pages");
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->property("Count").toInt(), 3);
    for (int index = 1; index <= 3; ++index) {
        const auto page = pages->querySubObject("Item(int)", {index});
        ASSERT_TRUE(page);
        EXPECT_EQ(page->property("Width").toInt(), 612);
        EXPECT_EQ(page->property("Height").toInt(), 792);
        const QImage drawing = OvPageDrawing::fromBytes(page->property("EnhMetaFileBits").toByteArray());
        ASSERT_EQ(drawing.size(), QSize(816, 1056));
        EXPECT_EQ(drawing.pixelColor(2, 2).alpha(), 0) << "the paper stays transparent";
    }
    EXPECT_FALSE(pages->querySubObject("Item(int)", {4}));
    EXPECT_FALSE(pages->querySubObject("Item(int)", {0}));
    EXPECT_FALSE(documents->querySubObject("Open(QString,bool,bool)", {folder.filePath("missing.docx"), true, true}));
    qunsetenv("OV_RUNNER_SLOT");
}

} // namespace OvLibreOfficeWordTest
