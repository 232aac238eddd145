// The recent-project tile's "show in file manager" on a private session bus
// run by a real dbus-daemon: the file manager's ShowItems gets the file's
// URL; without a file manager the folder goes to the desktop's URL handler.
// And "删除工程" on a project that shares its folder with other files moves
// only the project's own file to the trash.
#include "shell/OvFileManagerReveal.h"
#include "shell/window/OvFileThumbItemWidget.h"
#include "shell/OvStartPageSource.h"
#include "shell/window/ProjectPage.h"

#include "ovconfig/OvConfiger.h"
#include "support/OvFakeFileManager.h"
#include "support/OvPrivateDBusDaemon.h"
#include "support/OvWaitUntil.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Records what the desktop would open for file URLs.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};
}

TEST(FileManagerReveal, ShowItemsGetsTheFileUrlOnThePrivateBus)
{
    OvTest::PrivateDBusDaemon daemon;
    ASSERT_FALSE(daemon.address.isEmpty()) << "dbus-daemon did not start";
    OvTest::FakeFileManagerThread fileManager(daemon.address);
    fileManager.start();
    ASSERT_TRUE(OvTest::waitUntil([&] { return fileManager.service.load() != nullptr; }));

    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("show with blank.y4"));
    QFile(project).open(QIODevice::WriteOnly);
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    {
        QDBusConnection tileBus = QDBusConnection::connectToBus(daemon.address, QStringLiteral("tile"));
        ASSERT_TRUE(tileBus.isConnected());
        EXPECT_TRUE(OvFileManagerReveal::revealOn(project, tileBus));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("tile"));
    EXPECT_EQ(fileManager.service.load()->received(), QStringList{QUrl::fromLocalFile(project).toString()});
    EXPECT_TRUE(catcher.opened.isEmpty());   // no fallback while the file manager answers
    fileManager.quit();
    fileManager.wait();

    // The bus without a file manager: the folder is opened instead.
    {
        QDBusConnection tileBus = QDBusConnection::connectToBus(daemon.address, QStringLiteral("tile"));
        EXPECT_TRUE(OvFileManagerReveal::revealOn(project, tileBus));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("tile"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.at(0), QUrl::fromLocalFile(folder.path()));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

TEST(FileManagerReveal, DeletingAProjectTrashesOnlyItsOwnFile)
{
    static QTemporaryDir settings;
    OvConfiger::setDefaultRegRoot(settings.path());
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("show.y4"));
    const QStringList others{folder.filePath(QStringLiteral("notes.txt")), folder.filePath(QStringLiteral("clip.mp4"))};
    const QStringList written = others + QStringList{project};
    for (const QString &path : written) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(path.toUtf8());
    }
    OvStartPageSource source;
    source.setRecentProjects({{QStringLiteral("show.y4"), project, QString(), QStringLiteral("2026-01-01 10:00")}});
    OvStartPageSource::install(&source);
    ProjectPage page(nullptr, &source);
    QString question;
    page.askDelete = [&question](QWidget *, const QString &, const QString &text) {
        question = text;
        return true;
    };
    page.onDeleteProject(0, true);
    OvStartPageSource::install(nullptr);

    EXPECT_TRUE(question.endsWith(QDir::toNativeSeparators(project))) << question.toStdString();
    EXPECT_FALSE(QFile::exists(project));
    for (const QString &path : others)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    // In the trash of the private home, not unlinked.
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                          + QStringLiteral("/Trash/files");
    bool trashed = false;
    for (const QString &name : QDir(trash).entryList(QDir::Files))
        trashed = trashed || (name.startsWith(QStringLiteral("show")) && QFile(QDir(trash).filePath(name)).size() == project.toUtf8().size());
    EXPECT_TRUE(trashed) << trash.toStdString();
    EXPECT_TRUE(source.recentProjects().isEmpty());
}

#include "OvFileManagerRevealTest.moc"
