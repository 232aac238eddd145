// Word art across stations, each a separate process on 127.0.0.1 on its own
// station core with a real media library, the master relating with the
// other station: a word-art item added on the master is made under the same
// GUID on the other station (a backup, called the slave below); its settings
// changed on the master by the modify command read back on the slave equal
// field by field; and the slave's project, written to its main file and
// opened by a third station, gives the item the same settings again.
#include "LibraryCommandsTestSupport.h"
#include "OvStationProcess.h"

#include "commands/MediaAddMediaWith2G.h"
#include "commands/MediaModifyRovivizeRore.h"
#include "media/OvColofulWordMediaItem.h"
#include "media/OvMediaCommands.h"
#include "project/OvProject.h"
#include "project/OvProjectManager.h"

#include "network/tests/OvLockStepCoreStation.h"

#include <QCryptographicHash>
#include <QLinearGradient>
#include <QMap>

namespace WordArtStationsTest {

using CommandsTest::say;
using CommandsTest::StationProcess;
using RovivizeRore::OvRovivizeRoreInfo;

const QString mediaGroupId = QStringLiteral("{6C1F7D2B-4A1E-4D6A-8B68-2E3F4A5B6C7D}");
const QString wordArtId = QStringLiteral("{6C1F7D2B-4A1E-4D6A-8B68-00000000000A}");
const QString projectId = QStringLiteral("{6C1F7D2B-4A1E-4D6A-8B68-0000000000F0}");
const QString stationCase = QStringLiteral("WordArtStations.DISABLED_StationProcess");
constexpr int backupRole = 4;
constexpr int masterRole = 2;

// Settings with every field away from its default: a gradient fill, a kept
// texture picture, outline, shadow, a named transition and the fonts the
// system's own records name.
OvRovivizeRoreInfo showSettings()
{
    OvRovivizeRoreInfo info;
    info.font = QFont(QStringLiteral("微软雅黑"));
    info.font.setPointSize(48);
    info.font.setBold(true);
    info.font.setLetterSpacing(QFont::PercentageSpacing, 120);
    info.underline = true;
    info.alignment = Qt::AlignRight | Qt::AlignBottom;
    info.backgroundColor = QColor(10, 20, 30, 200);
    QLinearGradient gradient(0, 0, 30, 10);
    gradient.setColorAt(0, QColor(255, 200, 0));
    gradient.setColorAt(0.5, QColor(255, 0, 120, 180));
    gradient.setColorAt(1, QColor(0, 120, 255));
    info.fillBrush = QBrush(gradient);
    info.textureImage = QImage(24, 12, QImage::Format_ARGB32);
    info.textureImage.fill(QColor(40, 200, 90));
    info.outlineEnabled = true;
    info.outlinePen = QPen(QBrush(QColor(255, 255, 255, 160)), 2.5, Qt::DashLine, Qt::RoundCap, Qt::MiterJoin);
    info.shadowEnabled = true;
    info.shadowOffsetX = -6.5;
    info.shadowOffsetY = 11;
    info.shadowBlur = 14.25;
    info.shadowColor = QColor(0, 0, 0, 170);
    info.transitionIndex = 24;
    info.transitionDuration = 1500;
    info.stayDuration = 3200;
    info.displaySize = QSize(1280, 240);
    info.text = QStringLiteral("欢迎光临\n方正舒体与微软雅黑");
    info.horizontalScroll = false;
    info.scrollOffset = 17;
    info.scrollSpeed = 9;
    info.scrollGap = 120;
    return info;
}

// Each field of the settings as a digest of its stored form, by name.
QMap<QString, QString> fieldsOf(const OvRovivizeRoreInfo &info)
{
    QMap<QString, QString> fields;
    auto add = [&fields](const char *name, const auto &value) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(OvRovivizeRoreInfo::streamVersion);
        out << value;
        fields.insert(QString::fromLatin1(name),
                      QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
    };
    add("font", info.font);
    add("underline", info.underline);
    add("alignment", qint32(info.alignment));
    add("backgroundColor", info.backgroundColor);
    add("fillBrush", info.fillBrush);
    add("textureImage", info.textureImage);
    add("outlineEnabled", info.outlineEnabled);
    add("outlinePen", info.outlinePen);
    add("shadowEnabled", info.shadowEnabled);
    add("shadowOffsetX", info.shadowOffsetX);
    add("shadowOffsetY", info.shadowOffsetY);
    add("shadowBlur", info.shadowBlur);
    add("shadowColor", info.shadowColor);
    add("transitionIndex", qint32(info.transitionIndex));
    add("transitionDuration", qint32(info.transitionDuration));
    add("stayDuration", qint32(info.stayDuration));
    add("displaySize", info.displaySize);
    add("text", info.text);
    add("horizontalScroll", info.horizontalScroll);
    add("scrollOffset", qint32(info.scrollOffset));
    add("scrollSpeed", qint32(info.scrollSpeed));
    add("scrollGap", qint32(info.scrollGap));
    return fields;
}

QString fieldsLine(const QMap<QString, QString> &fields)
{
    QStringList parts;
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        parts.append(field.key() + QLatin1Char('=') + field.value());
    return parts.join(QLatin1Char(' '));
}

QMap<QString, QString> fieldsFromLine(const QString &line)
{
    QMap<QString, QString> fields;
    for (const QString &part : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        fields.insert(part.section(QLatin1Char('='), 0, 0), part.section(QLatin1Char('='), 1));
    return fields;
}

// The names of the fields whose values differ, or that one side lacks.
std::string differing(const QMap<QString, QString> &a, const QMap<QString, QString> &b)
{
    QStringList names;
    for (auto field = a.cbegin(); field != a.cend(); ++field)
        if (b.value(field.key()) != field.value())
            names.append(field.key());
    for (auto field = b.cbegin(); field != b.cend(); ++field)
        if (!a.contains(field.key()))
            names.append(field.key());
    return names.join(QLatin1Char(' ')).toStdString();
}

void runLine(const QString &line, std::unique_ptr<OvProject> &opened)
{
    const QString argument = line.section(QLatin1Char(' '), 1);
    if (line == QLatin1String("add")) {
        auto *group = OvSafeObject::castGet<OvMediaGroup>(mediaGroupId);
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddRovivizeRore>(wordArtId, group));
        say(QStringLiteral("added %1").arg(OvSafeObject::castGet<OvColofulWordMediaItem>(wordArtId) ? "yes" : "no"));
    } else if (line == QLatin1String("modify")) {
        const bool ran = OvMediaCommands::instance()->modifyWordArt(wordArtId, showSettings());
        say(QStringLiteral("modified %1").arg(ran ? "yes" : "no"));
    } else if (line == QLatin1String("fields")) {
        auto *item = OvSafeObject::castGet<OvColofulWordMediaItem>(wordArtId);
        say(QStringLiteral("fields %1").arg(item ? fieldsLine(fieldsOf(item->wordParams())) : QStringLiteral("none")));
    } else if (line.startsWith(QLatin1String("save "))) {
        OvProject project(projectId, argument, argument + QStringLiteral(".data"), 0, nullptr);
        QString error;
        const bool written = project.writeMainFile(project.toDataPack(), QString(), QString(), &error);
        say(QStringLiteral("saved %1 %2").arg(written ? "yes" : "no", error));
    } else if (line.startsWith(QLatin1String("open "))) {
        opened = std::make_unique<OvProject>(projectId, argument, argument + QStringLiteral(".data"), 0, nullptr);
        say(QStringLiteral("opened %1").arg(opened->openFromFile() ? "yes" : "no"));
    }
}

// A station process: its name, role, secret and the port of the station to
// join come from its environment. The opening station starts with an empty
// library; the others hold the media library the project shares.
int runStation()
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    InvokerHelper::initOnLoad();
    int result = 0;
    {
        OvMediaLibraryManager library;
        OvProjectManager projects;
        if (!qEnvironmentVariableIsSet("OV_STATION_OPENS"))
            library.createGroup(mediaGroupId, QStringLiteral("素材"), 1, nullptr, -1, false, true);
        NetworkTest::CoreEnvironmentStation station(false);
        std::unique_ptr<OvProject> opened;
        result = station.runLines([&opened](const QString &line) { runLine(line, opened); });
        if (opened)
            opened->close();
    }
    return result;
}

TEST(WordArtStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(runStation(), 0);
}

TEST(WordArtStations, SettingsChangedOnTheMasterReadBackOnTheSlaveAndFromItsProject)
{
    QTemporaryDir homes;
    QTemporaryDir projects;
    // The master relates with the other station, a backup, on its own.
    NetworkTest::CoreStationPair pair(stationCase, backupRole, masterRole);
    ASSERT_TRUE(pair.joined()) << pair.all().toStdString();
    StationProcess &master = pair.master;
    StationProcess &slave = pair.slave;

    ASSERT_EQ(master.answerTo("add", "added"), "yes") << master.said().toStdString();
    ASSERT_TRUE(master.waitFor("sent 219 ")) << master.said().toStdString();
    // A new item's settings, as this process makes them.
    const QString fresh = fieldsLine(fieldsOf(OvColofulWordMediaItem(QStringLiteral("{fresh}")).wordParams()));
    EXPECT_EQ(slave.askUntil("fields", fresh), fresh) << "the slave makes the item under its GUID";

    const QMap<QString, QString> expected = fieldsOf(showSettings());
    ASSERT_EQ(expected.size(), 22) << "every field but the run-time ticker strip";
    ASSERT_EQ(master.answerTo("modify", "modified"), "yes") << master.said().toStdString();
    ASSERT_TRUE(master.waitFor("sent 239 ")) << master.said().toStdString();
    const QString expectedLine = fieldsLine(expected);
    EXPECT_EQ(differing(fieldsFromLine(master.answerTo("fields", "fields")), expected), "");
    const QMap<QString, QString> onSlave = fieldsFromLine(slave.askUntil("fields", expectedLine));
    EXPECT_EQ(differing(onSlave, expected), "") << "fields that differ on the slave";

    // The slave's project carries the settings; a third station opens it.
    const QString file = projects.filePath(QStringLiteral("show.y4"));
    ASSERT_TRUE(slave.answerTo("save " + file, "saved").startsWith("yes")) << slave.said().toStdString();
    StationProcess reader(stationCase, homes.filePath("reader"), "reader", backupRole, "another-group",
                          0, {{QStringLiteral("OV_STATION_OPENS"), QStringLiteral("1")}});
    ASSERT_NE(reader.port(), 0) << reader.said().toStdString();
    ASSERT_EQ(reader.answerTo("open " + file, "opened"), "yes") << reader.said().toStdString();
    const QMap<QString, QString> reopened = fieldsFromLine(reader.answerTo("fields", "fields"));
    EXPECT_EQ(differing(reopened, expected), "") << "fields that differ in the opened project";
    EXPECT_EQ(slave.count("sent "), 0) << "a received command is not sent on";
}

} // namespace WordArtStationsTest

namespace WordArtStationsTest {

// The modify command carries the settings under "_key1" as the bytes of the
// stored form, in data-stream version 18 whatever this Qt's default is.
TEST(WordArtStations, TheModifyCommandCarriesTheStoredFormUnderKeyOne)
{
    InvokerHelper::initOnLoad();
    OvColofulWordMediaItem item(QStringLiteral("{carried}"));
    const CmdImpl::Media::ModifyRovivizeRore command(&item, showSettings());
    const QByteArray carried = command.args().value(QStringLiteral("_key1")).toByteArray();
    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        RovivizeRore::writeWordArtStyle(out, showSettings());
    }
    EXPECT_EQ(carried, written);
    OvRovivizeRoreInfo read;
    QDataStream in(carried);
    in.setVersion(QDataStream::Qt_5_12);
    RovivizeRore::readWordArtStyle(in, read);
    ASSERT_EQ(in.status(), QDataStream::Ok);
    EXPECT_EQ(differing(fieldsOf(read), fieldsOf(showSettings())), "");
}

} // namespace WordArtStationsTest
