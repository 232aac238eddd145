// "访问文件位置" on a file whose name holds blanks and a double quote: the
// file manager's ShowItems on a private bus gets the file's URL intact, as
// one D-Bus argument (no command line is involved).
#include "MediaLibraryWidgetsTestSupport.h"

#include "media/E_MediaType.h"
#include "shell/OvFileManagerReveal.h"

#include "support/OvFakeFileManager.h"
#include "support/OvPrivateDBusDaemon.h"
#include "support/OvWaitUntil.h"

#include <QDBusConnection>
#include <QUrl>

using namespace MediaLibraryWidgetsTest;


TEST_F(LibraryTest, FileLocationReachesTheFileManagerWithTheFilesUrl)
{
    OvTest::PrivateDBusDaemon daemon;
    ASSERT_FALSE(daemon.address.isEmpty()) << "dbus-daemon did not start";
    OvTest::FakeFileManagerThread fileManager(daemon.address);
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

