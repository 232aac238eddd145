// The machine's displays as the host's registry reads them from Qt's
// screens (two monitors plugged in beside the desktop's own, announced the
// way a platform plugin announces them, one with an EDID on its DRM
// connector): the registry lists them, tells the manager once they have
// settled, default outputs are made for the monitors, and their layout,
// written as XML, makes equal outputs in a new process. The same on a
// private X display of three monitors, through Qt's xcb screens.
#include "MonitorManagerFixture.h"
#include "PluggedScreen.h"

#include "process/OvXvfbDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <qpa/qwindowsysteminterface.h>

using namespace MonitorTest;

namespace {

// A base EDID block whose display-name descriptor reads the name.
QByteArray edidNamed(const QByteArray &name)
{
    QByteArray edid(128, '\0');
    const char header[] = {0, char(0xff), char(0xff), char(0xff), char(0xff), char(0xff), char(0xff), 0};
    edid.replace(0, 8, QByteArray(header, 8));
    edid[108 + 3] = char(0xFC);
    edid.replace(113, 13, (name + "\n            ").left(13));
    return edid;
}

// The records of the manager's outputs, one XML line each.
QStringList outputRecords()
{
    QStringList lines;
    for (OvMonitorItem *output : OvMonitorManager::instance()->monitors()) {
        OvDataPack pack;
        output->getInfo().toPack(pack);
        QString xml;
        QXmlStreamWriter writer(&xml);
        OvDataPack::writeXml(writer, pack);
        lines << xml;
    }
    return lines;
}

// The manager's "MonitorLayout" as a project stores it, written as XML.
bool storeLayout(const QString &path)
{
    OvDataPack layout;
    layout.setName(QStringLiteral("MonitorLayout"));
    layout.appendChild(OvMonitorManager::instance()->toPack());
    layout.appendChild(OvMonitorManager::instance()->pushStreamsPack());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter writer(&file);
    return OvDataPack::writeXml(writer, layout);
}

} // namespace

// Run by the test below in a new process: loads the stored layout and
// prints the records of the outputs it made.
TEST_F(MonitorManagerTest, LoadsAStoredLayout)
{
    const QString path = qEnvironmentVariable("OV_STORED_LAYOUT");
    if (path.isEmpty())
        GTEST_SKIP() << "run by TwoPluggedMonitorsGetDefaultOutputsThatANewProcessReadsBack";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    reader.readNextStartElement();
    OvDataPack layout;
    ASSERT_TRUE(OvDataPack::readXml(layout, reader));
    manager()->loadPack(layout);
    for (const QString &line : outputRecords())
        std::printf("RECORD %s\n", qPrintable(line));
    std::fflush(stdout);
}

TEST_F(MonitorManagerTest, TwoPluggedMonitorsGetDefaultOutputsThatANewProcessReadsBack)
{
    QTemporaryDir drm;
    ASSERT_TRUE(QDir(drm.path()).mkpath(QStringLiteral("card0-HDMI-A-1")));
    QFile edid(drm.filePath(QStringLiteral("card0-HDMI-A-1/edid")));
    ASSERT_TRUE(edid.open(QIODevice::WriteOnly));
    edid.write(edidNamed("LED PANEL"));
    edid.close();
    registry->setDrmFolder(drm.path());
    const int desktop = QGuiApplication::screens().size();
    ASSERT_EQ(registry->systemDisplays().size(), desktop);

    QSignalSpy refreshed(manager(), &OvMonitorManager::refreshed);
    auto *left = new PluggedScreen(QStringLiteral("HDMI-1"), QRect(1920, 0, 1920, 1080));
    auto *right = new PluggedScreen(QStringLiteral("DP-2"), QRect(3840, 0, 1280, 1024));
    QWindowSystemInterface::handleScreenAdded(left);
    QWindowSystemInterface::handleScreenAdded(right);
    EXPECT_EQ(refreshed.count(), 0) << "told once the screens have settled";
    ASSERT_TRUE(refreshed.wait(5000));
    QTest::qWait(2 * OvHostMonitorRegistry::changeDelayMs);
    EXPECT_EQ(refreshed.count(), 1) << "two monitors plugged together are one change";

    const QList<st_SystemDisplayStru> &displays = registry->systemDisplays();
    ASSERT_EQ(displays.size(), desktop + 2);
    EXPECT_EQ(displays.at(0).primary, 1);
    EXPECT_EQ(displays.at(desktop).device(), QStringLiteral("HDMI-1"));
    EXPECT_EQ(displays.at(desktop).rect(), QRect(1920, 0, 1920, 1080));
    EXPECT_EQ(displays.at(desktop).monitor(), QStringLiteral("LED PANEL"));
    EXPECT_EQ(displays.at(desktop).edidBlock[1], 0xff) << "the EDID read from the DRM connector";
    EXPECT_EQ(displays.at(desktop + 1).edidBlock[1], 0) << "no connector: no EDID";

    manager()->createDefaultOutputs(false);
    ASSERT_EQ(manager()->monitorCount(), 2);
    EXPECT_EQ(manager()->monitors().at(0)->getInfo().edid, QStringLiteral("HDMI-1"));
    EXPECT_EQ(manager()->monitors().at(1)->getInfo().sysrect, QRect(3840, 0, 1280, 1024));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MonitorLayout.xml"));
    ASSERT_TRUE(storeLayout(path));
    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OV_STORED_LAYOUT"), path);
    reader.setProcessEnvironment(environment);
    reader.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=MonitorManagerTest.LoadsAStoredLayout")});
    ASSERT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.exitCode(), 0);
    QStringList read;
    for (const QByteArray &line : reader.readAllStandardOutput().split('\n'))
        if (line.startsWith("RECORD "))
            read << QString::fromUtf8(line.mid(7));
    EXPECT_EQ(read, outputRecords());

    QWindowSystemInterface::handleScreenRemoved(right);
    ASSERT_TRUE(refreshed.wait(5000));
    EXPECT_EQ(registry->systemDisplays().size(), desktop + 1);
    QWindowSystemInterface::handleScreenRemoved(left);
}

namespace {

constexpr char kXLayoutVariable[] = "OV_X_MONITORS_LAYOUT";

// The lines of a child process's output that start with the word, the word cut.
QStringList linesOf(const QByteArray &output, const QByteArray &word)
{
    QStringList lines;
    for (const QByteArray &line : output.split('\n'))
        if (line.startsWith(word + ' '))
            lines << QString::fromUtf8(line.mid(word.size() + 1));
    return lines;
}

QByteArray runChild(const QProcessEnvironment &environment, const QString &filter, int *exitCode)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    if (!child.waitForFinished(120000))
        child.kill();
    *exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return child.readAllStandardOutput();
}

} // namespace

// Run on the private X display of the test below, on the xcb platform: the
// registry's displays are Qt's screens of that display; the default outputs
// are made and their layout stored.
TEST_F(MonitorManagerTest, XMonitorsChild)
{
    const QString path = qEnvironmentVariable(kXLayoutVariable);
    if (path.isEmpty())
        GTEST_SKIP() << "run by ThreeMonitorsOfAPrivateXDisplayGetDefaultOutputsThatANewProcessReadsBack";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    for (QScreen *screen : QGuiApplication::screens())
        std::printf("QTSCREEN %dx%d\n", screen->geometry().width(), screen->geometry().height());
    for (const st_SystemDisplayStru &display : registry->systemDisplays())
        std::printf("DISPLAY %d %dx%d\n", int(display.primary), display.rect().width(), display.rect().height());
    manager()->createDefaultOutputs(false);
    ASSERT_TRUE(storeLayout(path));
    for (const QString &line : outputRecords())
        std::printf("RECORD %s\n", qPrintable(line));
    std::fflush(stdout);
}

TEST_F(MonitorManagerTest, ThreeMonitorsOfAPrivateXDisplayGetDefaultOutputsThatANewProcessReadsBack)
{
    if (!qEnvironmentVariableIsEmpty(kXLayoutVariable) || !qEnvironmentVariableIsEmpty("OV_STORED_LAYOUT"))
        GTEST_SKIP();
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    // Each monitor its own X screen: Qt's xcb screens follow the server's
    // outputs (Xvfb gives each screen one), not XRandR monitors laid over one.
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start({QSize(1920, 1080), QSize(1920, 1080), QSize(1280, 1024)}))
        << qPrintable(display.lastError());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MonitorLayout.xml"));

    QProcessEnvironment onX = display.environment();
    onX.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    onX.insert(QString::fromLatin1(kXLayoutVariable), path);
    int exitCode = -1;
    const QByteArray made = runChild(onX, QStringLiteral("MonitorManagerTest.XMonitorsChild"), &exitCode);
    ASSERT_EQ(exitCode, 0) << made.constData();
    EXPECT_EQ(linesOf(made, "QTSCREEN"), (QStringList{"1920x1080", "1920x1080", "1280x1024"}))
        << "Qt's screens follow the display's monitors";
    EXPECT_EQ(linesOf(made, "DISPLAY"), (QStringList{"1 1920x1080", "0 1920x1080", "0 1280x1024"}))
        << "the registry lists them, the primary first";
    const QStringList records = linesOf(made, "RECORD");
    ASSERT_EQ(records.size(), 2) << "one output for every display but the operator's";

    // The records as the new process reads them.
    OvDataPack first, second;
    for (int i = 0; i < 2; ++i) {
        QXmlStreamReader reader(records.at(i));
        reader.readNextStartElement();
        ASSERT_TRUE(OvDataPack::readXml(i == 0 ? first : second, reader));
    }
    st_MonitorInfoStru left, right;
    left.fromPack(first);
    right.fromPack(second);
    EXPECT_EQ(left.name, OvMonitorManager::tr("Monitor") + QStringLiteral("1"));
    EXPECT_EQ(right.name, OvMonitorManager::tr("Monitor") + QStringLiteral("2"));
    EXPECT_EQ(left.position.pt[0].x, 0);
    EXPECT_EQ(right.position.pt[0].x, 1920);
    EXPECT_EQ(right.position.pt[3].x, 1920 + 1280);
    EXPECT_EQ(right.position.pt[3].y, 1024);
    EXPECT_EQ(QSizeF(right.width, right.height), QSizeF(1280, 1024));
    EXPECT_EQ(left.iBindPort, 1);
    EXPECT_EQ(right.iBindPort, 2);
    EXPECT_EQ(right.address, QStringLiteral("127.0.0.1"));

    QProcessEnvironment offDisplay = QProcessEnvironment::systemEnvironment();
    offDisplay.insert(QStringLiteral("OV_STORED_LAYOUT"), path);
    const QByteArray read = runChild(offDisplay, QStringLiteral("MonitorManagerTest.LoadsAStoredLayout"), &exitCode);
    ASSERT_EQ(exitCode, 0) << read.constData();
    EXPECT_EQ(linesOf(read, "RECORD"), records) << "equal records in a new process";
}
