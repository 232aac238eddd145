// "访问文件位置" on a file whose name holds blanks and a double quote: the
// file manager's ShowItems on a private bus gets the file's URL intact, as
// one D-Bus argument (no command line is involved).
#include "MediaLibraryWidgetsTestSupport.h"

#include "media/E_MediaType.h"
#include "shell/OvFileManagerReveal.h"

#include "support/OvPrivateDBusDaemon.h"
#include "support/OvWaitUntil.h"

#include <QDBusConnection>
#include <QMutex>
#include <QThread>
#include <QUrl>

using namespace MediaLibraryWidgetsTest;

namespace {

class FileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    Q_INVOKABLE void ShowItems(const QStringList &uris, const QString &)
    {
        QMutexLocker lock(&mutex);
        shown += uris;
    }
    QStringList received() const
    {
        QMutexLocker lock(&mutex);
        return shown;
    }

private:
    mutable QMutex mutex;
    QStringList shown;
};

// The file manager answers from a thread of its own: the widget's call
// blocks the main thread until the reply.
class FileManagerThread : public QThread
{
public:
    explicit FileManagerThread(const QString &address) : m_address(address) {}
    std::atomic<FileManager *> service{nullptr};

protected:
    void run() override
    {
        FileManager own;
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, QStringLiteral("media-file-manager"));
        bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &own, QDBusConnection::ExportAllInvokables);
        if (bus.registerService(QStringLiteral("org.freedesktop.FileManager1")))
            service = &own;
        exec();
        service = nullptr;
        QDBusConnection::disconnectFromBus(QStringLiteral("media-file-manager"));
    }

private:
    QString m_address;
};

} // namespace

TEST_F(LibraryTest, FileLocationReachesTheFileManagerWithTheFilesUrl)
{
    OvTest::PrivateDBusDaemon daemon;
    ASSERT_FALSE(daemon.address.isEmpty()) << "dbus-daemon did not start";
    FileManagerThread fileManager(daemon.address);
    fileManager.start();
    ASSERT_TRUE(OvTest::waitUntil([&] { return fileManager.service.load() != nullptr; }));

    const QString path = file(QStringLiteral("a \"quoted\" clip.mp4"));
    OvMediaItemBase *clip = manager.addMediaFile(media, QStringLiteral("clip"), MT_Video, path, 16);
    TestView view;
    view.show(media);
    TestRow row(&view);
    row.setNode(clip);
    view.select({&row});
    {
        QDBusConnection widgetBus = QDBusConnection::connectToBus(daemon.address, QStringLiteral("media-widget"));
        OvMediaDisplayWidget::revealFile = [widgetBus](const QString &file) {
            return OvFileManagerReveal::revealOn(file, widgetBus);
        };
        EXPECT_TRUE(row.menuVisibled(1411));
        row.menuExec(1411);
        OvMediaDisplayWidget::revealFile = nullptr;
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("media-widget"));
    EXPECT_EQ(fileManager.service.load()->received(), QStringList{QUrl::fromLocalFile(path).toString()});
    fileManager.quit();
    fileManager.wait();
}

#include "OvMediaFileLocationTest.moc"
