// A "timeline_file" clipboard written by another process on the same X
// display: it holds a cell of a layer index of 100000. Pasting it on the
// time line adds no layer and no file, and says why in the window. The
// pasting process runs on a private X display with the writer beside it.
#include "TimeLineTestRows.h"

#include "ui/medialibrary/tests/MediaLibraryWidgetsTestSupport.h"

#include "../../commands/tests/OvStationProcess.h"

#include "timeline/OvTimeClipboardPack.h"

#include "support/OvXvfbChildRun.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QProcess>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

using TimeLineTest::Rows;

const char writerCase[] = "TimeLineClipboardWriter.DISABLED_WriterProcess";

struct TimeLineClipboardProcess : MediaLibraryWidgetsTest::LibraryTest
{
};

// The writer: one copied file of the media it is told, on layer 100000, put
// on the display's clipboard and held there until its input closes.
TEST(TimeLineClipboardWriter, DISABLED_WriterProcess)
{
    if (!qEnvironmentVariableIsSet("OV_CLIPBOARD_MEDIA"))
        GTEST_SKIP() << "started only as the writer";
    OvDataPack file;
    file.setName(QStringLiteral("file"));
    file.setValue(QStringLiteral("guid"), createGuid());
    file.setValue(QStringLiteral("resourceid"), qEnvironmentVariable("OV_CLIPBOARD_MEDIA"));
    file.setValue(QStringLiteral("offsettime"), qint64(0));
    file.setValue(QStringLiteral("playtime"), qint64(1000));
    file.setValue(QStringLiteral("layerIndex"), 100000);
    OvDataPack root;
    root.appendChild(file);
    auto *data = new QMimeData();
    data->setData(OvTimeClipboardPack::format(), OvDataPack::toByteArray(root));
    QApplication::clipboard()->setMimeData(data);
    QApplication::processEvents();
    CommandsTest::say(QStringLiteral("written"));
    EXPECT_EQ(CommandsTest::runLinesUntilQuit([](const QString &) {}), 0);
}

TEST_F(TimeLineClipboardProcess, DISABLED_PasteFromAnotherProcess)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    Rows rows(2);
    OvMediaItemBase *clip = video(QStringLiteral("clip"));
    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OV_CLIPBOARD_MEDIA"), clip->safeId());
    writer.setProcessEnvironment(environment);
    writer.setProcessChannelMode(QProcess::MergedChannels);
    writer.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=") + QLatin1String(writerCase), QStringLiteral("--gtest_also_run_disabled_tests")});
    QByteArray said;
    QElapsedTimer waited;
    waited.start();
    while (!said.contains("written") && waited.elapsed() < 60000) {
        writer.waitForReadyRead(50);
        said += writer.readAll();
        QApplication::processEvents();
    }
    ASSERT_TRUE(said.contains("written")) << said.toStdString();
    waited.restart();
    while (waited.elapsed() < 5000 &&
           !(QApplication::clipboard()->mimeData() &&
             QApplication::clipboard()->mimeData()->hasFormat(OvTimeClipboardPack::format())))
        QTest::qWait(50);
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(OvTimeClipboardPack::format()));
    rows.row->pasteAt(rows.layerRow(0)->timeArea()->mapToGlobal(QPoint(100, 5)));
    EXPECT_EQ(rows.program->getLayers().size(), 2) << "no layer added";
    EXPECT_TRUE(rows.program->getLayer(0)->fileList().isEmpty());
    EXPECT_TRUE(rows.program->getLayer(1)->fileList().isEmpty());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("100000"))) << QToolTip::text().toStdString();
    std::printf("the paste said: %s\n", qPrintable(QToolTip::text()));
    writer.closeWriteChannel();
    writer.waitForFinished(10000);
}

TEST(TimeLineClipboardProcesses, AClipboardWrittenByAnotherProcessWithAHugeLayerIndexAddsNoLayerAndSaysWhy)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    const OvXvfbChildResult run =
        runChildOnXvfb(QStringLiteral("TimeLineClipboardProcess.DISABLED_PasteFromAnotherProcess"), 1280, 800, {});
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
    const int told = run.output.indexOf(QStringLiteral("the paste said: "));
    std::printf("%s\n", qPrintable(run.output.mid(told, run.output.indexOf(QLatin1Char('\n'), told) - told)));
    EXPECT_TRUE(run.output.contains(QStringLiteral("[       OK ] TimeLineClipboardProcess.DISABLED_PasteFromAnotherProcess")))
        << qPrintable(run.output);
}

} // namespace
