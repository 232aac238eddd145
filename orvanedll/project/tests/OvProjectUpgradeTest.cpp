// The upgrade of older project files: the version table, the checks, and one
// golden file per layout version upgraded to the current layout.
#include "project/OvProjectManager.h"
#include "project/OvProjectUpgrade.h"

#include "OvProjectTestSupport.h"

#include "datapack/OvDataPackXml.h"
#include "support/OvBusRecorder.h"
#include "support/OvTestPaths.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <functional>

namespace {

QString fixture(const QString &name)
{
    return OvTest::sourceDir() + QStringLiteral("/orvanedll/project/tests/upgrade/") + name;
}

QString readText(const QString &file)
{
    QFile input(file);
    input.open(QIODevice::ReadOnly);
    return QString::fromUtf8(input.readAll());
}

// The stages a converted program names; they are no new GUIDs.
const QStringList &fixedStages()
{
    static const QStringList stages{"{2C9AD52A-8AD8-42CD-B2AE-22F718A46C62}", "{149E763C-327B-4438-A932-65C8D4131485}",
                                    "{703F0746-1091-4CA4-A1DF-31C05B11E3F6}", "{0707F2BA-3C29-49E9-929E-302A33AF785F}",
                                    "{30ADCC20-7745-4EF4-A0C0-0EC15BFD740C}"};
    return stages;
}

// The pack as indented XML, with every GUID the upgrade made (one the input
// does not hold) named by its order of appearance.
QString normalised(const OvDataPack &pack, const QString &input)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    OvDataPackXml::write(writer, pack);
    static const QRegularExpression guid(QStringLiteral("\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f-]{27}\\}"));
    QStringList made;
    QString result;
    int last = 0;
    for (auto match = guid.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        result += text.mid(last, found.capturedStart() - last);
        QString value = found.captured();
        if (!input.contains(value, Qt::CaseInsensitive) && !fixedStages().contains(value)) {
            if (!made.contains(value))
                made.append(value);
            value = QStringLiteral("{new-%1}").arg(made.indexOf(value));
        }
        result += value;
        last = found.capturedEnd();
    }
    return result + text.mid(last);
}

void writeProject(const QString &file, const QString &version, int children)
{
    QFile output(file);
    output.open(QIODevice::WriteOnly);
    QString text = QStringLiteral("<Project guid=\"{6F1D2C3B-0000-4000-8000-000000000999}\"");
    if (!version.isNull())
        text += QStringLiteral(" project_version=\"%1\"").arg(version);
    text += QStringLiteral(">");
    for (int i = 0; i < children; ++i)
        text += QStringLiteral("<C%1/>").arg(i);
    output.write((text + QStringLiteral("</Project>")).toUtf8());
}

} // namespace

class OvProjectUpgradeTest : public ProjectTest
{
};

TEST_F(OvProjectUpgradeTest, VersionTable)
{
    struct Case { const char *version; const char *said; int bus; };
    const Case cases[] = {
        {"4.2", "工程文件版本过新，无法加载！", 1163},  {"5.0", "工程文件版本过新，无法加载！", 1163},
        {"4.10", "工程文件版本过新，无法加载！", 1163}, {"4.1.0", "工程文件版本过新，无法加载！", 1163},
        {"4", "工程文件版本过老，无法加载！", 1154},    {"abc", "工程文件版本过老，无法加载！", 1154},
        {"", "工程文件版本过老，无法加载！", 1154},     {nullptr, "工程文件版本过老，无法加载！", 1154},
        {"2.1", "工程文件版本过老，无法加载！", 1154},  {"2.2", "工程文件版本过老，无法加载！", 1154},
        {"3.10", "工程文件版本过老，无法加载！", 1154}, {"3.4", "工程文件数据异常，无法加载！", 0},
        {"4.1", "工程文件数据异常，无法加载！", 0},
    };
    for (const Case &c : cases) {
        const QString file = path("v.y4");
        // Nine children: abnormal for every row that gets to its check.
        writeProject(file, c.version ? QString::fromUtf8(c.version) : QString(), 9);
        OvDialogAutoAnswer answers;
        QStringList said;
        answerBox(answers, said, QStringLiteral("确认"));
        OvBusRecorder bus{1154, 1163};
        EXPECT_FALSE(OvProjectUpgrade::instance()->checkAndUpgrade(file)) << c.version;
        QCoreApplication::processEvents();
        EXPECT_EQ(said, QStringList{QStringLiteral("打开工程|") + QString::fromUtf8(c.said)}) << c.version;
        EXPECT_EQ(bus.ids, c.bus ? QList<int>{c.bus} : QList<int>{}) << c.version;
    }
}

TEST_F(OvProjectUpgradeTest, MissingFilesAndTwelveWrongChildren)
{
    OvDialogAutoAnswer answers;
    QStringList said;
    settings()->setConfigValue(QStringLiteral("RT_AutoTesting"), true);
    OvBusRecorder bus{1154};
    EXPECT_FALSE(OvProjectUpgrade::instance()->checkAndUpgrade(path("none.y4")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(said.isEmpty()) << "the automatic tester sees no box";
    EXPECT_EQ(bus.ids, QList<int>{1154});

    settings()->setConfigValue(QStringLiteral("RT_AutoTesting"), false);
    answerBox(answers, said, QStringLiteral("确认"));
    EXPECT_FALSE(OvProjectUpgrade::instance()->checkAndUpgrade(path("none.y4")));
    EXPECT_EQ(said, QStringList{"打开工程|工程文件不存在或者已损坏！"});

    // Twelve children of the wrong names are not a current project.
    writeProject(path("wrong.y4"), QStringLiteral("4.1"), 12);
    answerBox(answers, said, QStringLiteral("确认"));
    EXPECT_FALSE(OvProjectUpgrade::instance()->checkAndUpgrade(path("wrong.y4")));
    EXPECT_EQ(said.last(), "打开工程|工程文件数据异常，无法加载！");
    // A 3.5 file of twelve unknown children upgrades into no current layout.
    writeProject(path("wrong35.y4"), QStringLiteral("3.5"), 12);
    answerBox(answers, said, QStringLiteral("确认"));
    EXPECT_FALSE(OvProjectUpgrade::instance()->checkAndUpgrade(path("wrong35.y4")));
    EXPECT_EQ(said.last(), "打开工程|工程文件不完整，无法加载！");
}

TEST_F(OvProjectUpgradeTest, EveryRowUpgradesToItsGoldenFile)
{
    const bool update = qEnvironmentVariableIsSet("OV_UPDATE_GOLDEN");
    const QStringList versions{"2.3", "2.4", "2.5", "2.6", "2.7", "2.8", "2.9", "3.0", "3.1", "3.2",
                               "3.3", "3.4", "3.5", "3.6", "3.7", "3.8", "3.9", "4.0", "4.1", "04.1"};
    for (const QString &version : versions) {
        const QString input = fixture((version == "04.1" ? QStringLiteral("4.1") : version) + ".y4");
        QString file = input;
        if (version == "04.1") {
            file = path("04.y4");
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            out.write(readText(input).replace("project_version=\"4.1\"", "project_version=\"04.1\"").toUtf8());
        }
        OvDialogAutoAnswer answers;
        const std::shared_ptr<OvProjectData> data = OvProjectUpgrade::instance()->checkAndUpgrade(file);
        ASSERT_TRUE(data) << version.toStdString();
        EXPECT_EQ(answers.answered() + answers.timedOut(), 0) << "no box for " << version.toStdString();
        const QString result =
            normalised(data->pack, readText(input)).replace("project_version=\"04.1\"", "project_version=\"4.1\"");
        const QString golden = fixture((version == "04.1" ? QStringLiteral("4.1") : version) + ".expected.y4");
        if (update && version != "04.1") {
            QFile out(golden);
            out.open(QIODevice::WriteOnly);
            out.write(result.toUtf8());
            continue;
        }
        if (update)
            continue;
        EXPECT_EQ(result.toStdString(), readText(golden).toStdString()) << version.toStdString();
    }
}

TEST_F(OvProjectUpgradeTest, ARecordHandedOutStaysIntactAfterTheNextCall)
{
    const std::shared_ptr<OvProjectData> first = OvProjectUpgrade::instance()->checkAndUpgrade(fixture("2.3.y4"));
    ASSERT_TRUE(first);
    const QString before = normalised(first->pack, QString());
    const std::shared_ptr<OvProjectData> second = OvProjectUpgrade::instance()->checkAndUpgrade(fixture("4.1.y4"));
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(normalised(first->pack, QString()), before);
}

// The pictures file an old project keeps beside its main file: its pictures
// are read through the bounded reader, and a crafted file costs its pictures
// (the operator is told why) but not the project.
TEST_F(OvProjectUpgradeTest, ASidePicturesFileIsReadBoundedAndACraftedOneIsRefusedWithAMessage)
{
    const QString main = path("old.y4");
    QFile::copy(fixture("2.3.y4"), main);
    const QString side = OvProjectManager::sideFilePath(QString(main).replace(QLatin1Char('/'), QLatin1Char('\\')));
    QDir().mkpath(QFileInfo(side).absolutePath());
    const QString key = QStringLiteral("{6F1D2C3B-0000-4000-8000-000000000001}");
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const auto sideFile = [&side](const std::function<void(QDataStream &)> &write) {
        QFile out(side);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QDataStream stream(&out);
        write(stream);
    };

    sideFile([&](QDataStream &out) { out << QMap<QString, QImage>{{key, picture}}; });
    {
        OvDialogAutoAnswer answers;
        const std::shared_ptr<OvProjectData> data = OvProjectUpgrade::instance()->checkAndUpgrade(main);
        ASSERT_TRUE(data);
        EXPECT_EQ(answers.answered() + answers.timedOut(), 0);
        ASSERT_TRUE(data->images.contains(key));
        EXPECT_EQ(data->images.value(key).size(), QSize(4, 3));
    }

    struct Crafted
    {
        const char *what;
        std::function<void(QDataStream &)> write;
    };
    const Crafted crafted[] = {
        {"a count of two thousand million", [&](QDataStream &out) { out << quint32(0x7fffffff) << key; }},
        {"a key that climbs out of the thumbnail folder",
         [&](QDataStream &out) { out << QMap<QString, QImage>{{QStringLiteral("../../x"), picture}}; }},
        {"a picture cut short",
         [&](QDataStream &out) { out << quint32(1) << key << qint32(1) << QByteArray("\x89PNG\r\n", 6); }},
    };
    for (const Crafted &c : crafted) {
        sideFile(c.write);
        OvDialogAutoAnswer answers;
        QStringList said;
        answerBox(answers, said, QStringLiteral("确认"));
        const std::shared_ptr<OvProjectData> data = OvProjectUpgrade::instance()->checkAndUpgrade(main);
        ASSERT_TRUE(data) << c.what << ": the project itself was refused";
        EXPECT_FALSE(data->images.contains(key)) << c.what;
        EXPECT_FALSE(data->images.contains(QStringLiteral("../../x"))) << c.what;
        ASSERT_EQ(said.size(), 1) << c.what;
        EXPECT_TRUE(said.first().startsWith(QStringLiteral("打开工程|工程的图片文件已损坏"))) << c.what;
    }
}
