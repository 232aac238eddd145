// The table item's dialog on the operator's path: the test host on its own
// Xvfb display with the real player core, a table item in the library, its
// "表格" dialog opened from the item and driven by xdotool: texts typed into
// cells, a row inserted and a column deleted from the context menu, a
// column border dragged with Alt over a selection of three columns, Ctrl+C
// on a block read back with xclip, then Ok (or Cancel); the project saved
// and opened again. A table of the first editor's bytes is stored anew at
// Ok. In Chinese and in English, at 1024 x 768 and 1920 x 1080; the pictures
// stay in the build's table-shots folder for a person to look at.
#include "HostSceneRun.h"
#include "HostStationScene.h"
#include "support/OvImageCompare.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace TableScene {

QString libraryAnswer(const QString &out, const char *command, int nth = 0)
{
    return HostSceneRun::answer(out, QStringLiteral("LIBRARY"), QString::fromLatin1(command), nth);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rows and cells of the first table of an HTML text, by python3's parser.
QString htmlTableShape(const QString &path)
{
    const QString script = QStringLiteral(
        "import html.parser,sys\n"
        "class P(html.parser.HTMLParser):\n"
        "  rows=[]\n"
        "  def handle_starttag(s,t,a):\n"
        "    if t=='tr': s.rows.append(0)\n"
        "    if t=='td': s.rows[-1]+=1\n"
        "p=P(); p.feed(open(sys.argv[1],encoding='utf-8').read()); print(len(p.rows),'x',max(p.rows or [0]))\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    python.waitForFinished(30000);
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

struct Run
{
    QString locale;
    int width;
    int height;
    const char *name;
    bool oldBytes; // a table of the first editor, only looked at and stored anew
};

} // namespace TableScene

TEST(HostTableScene, TheOperatorEditsATableItemInItsDialogAndOkStoresWhatIsShown)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    for (const char *tool : {"xdotool", "xclip"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << "no " << tool;
    const QString shots = OvTest::buildDir() + QStringLiteral("/table-shots/");
    QDir().mkpath(shots);
    const TableScene::Run runs[] = {
        {QStringLiteral("zh_CN.UTF-8"), 1920, 1080, "zh-1920", false},
        {QStringLiteral("en_US.UTF-8"), 1024, 768, "en-1024", false},
        {QStringLiteral("zh_CN.UTF-8"), 1024, 768, "zh-1024", true},
        {QStringLiteral("en_US.UTF-8"), 1920, 1080, "en-1920", true},
    };
    for (const TableScene::Run &run : runs) {
        QTemporaryDir home;
        OvXvfbDisplay display;
        ASSERT_TRUE(display.start(run.width, run.height, 24)) << qPrintable(display.lastError());
        QString why;
        ASSERT_TRUE(HostSceneRun::storeHostSettings(home, QStringLiteral("TableScene"), HostSceneRun::glPaintSettings(10),
                                                    &why))
            << qPrintable(why);
        const QString prefix = shots + QString::fromLatin1(run.name);
        QDir().mkpath(home.filePath(QStringLiteral("project")));
        const QString project = home.filePath(QStringLiteral("project/table.y4"));
        QStringList arguments{"--product", "TableScene", "--project", "create=" + project};
        if (run.oldBytes)
            arguments << "--library" << "tableadd=old" << "--library" << "tableedit=" + prefix + "|look";
        else
            arguments << "--library" << "tableadd=new" << "--library" << "tableedit=" + prefix << "--library"
                      << "tableedit=" + prefix + "-cancel|cancel";
        arguments << "--library" << "tablereopen=" + project << "--editor" << "quit" << "--quit-after" << "200000";
        const QString out = HostSceneRun::runHost(display, home, arguments, run.locale);
        const QString added = TableScene::libraryAnswer(out, "tableadd");
        const QString edited = TableScene::libraryAnswer(out, "tableedit", 0);
        const QString reopened = TableScene::libraryAnswer(out, "tablereopen");
        EXPECT_TRUE(reopened.startsWith(QStringLiteral("saved=1 opened=1 read=1 old=0 "))) << qPrintable(out);
        EXPECT_EQ(reopened.section(QStringLiteral(" md5="), 1), edited.section(QStringLiteral(" md5="), 1))
            << "the project saved and opened again gives the same bytes";
        for (const char *shot : {"-dialog.png", "-menu.png", "-preview.png"})
            EXPECT_FALSE(QImage(prefix + QString::fromLatin1(shot)).isNull()) << shot;
        if (run.oldBytes) {
            EXPECT_TRUE(added.startsWith(QStringLiteral("read=1 old=1 size=3x3 cells=1 widths=120,150,120 texts=0.0:旧 ")))
                << qPrintable(out);
            EXPECT_TRUE(edited.startsWith(QStringLiteral(
                "operated=1 changed=1 read=1 old=0 size=3x3 cells=1 widths=120,150,120 texts=0.0:旧 picture=same ")))
                << qPrintable(edited) << " stored anew in the table stream";
            continue;
        }
        ASSERT_TRUE(added.startsWith(QStringLiteral("read=1 old=0 size=10x8 cells=0"))) << qPrintable(out);
        EXPECT_TRUE(edited.startsWith(QStringLiteral("operated=1 changed=1 read=1 old=0 size=11x7 "))) << qPrintable(out);
        EXPECT_TRUE(edited.contains(QStringLiteral(" widths=80,50,50,50,80,80,80 "))) << qPrintable(edited);
        EXPECT_TRUE(edited.contains(
            QStringLiteral(" texts=0.0:a,0.1:b,0.2:c,2.0:d,2.1:e,2.2:f,5.0:h1,5.1:h2,7.0:t1,7.1:t2,8.0:t3,8.1:t4 ")))
            << qPrintable(edited) << " the HTML and the text another program put on the clipboard are pasted";
        EXPECT_TRUE(edited.contains(QStringLiteral(" picture=same "))) << qPrintable(edited);
        const QString cancelled = TableScene::libraryAnswer(out, "tableedit", 1);
        EXPECT_TRUE(cancelled.startsWith(QStringLiteral("operated=1 changed=0 "))) << qPrintable(cancelled);
        EXPECT_EQ(cancelled.section(QStringLiteral(" md5="), 1), edited.section(QStringLiteral(" md5="), 1))
            << "Cancel keeps the stored table";

        EXPECT_EQ(TableScene::fileBytes(prefix + QStringLiteral("-clip.txt")), QByteArray("a\tb\tc\nd\te\tf\n"));
        EXPECT_EQ(TableScene::htmlTableShape(prefix + QStringLiteral("-clip.html")), QStringLiteral("2 x 3"));
        const QImage copied = QImage::fromData(TableScene::fileBytes(prefix + QStringLiteral("-clip.png")), "PNG");
        EXPECT_EQ(copied.size(), QSize(3 * 80, 2 * 30)) << "the picture of the copied block";
        EXPECT_FALSE(QImage(prefix + QStringLiteral("-edited.png")).isNull());
    }
}


// Two stations of one group on 127.0.0.1, each with the same table item on
// a program played by its real player core: the table edited in the
// master's editor (a cell made bold red on blue with the format controls
// and colour dialogs, a 2 x 2 block merged, the table saved to a file,
// changed and the file loaded again) reaches its backup through the
// table-setting command, and the frame each core holds of the item is the
// picture of the stored bytes.
TEST(HostTableScene, AnEditedTableShowsOnTheCoresOfBothStations)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no xdotool";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    StationScene::Station master{QStringLiteral("TableMaster"), QStringLiteral("table-master"), 2};
    // A backup: the table-setting command goes to the stations of the roles
    // its flags name (master, backup).
    StationScene::Station slave{QStringLiteral("TableBackup"), QStringLiteral("table-backup"), 4};
    StationScene::giveFreePorts({&master, &slave});
    master.quitAfterMs = slave.quitAfterMs = 260000;
    const QString guid = QStringLiteral("{7a0c5e52-1d5e-4b8e-9f4e-3a1f6c2b9d10}");
    const QString shots = OvTest::buildDir() + QStringLiteral("/table-shots/");
    QDir().mkpath(shots);
    master.commands = QStringList{"autobuild=4", "store=4:" + slave.key(), "related=4:1:60000"};
    master.more = QStringList{"--library", "tableadd=new@" + guid, "--library", "tableplace", "--library",
                              "tableedit=" + shots + "stations|form", "--library",
                              "tableframe=" + master.home->filePath(QStringLiteral("frame.png"))};
    slave.more = QStringList{"--library", "tableadd=new@" + guid, "--library", "tableplace", "--library",
                             "tablewait=180000", "--library",
                             "tableframe=" + slave.home->filePath(QStringLiteral("frame.png"))};
    QString why;
    ASSERT_TRUE(StationScene::runTogether(display, {&slave, &master}, &why)) << qPrintable(why);

    EXPECT_EQ(HostSceneRun::answer(master.out, QStringLiteral("STATION"), QStringLiteral("related")), slave.key())
        << qPrintable(master.out);
    EXPECT_EQ(TableScene::libraryAnswer(master.out, "tableplace"), QStringLiteral("playing=1")) << qPrintable(master.out);
    EXPECT_EQ(TableScene::libraryAnswer(slave.out, "tableplace"), QStringLiteral("playing=1")) << qPrintable(slave.out);
    const QString edited = TableScene::libraryAnswer(master.out, "tableedit");
    ASSERT_TRUE(edited.startsWith(QStringLiteral("operated=1 changed=1 "))) << qPrintable(master.out);
    const QString md5 = edited.section(QStringLiteral(" md5="), 1);
    EXPECT_TRUE(edited.contains(QStringLiteral(" texts=0.0:bold picture=same spans=1.1+2x2 styled=0.0:bold,#ff0000,#0000ff ")))
        << qPrintable(edited) << ": the saved file loaded back, without the later text";
    EXPECT_TRUE(TableScene::libraryAnswer(slave.out, "tablewait").startsWith(QStringLiteral("changed=1 ")))
        << qPrintable(slave.out) << qPrintable(StationScene::errors(slave).right(6000))
        << qPrintable(StationScene::errors(master).right(3000));
    for (const StationScene::Station *station : {&master, &slave}) {
        const QString frame = TableScene::libraryAnswer(station->out, "tableframe");
        EXPECT_TRUE(frame.startsWith(QStringLiteral("captured=1 "))) << qPrintable(frame);
        EXPECT_EQ(frame.section(QStringLiteral(" md5="), 1), md5) << qPrintable(station->product);
        const QString path = station->home->filePath(QStringLiteral("frame.png"));
        const QImage read(path);
        const QImage expected(path + QStringLiteral(".expected.png"));
        EXPECT_GT(expected.width(), 400) << "the edited table's picture";
        EXPECT_EQ(OvTest::pixelsBeyondNeighbourhood(read, expected), 0)
            << qPrintable(station->product) << ": the core's frame is the picture of the stored bytes";
        read.save(shots + station->product + QStringLiteral("-frame.png"));
    }
}
