// The main file: its header, children and temporary name, the atomic
// replacement, the pictures, and the names the format fixes.
#include "project/OvProject.h"
#include "project/OvProjectFile.h"
#include "project/OvProjectManager.h"

#include "OvProjectTestSupport.h"

#include "safefile/OvOrderedWriter.h"
#include "safefile/OvSafeFile.h"

#include <QDataStream>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTimer>
#include <QXmlStreamReader>

#include <chrono>
#include <future>


namespace {

const QString guid = QStringLiteral("{11111111-2222-3333-4444-555555555555}");

QPixmap filledPicture(Qt::GlobalColor colour)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(colour);
    return QPixmap::fromImage(picture);
}

QStringList rootAttributes(const QString &file)
{
    QFile input(file);
    input.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&input);
    while (reader.readNextStartElement()) {
        QStringList names;
        for (const QXmlStreamAttribute &attribute : reader.attributes())
            names.append(attribute.name().toString());
        return names;
    }
    return {};
}

} // namespace

using OvProjectFileTest = ProjectTest;

TEST_F(OvProjectFileTest, RootPackHasTheHeaderInOrderAndTheTwelveChildrenAndReadsBackEqual)
{
    OvProject project(guid, path("show.y4"), path("data"), 0, nullptr);
    const OvDataPack root = project.toDataPack();
    ASSERT_TRUE(project.writeMainFile(root, QString(), QString()));
    EXPECT_EQ(rootAttributes(path("show.y4")),
              (QStringList{"product", "version", "project_version", "guid", "project_type", "productMajorCode",
                           "productMinorCode", "mute", "volume", "black"}));
    const OvDataPack read = OvProjectManager::readProjectXml(path("show.y4"));
    ASSERT_TRUE(read.isValid());
    QStringList names;
    for (const OvDataPack &child : read.children())
        names.append(child.name());
    EXPECT_EQ(names, OvProjectParts::childNames());
    EXPECT_EQ(read.valueText("project_version"), "4.1");
    EXPECT_EQ(read.valueText("version"), "5.1.0.22789");
    EXPECT_EQ(read.valueText("volume"), "50");
    EXPECT_EQ(read.valueText("mute"), "false");
    EXPECT_TRUE(read.compare(root)) << "run-time values are left out of the file and of the comparison";
    EXPECT_FALSE(read.contains("optSymbol"));
    EXPECT_EQ(read.child("TimeCode").valueText("mark"), "TimeCode-content");
    EXPECT_FALSE(QFileInfo::exists(path("show.y4") + OvProjectFile::tempSuffix));
}

TEST_F(OvProjectFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    OvDataPack first;
    first.setName("Project");
    first.setValue("guid", guid);
    ASSERT_TRUE(OvProjectFile::writeDocument(path("Project.y4"), first));
    QFile old(path("Project.y4"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();

    // A value XML cannot carry makes the writer fail.
    OvDataPack broken = first.clone();
    broken.setValue("bad", QString(QChar(0x1)));
    QString error;
    EXPECT_FALSE(OvProjectFile::writeDocument(path("Project.y4"), broken, &error));
    EXPECT_FALSE(error.isEmpty());
    // A temporary name that cannot be opened (a folder stands there).
    ASSERT_TRUE(QDir().mkpath(path("Project.y4") + OvProjectFile::tempSuffix));
    EXPECT_FALSE(OvProjectFile::writeDocument(path("Project.y4"), first));
    ASSERT_TRUE(QDir().rmdir(path("Project.y4") + OvProjectFile::tempSuffix));

    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(path("Project.y4") + OvProjectFile::tempSuffix));
    // The format's temporary name is the safe writer's, so the next start
    // finds and removes what a killed save left.
    EXPECT_EQ(OvProjectFile::tempSuffix, OvSafeFile::tempMarker);
}

TEST_F(OvProjectFileTest, PicturesLandInTheWriteFolderKeyedByGuidOnly)
{
    OvProject project(guid, path("show.y4"), path("data"), 0, nullptr);
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString key = QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
    project.setImage(key, QPixmap::fromImage(red));
    project.setImage(QStringLiteral("../../escape"), QPixmap::fromImage(red));
    QDir().mkpath(path("export/thumbnail"));
    QFile stale(path("export/thumbnail/{00000000-0000-0000-0000-000000000000}.jpg"));
    stale.open(QIODevice::WriteOnly);
    stale.close();
    ASSERT_TRUE(project.writeMainFile(project.toDataPack(), path("export"), QString()));
    EXPECT_TRUE(QFileInfo::exists(path("export/Project.y4")));
    EXPECT_TRUE(QFileInfo::exists(path("export/thumbnail/") + key + ".jpg"));
    EXPECT_FALSE(QFileInfo::exists(stale.fileName())) << "the folder is refilled";
    EXPECT_EQ(QDir(path("export/thumbnail")).entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(path("escape.jpg")));
    EXPECT_FALSE(QFileInfo::exists(path("show.y4"))) << "another folder leaves the main file alone";
}

// A save writes the pictures that changed since the last save into that
// folder, and one whose file went; the others stay as they were written.
TEST_F(OvProjectFileTest, ASaveWritesOnlyThePicturesThatChangedOrWent)
{
    OvProject project(guid, path("show.y4"), path("data"), 0, nullptr);
    const QStringList keys{QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-000000000001}"),
                           QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-000000000002}"),
                           QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-000000000003}")};
    for (const QString &key : keys)
        project.setImage(key, filledPicture(Qt::red));
    ASSERT_TRUE(project.writeMainFile(project.toDataPack(), path("export"), QString()));
    const auto file = [&](int i) { return path("export/thumbnail/") + keys.at(i) + QStringLiteral(".jpg"); };
    // Marked as old, so that a rewrite shows as a new time.
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    for (int i = 0; i < keys.size(); ++i) {
        QFile picture(file(i));
        ASSERT_TRUE(picture.open(QIODevice::ReadWrite));
        ASSERT_TRUE(picture.setFileTime(old, QFileDevice::FileModificationTime));
    }
    project.setImage(keys.at(1), filledPicture(Qt::blue));
    ASSERT_TRUE(QFile::remove(file(2)));

    ASSERT_TRUE(project.writeMainFile(project.toDataPack(), path("export"), QString()));
    EXPECT_EQ(QFileInfo(file(0)).lastModified(), old) << "unchanged: not written again";
    EXPECT_NE(QFileInfo(file(1)).lastModified(), old) << "changed: written again";
    EXPECT_EQ(QImage(file(1)).pixelColor(10, 10).blue() > 200, true);
    EXPECT_TRUE(QFileInfo::exists(file(2))) << "its file went: written again";
    // Another folder gets every picture.
    ASSERT_TRUE(project.writeMainFile(project.toDataPack(), path("copy"), QString()));
    EXPECT_EQ(QDir(path("copy/thumbnail")).entryList(QDir::Files).size(), 3);
}

// The files of a save are written off the window's thread while its event
// loop turns: with the writer thread held busy, a timer of the window fires
// during the save (and frees the writer), and the save then ends with its
// files in place. A picture taken meanwhile is not the one written, so the
// next save writes it.
TEST_F(OvProjectFileTest, TheWindowTurnsWhileASaveWaitsForTheDisk)
{
    OvProject project(guid, path("show.y4"), path("data"), 0, nullptr);
    const QString key = QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
    project.setImage(key, filledPicture(Qt::red));
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Held for at most half a minute: a save that waits on the window's
    // thread ends after that, with the timer not yet run.
    OvOrderedWriter::shared().post([released] { released.wait_for(std::chrono::seconds(30)); });
    bool saving = true;
    bool firedDuringTheSave = false;
    QTimer::singleShot(10, [&] {
        firedDuringTheSave = saving;
        project.setImage(key, filledPicture(Qt::blue));
        release.set_value();
    });
    ASSERT_TRUE(project.writeMainFile(project.toDataPack(), path("export"), QString()));
    saving = false;
    EXPECT_TRUE(firedDuringTheSave);
    EXPECT_TRUE(QFileInfo::exists(path("export/Project.y4")));
    const QString picture = path("export/thumbnail/") + key + ".jpg";
    EXPECT_GT(QImage(picture).pixelColor(10, 10).red(), 200) << "the picture as the save found it";
    ASSERT_TRUE(project.writeMainFile(project.toDataPack(), path("export"), QString()));
    EXPECT_GT(QImage(picture).pixelColor(10, 10).blue(), 200) << "the picture taken during the save, at the next";
    OvOrderedWriter::shared().flush();
}

TEST(OvProjectFileNames, GuidPatternAndSaveTarget)
{
    EXPECT_TRUE(OvProjectFile::isGuid(guid));
    for (const char *text : {"", "{nullptr_guid}", "../..", "{11111111-2222-3333-4444-55555555555}",
                             "11111111-2222-3333-4444-555555555555", "{11111111-2222-3333-4444-555555555555}/x"})
        EXPECT_FALSE(OvProjectFile::isGuid(QLatin1String(text))) << text;

    struct Case { const char *path; bool rename; const char *target; };
    const Case cases[] = {
        {"D:\\show.v1.xml", true, "D:\\show.v1.y4"},
        {"D:\\show.y4", false, "D:\\show.y4"},
        {"D:\\my.shows\\show", true, "D:\\my.shows\\show.y4"},
        {"/home/a/my.shows/show", true, "/home/a/my.shows/show.y4"},
        {"/home/a/show.y4", false, "/home/a/show.y4"},
        {"", false, ""},
    };
    for (const Case &c : cases) {
        const auto [rename, target] = OvProjectManager::saveTargetOf(QLatin1String(c.path));
        EXPECT_EQ(rename, c.rename) << c.path;
        EXPECT_EQ(target, QLatin1String(c.target)) << c.path;
    }
}

TEST(OvProjectFileNames, SideFileNamesFollowTheWindowsPathDigest)
{
    const QString name = OvProjectManager::sideFilePath(QStringLiteral("C:/shows/a.y4"));
    EXPECT_EQ(name, OvProjectManager::sideFilePath(QStringLiteral("C:\\shows\\a.y4")));
    EXPECT_TRUE(name.endsWith(".dat"));
    EXPECT_FALSE(QFileInfo(name).fileName().contains('/'));
    EXPECT_TRUE(OvProjectManager::legacySideFilePath(QStringLiteral("C:\\shows\\a.y4"), QStringLiteral("../x")).isEmpty());
    EXPECT_TRUE(OvProjectManager::legacySideFilePath(QStringLiteral("C:\\shows\\a.y4"), guid).endsWith(guid + ".dat"));
}

TEST(OvProjectSerialization, TheItemsDataRoundTripsAndHostileStreamsGiveAnEmptyMap)
{
    QVariantMap map{{"{11111111-2222-3333-4444-555555555555}", QByteArray("word art")}, {"{2}", QByteArray()}};
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << map;
    }
    EXPECT_EQ(OvProject::readSerializationMap(bytes), map);
    EXPECT_TRUE(OvProject::readSerializationMap(bytes.left(bytes.size() - 3)).isEmpty());

    // A list value claiming two thousand million entries.
    QByteArray hostile;
    {
        QDataStream stream(&hostile, QIODevice::WriteOnly);
        stream << quint32(1) << QStringLiteral("k") << quint32(QMetaType::QStringList) << qint8(0) << quint32(0x7fffffff);
    }
    EXPECT_TRUE(OvProject::readSerializationMap(hostile).isEmpty());
}
