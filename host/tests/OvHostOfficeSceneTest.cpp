// The office runner on the operator's path: the test host on its own Xvfb
// display with the real player core and the real OvOfficeRunner beside it.
// A three-page .docx made by LibreOffice is added through the library's
// chooser; its item starts the runner, whose private soffice and poppler
// make 1.png to 3.png and an empty "done.txt" in the item's cache folder;
// the item placed on the stage shows the first page through the core.
// Quitting the host leaves no runner or soffice of its home; killing the
// host while a long document converts ends them within the link's bounds.
#include "HostSceneRun.h"

#include "support/OvImageCompare.h"
#include "support/OvOfficeDocuments.h"
#include "support/OvWaitUntil.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

namespace OfficeScene {

// Processes of this user that live in the home (their XDG data folder is its own).
QStringList processesOfHome(const QTemporaryDir &home)
{
    const QByteArray mark = "XDG_DATA_HOME=" + home.filePath(QStringLiteral("data")).toLocal8Bit();
    QStringList found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        entry.toInt(&isPid);
        if (!isPid)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(entry));
        if (!environ.open(QIODevice::ReadOnly) || !environ.readAll().split('\0').contains(mark))
            continue;
        QFile command(QStringLiteral("/proc/%1/comm").arg(entry));
        command.open(QIODevice::ReadOnly);
        found << entry + QLatin1Char(':') + QString::fromLocal8Bit(command.readAll()).trimmed();
    }
    return found;
}

QStringList recordedOffices(const QTemporaryDir &home)
{
    QStringList pids;
    QDirIterator files(home.filePath(QStringLiteral("data/Orvane Y4/OfficeSlots")), {QStringLiteral("soffice.pid")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        pids << files.next();
    return pids;
}


// A live slide show needs an office with a window system (not -nogui).
bool officeCanShow()
{
    QString program = qEnvironmentVariable("OV_OFFICE_PROGRAM");
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString folder = QFileInfo(QFileInfo(program).canonicalFilePath()).absolutePath();
    return !program.isEmpty() && QFileInfo::exists(folder + QStringLiteral("/libvclplug_genlo.so"));
}

bool sceneTools(QString *missing)
{
    if (!OvXvfbDisplay::isAvailable())
        *missing = QStringLiteral("Xvfb");
    else if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        *missing = QStringLiteral("xdotool");
    else if (!OvTest::officeInstalled())
        *missing = QStringLiteral("soffice");
    return missing->isEmpty();
}

} // namespace OfficeScene

TEST(HostOfficeScene, AWordDocumentAddedToTheLibraryShowsItsPagesAndLeavesNoOfficeBehind)
{
    QString missing;
    if (!OfficeScene::sceneTools(&missing))
        GTEST_SKIP() << "no " << qPrintable(missing);
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("docs")));
    const QString docx = OvTest::makeTextDocument(home.filePath(QStringLiteral("docs")), QStringLiteral("three"), 3);
    ASSERT_FALSE(docx.isEmpty());
    const QString pptx = OvTest::makePresentation(home.filePath(QStringLiteral("docs")), QStringLiteral("five"), 5);
    ASSERT_FALSE(pptx.isEmpty());
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    QString why;
    ASSERT_TRUE(HostSceneRun::storeHostSettings(home, QStringLiteral("OfficeScene"), HostSceneRun::glPaintSettings(10),
                                                &why))
        << qPrintable(why);
    const QString shots = OvTest::buildDir() + QStringLiteral("/office-shots/");
    QDir().mkpath(shots);
    const QString frame = shots + QStringLiteral("word-frame.png");
    const QString slideFrame = shots + QStringLiteral("slides-frame.png");
    const QString showFrame = shots + QStringLiteral("show-frame.png");
    QFile::remove(frame);
    QFile::remove(slideFrame);
    QFile::remove(showFrame);
    const QString xlsx = OvTest::makeSpreadsheet(home.filePath(QStringLiteral("docs")), QStringLiteral("table"));
    ASSERT_FALSE(xlsx.isEmpty());
    const QString sheetFrame = shots + QStringLiteral("sheet-frame.png");
    QFile::remove(sheetFrame);
    const bool live = OfficeScene::officeCanShow();
    QStringList arguments{"--product", "OfficeScene", "--project", "create=" + home.filePath(QStringLiteral("project/Office")),
         "--library", "addbykeys=" + docx + "|" + pptx + "|" + xlsx, "--library", "officepages=word:120000", "--library",
         "officeplace=word:" + frame, "--library", "officepages=ppt:120000", "--library", "officeplace=ppt:" + slideFrame,
         "--library", "officesheet=120000:" + sheetFrame};
    if (live)
        arguments << "--library" << "officeshow=120000:" + showFrame;
    arguments << "--editor" << "quit" << "--quit-after" << "240000";
    const QString out = HostSceneRun::runHost(display, home, arguments);

    const QString added = HostSceneRun::answer(out, QStringLiteral("LIBRARY"), QStringLiteral("addbykeys"));
    EXPECT_TRUE(added.startsWith(QStringLiteral("selected=3 "))) << qPrintable(out);
    const QString pages = HostSceneRun::answer(out, QStringLiteral("LIBRARY"), QStringLiteral("officepages"));
    ASSERT_TRUE(pages.startsWith(QStringLiteral("ready=1 pages=3 files=1.png,2.png,3.png,done.txt "))) << qPrintable(out);
    const QString folder = pages.section(QStringLiteral(" folder="), 1);
    EXPECT_EQ(QFileInfo(QDir(folder).filePath(QStringLiteral("done.txt"))).size(), 0);
    const QImage first(QDir(folder).filePath(QStringLiteral("1.png")));
    EXPECT_EQ(first.size(), QSize(816, 1056));
    EXPECT_GT(OvTest::inkedPixels(first), 500) << "the page has its heading and block";
    first.save(shots + QStringLiteral("word-page1.png"));

    const QString placed = HostSceneRun::answer(out, QStringLiteral("LIBRARY"), QStringLiteral("officeplace"));
    EXPECT_EQ(placed, QStringLiteral("playing=1 captured=1 size=816x1056")) << qPrintable(out);
    const QImage shown(frame);
    ASSERT_FALSE(shown.isNull());
    EXPECT_GT(OvTest::inkedPixels(shown), 500) << "the core shows the page";
    EXPECT_EQ(OvTest::pixelsBeyondNeighbourhood(shown.convertToFormat(QImage::Format_RGB32),
                                                first.convertToFormat(QImage::Format_RGB32)),
              0)
        << "the canvas shows the first page picture";

    // The presentation: its live show is not there, so it plays as slide pictures.
    const QString slides = HostSceneRun::answer(out, QStringLiteral("LIBRARY"), QStringLiteral("officepages"), 1);
    EXPECT_TRUE(slides.startsWith(QStringLiteral("ready=1 pages=5 files=1.JPG,2.JPG,3.JPG,4.JPG,5.JPG,done.txt ")))
        << qPrintable(out);
    const QString slidesFolder = slides.section(QStringLiteral(" folder="), 1);
    QFile done(QDir(slidesFolder).filePath(QStringLiteral("done.txt")));
    EXPECT_TRUE(done.open(QIODevice::ReadOnly) && done.readAll() == "0X0");
    const QImage firstSlide(QDir(slidesFolder).filePath(QStringLiteral("1.JPG")));
    EXPECT_EQ(HostSceneRun::answer(out, QStringLiteral("LIBRARY"), QStringLiteral("officeplace"), 1),
              QStringLiteral("playing=1 captured=1 size=%1x%2").arg(firstSlide.width()).arg(firstSlide.height()))
        << qPrintable(out);
    const QImage shownSlide(slideFrame);
    EXPECT_GT(OvTest::inkedPixels(shownSlide), 1000) << "the core shows the first slide";

    // The spreadsheet: the first sheet as one picture of its size (three
    // columns of 96, 192 and 96 pixels, four rows of 24, and the closing
    // pixel), shown by the table item on the canvas.
    const QString table = HostSceneRun::answer(out, QStringLiteral("LIBRARY"), QStringLiteral("officesheet"));
    EXPECT_TRUE(table.startsWith(QStringLiteral("ready=1 size=")) &&
                table.endsWith(QStringLiteral(" columns=96,288,384 rows=24,48,72,96 captured=1")))
        << qPrintable(out);
    const QString tableSize = table.section(QLatin1Char(' '), 1, 1).section(QLatin1Char('='), 1);
    // The office's 1/100 mm may round a pixel up.
    EXPECT_NEAR(tableSize.section(QLatin1Char('x'), 0, 0).toInt(), 385, 1) << qPrintable(table);
    EXPECT_NEAR(tableSize.section(QLatin1Char('x'), 1, 1).toInt(), 97, 1) << qPrintable(table);
    EXPECT_GT(OvTest::inkedPixels(QImage(sheetFrame).convertToFormat(QImage::Format_RGB32)), 5)
        << "the canvas shows the sheet's text";

    // With an office that has a window system the presentation then plays
    // as a live show: its frames of the fitted size reach the canvas, and
    // it follows the page and play commands.
    if (live) {
        const QString shown = HostSceneRun::answer(out, QStringLiteral("LIBRARY"), QStringLiteral("officeshow"));
        EXPECT_TRUE(shown.startsWith(QStringLiteral("shown=1 captured=1 size=")) &&
                    shown.endsWith(QStringLiteral(" page=3 paused=1 resumed=1")))
            << qPrintable(out);
        const QImage showPicture = QImage(showFrame).convertToFormat(QImage::Format_RGB32);
        int red = 0;  // the slides' red block (#c03020)
        for (int y = 0; y < showPicture.height(); y += 8)
            for (int x = 0; x < showPicture.width(); x += 8) {
                const QColor c = showPicture.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
            }
        EXPECT_GT(red, 1000) << "the canvas shows the live slide; " << qPrintable(shown);
    }

    EXPECT_TRUE(OvTest::waitUntil([&home] { return OfficeScene::processesOfHome(home).isEmpty(); }, 10000))
        << qPrintable(OfficeScene::processesOfHome(home).join(' '));
    EXPECT_TRUE(OfficeScene::recordedOffices(home).isEmpty()) << "no recorded soffice is left";
}

TEST(HostOfficeScene, KillingTheHostWhileADocumentConvertsEndsItsRunnerAndOffice)
{
    QString missing;
    if (!OfficeScene::sceneTools(&missing))
        GTEST_SKIP() << "no " << qPrintable(missing);
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("docs")));
    const QString docx = OvTest::makeTextDocument(home.filePath(QStringLiteral("docs")), QStringLiteral("long"), 150);
    ASSERT_FALSE(docx.isEmpty());
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    QString why;
    ASSERT_TRUE(HostSceneRun::storeHostSettings(home, QStringLiteral("OfficeKill"), HostSceneRun::glPaintSettings(10),
                                                &why))
        << qPrintable(why);
    QProcess host;
    host.setProcessEnvironment(HostSceneRun::hostEnvironment(display, home));
    host.start(HostSceneRun::hostPath(),
               {"--product", "OfficeKill", "--project", "create=" + home.filePath(QStringLiteral("project/Kill")),
                "--library", "addbykeys=" + docx, "--quit-after", "240000"});
    ASSERT_TRUE(OvTest::waitUntil([&home] { return !OfficeScene::recordedOffices(home).isEmpty(); }, 180000))
        << "the runner's soffice never started";
    ASSERT_TRUE(OfficeScene::processesOfHome(home).join(' ').contains(QStringLiteral("OvOfficeRunner")));
    ::kill(pid_t(host.processId()), SIGKILL);
    host.waitForFinished(10000);
    // The runner sees its link go, ends its soffice and itself: 2 s for the
    // link's last reports and 5 s at most for the main thread.
    EXPECT_TRUE(OvTest::waitUntil([&home] { return OfficeScene::processesOfHome(home).isEmpty(); }, 2000 + 5000 + 5000))
        << qPrintable(OfficeScene::processesOfHome(home).join(' '));
    EXPECT_TRUE(OfficeScene::recordedOffices(home).isEmpty());
}
