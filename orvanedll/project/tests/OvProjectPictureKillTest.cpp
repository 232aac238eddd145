// Saves of a project with 200 media items and a picture for each, killed with
// SIGKILL at random moments: a second process opens the project and saves it
// with new pictures over and over. After every kill the main file opens and
// every picture is a whole JPEG; after the next start no temporary file is
// left beside the project. OV_PROJECT_KILL_ROUNDS sets the number of kills
// (20 by default; the long run takes 100).
#include "project/OvProjectFile.h"
#include "project/OvProjectManager.h"

#include "OvLibraryPackMaker.h"
#include "OvProjectTestSupport.h"

#include "safefile/OvSafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>
#include <cstdio>

namespace {

const char *pictureLoopVariable = "OV_PROJECT_PICTURE_SAVE_LOOP";
constexpr int itemCount = 200;

// A thumbnail that differs per item and per save, with detail enough for
// its JPEG to take a few writes.
QPixmap pictureOf(int item, int version)
{
    QImage picture(160, 90, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7 + item) & 0xFF, (y * 11 + version * 29) & 0xFF, (x * y + item) & 0xFF));
    return QPixmap::fromImage(picture);
}

bool isWholeJpeg(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return bytes.startsWith("\xFF\xD8") && bytes.endsWith("\xFF\xD9") && !QImage::fromData(bytes, "JPG").isNull();
}

// What a kill may leave: the main file with every item, and a whole picture
// for each of them; empty when so, else what is wrong.
QString faultOf(const QString &mainFile, const QString &dataFolder)
{
    const OvDataPack root = OvProjectManager::readProjectXml(mainFile);
    if (!root.isValid() || root.child(QStringLiteral("Medialibs")).firstChild().childCount() != itemCount)
        return QStringLiteral("the main file is missing or torn");
    for (int i = 0; i < itemCount; ++i) {
        const QString picture =
            dataFolder + QLatin1Char('/') + OvProjectFile::thumbnailFolder + QLatin1Char('/') + OvLibraryPackMaker::itemKey(i) + ".jpg";
        if (!isWholeJpeg(picture))
            return QStringLiteral("the picture %1 is missing or torn").arg(picture);
    }
    return QString();
}

QStringList temporaryFilesIn(const QStringList &folders)
{
    QStringList found;
    for (const QString &folder : folders)
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            if (name.contains(OvSafeFile::tempMarker))
                found.append(folder + QLatin1Char('/') + name);
    return found;
}

} // namespace

using OvProjectPictureKillTest = ProjectTest;

// The saving process: opens the project and saves it with new pictures
// until killed.
TEST_F(OvProjectPictureKillTest, SaveLoopChild)
{
    const QString file = qEnvironmentVariable(pictureLoopVariable);
    if (file.isEmpty())
        GTEST_SKIP() << "runs as the saving process of KilledSavesLeaveTheProjectAndItsPicturesWhole";
    OvProjectManager manager;
    ASSERT_TRUE(manager.openProjectFile(file));
    std::printf("READY\n");
    std::fflush(stdout);
    for (int version = 1;; ++version) {
        for (int i = 0; i < itemCount; ++i)
            manager.setProjectImage(OvLibraryPackMaker::itemKey(i), pictureOf(i, version));
        settings()->setConfigValue(QStringLiteral("Volume"), version % 100);
        manager.saveProject();
    }
}

TEST_F(OvProjectPictureKillTest, KilledSavesLeaveTheProjectAndItsPicturesWhole)
{
    const int rounds = qEnvironmentVariableIsSet("OV_PROJECT_KILL_ROUNDS")
                           ? qEnvironmentVariableIntValue("OV_PROJECT_KILL_ROUNDS")
                           : 20;
    const QString mainFile = path(QStringLiteral("show/Project.y4"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("show"))));
    QString dataFolder;
    qint64 saveMs = 0;
    {
        OvProjectManager manager;
        OvProjectParts::shared().keep(QStringLiteral("Medialibs"), OvLibraryPackMaker::oneGroupOfFiles(itemCount, 4, QStringLiteral("picture"), QStringLiteral("png")));
        manager.createProject(mainFile, QString());
        for (int i = 0; i < itemCount; ++i)
            manager.setProjectImage(OvLibraryPackMaker::itemKey(i), pictureOf(i, 0));
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(manager.saveProject()) << manager.lastSaveError().toStdString();
        saveMs = qMax<qint64>(clock.elapsed(), 5);
        dataFolder = manager.projectDataPath();
        manager.closeProject();
        OvProjectParts::shared().keep(QStringLiteral("Medialibs"), OvDataPack());
    }
    ASSERT_EQ(faultOf(mainFile, dataFolder), QString());
    const QStringList folders{path(QStringLiteral("show")), dataFolder,
                              dataFolder + QLatin1Char('/') + OvProjectFile::thumbnailFolder};

    int leftTemporaries = 0;
    for (int kill = 1; kill <= rounds; ++kill) {
        QProcess saver;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(pictureLoopVariable), mainFile);
        saver.setProcessEnvironment(env);
        saver.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=OvProjectPictureKillTest.SaveLoopChild")});
        QByteArray out;
        while (!out.contains("READY") && saver.waitForReadyRead(30000))
            out += saver.readAllStandardOutput();
        ASSERT_TRUE(out.contains("READY")) << (out + saver.readAllStandardError()).toStdString();
        // Anywhere in the first saves: the gathering, the pictures, the main
        // file, the removal of what is no longer kept.
        QThread::msleep(QRandomGenerator::global()->bounded(quint32(3 * saveMs)));
        ::kill(pid_t(saver.processId()), SIGKILL);
        saver.waitForFinished(30000);
        leftTemporaries += temporaryFilesIn(folders).isEmpty() ? 0 : 1;
        const QString fault = faultOf(mainFile, dataFolder);
        ASSERT_TRUE(fault.isEmpty()) << "after kill " << kill << ": " << fault.toStdString();
    }
    std::printf("%d kills, %d left temporary files (a save %lld ms)\n", rounds, leftTemporaries,
                static_cast<long long>(saveMs));

    // The next start clears what the last kill left.
    OvProjectManager manager;
    ASSERT_TRUE(manager.openProjectFile(mainFile));
    EXPECT_EQ(temporaryFilesIn(folders), QStringList());
    EXPECT_EQ(QDir(dataFolder + QLatin1Char('/') + OvProjectFile::thumbnailFolder).entryList({"*.jpg"}).size(), itemCount);
    manager.closeProject();
}
