// Pictures of what adding shows: the add menu, a tab's menu, the file and
// folder choosers, the picture-sequence, network stream, NDI, Spout and
// capture device dialogs and the boxes of the entries whose part this build
// lacks, in Chinese and in English at 1024 x 768 and
// 1920 x 1080, written to "add-shots" beside the build for a person to look
// at. By machine: each window opened and showed the entries it should.
#include "MediaLibraryWidgetsTestSupport.h"

#include "ui/OvButtonGroup.h"
#include "ui/medialibrary/OvGroupNaviItem.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"

#include "support/OvTestPaths.h"

#include "msgbus/OvMsgEngine.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTranslator>

namespace MediaLibAddShots {

using namespace MediaLibraryWidgetsTest;

struct AddShot
{
    const char *language;
    QSize window;
};

// Waits for the next popup or modal window, saves its picture and closes
// it; records the texts of a menu's visible entries.
struct NextWindow
{
    void shoot(const QString &path)
    {
        saved = false;
        auto *poll = new QTimer;
        poll->start(30);
        QObject::connect(poll, &QTimer::timeout, [this, poll, path] {
            QWidget *open = QApplication::activePopupWidget();
            if (!open)
                open = QApplication::activeModalWidget();
            if (!open || !open->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            QTimer::singleShot(250, [this, open = QPointer<QWidget>(open), path] {
                if (!open)
                    return;
                saved = open->grab().save(path);
                entries.clear();
                if (auto *menu = qobject_cast<QMenu *>(open.data()))
                    for (QAction *action : menu->actions())
                        if (action->isVisible() && !action->isSeparator())
                            entries.append(action->text());
                if (auto *dialog = qobject_cast<QDialog *>(open.data()))
                    dialog->reject();
                else
                    open->close();
            });
        });
    }
    bool saved = false;
    QStringList entries;
};

class AddShots : public LibraryTest, public ::testing::WithParamInterface<AddShot>
{
public:
    void SetUp() override
    {
        LibraryTest::SetUp();
        if (QLatin1String(GetParam().language) == QLatin1String("en")) {
            const QString folder = OvTest::buildDir() + QStringLiteral("/bin/Language/en");
            for (const char *name : {"orvanedll.qm", "ovuilib.qm"})
                if (QFile::exists(folder + QLatin1Char('/') + QLatin1String(name))) {
                    auto *translator = new QTranslator;
                    ASSERT_TRUE(translator->load(folder + QLatin1Char('/') + QLatin1String(name)));
                    QCoreApplication::installTranslator(translator);
                    translators.append(translator);
                }
            ASSERT_FALSE(translators.isEmpty());
        }
        QDir().mkpath(shotDir());
        // The choosers open on a folder of the test's own, as after a
        // folder chosen earlier: a folder no longer there (one an earlier
        // test chose) sent them to the large shared temporary folder, whose
        // listing cost seconds of CPU per picture and changed from run to run.
        QDir(dir.path()).mkpath(QStringLiteral("片头"));
        file(QStringLiteral("开场视频.mp4"));
        file(QStringLiteral("背景.png"));
        OvConfiger::instance()->setConfigValue(QStringLiteral("LastOpenDir"), dir.path());
        user = manager.createGroup(createGuid(), QStringLiteral("标签1"), 32, nullptr, -1, false, true);
        video(QStringLiteral("开场视频"));
    }
    void TearDown() override
    {
        for (QTranslator *translator : translators) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        LibraryTest::TearDown();
    }
    static QString shotDir() { return OvTest::buildDir() + QStringLiteral("/add-shots"); }
    QString shotName(const QString &what) const
    {
        const AddShot c = GetParam();
        return QStringLiteral("%1/%2-%3-%4x%5.png")
            .arg(shotDir(), what, QLatin1String(c.language))
            .arg(c.window.width())
            .arg(c.window.height());
    }
    QList<QTranslator *> translators;
    OvMediaGroup *user = nullptr;
};

TEST_P(AddShots, TheAddMenuTheTabMenuAndTheAddDialogsAreDrawn)
{
    OvMediaLibWidget panel;
    panel.setListThumbCanChanged(true);
    panel.setThumbViewSliderVisible(true);
    runPosted();
    OvMsgEngine::instance()->sendSignal(1158, false);
    panel.resize(GetParam().window);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    ASSERT_TRUE(panel.form()->addAndDelete->buttonById(11)->isEnabled());
    ASSERT_TRUE(panel.grab().save(shotName(QStringLiteral("panel"))));
    NextWindow next;

    next.shoot(shotName(QStringLiteral("add-menu")));
    panel.ctrlBtnClickFun(11);
    EXPECT_TRUE(next.saved);
    // The media tab's seven add entries; the play-list, size and pre-plan
    // entries belong to other tabs.
    EXPECT_EQ(next.entries.size(), 7) << next.entries.join(QLatin1Char('|')).toStdString();

    next.shoot(shotName(QStringLiteral("tab-menu")));
    panel.form()->groupNavi->selectTabByName(user->name());
    OvGroupNaviItem *row = panel.form()->groupNavi->currentTab();
    ASSERT_NE(row, nullptr);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), row->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(row, &click);
    EXPECT_TRUE(next.saved);
    EXPECT_EQ(next.entries.size(), 2) << next.entries.join(QLatin1Char('|')).toStdString();

    const struct
    {
        const char *name;
        int command;
    } dialogs[] = {
        {"files-chooser", 1362}, {"folder-chooser", 1378}, {"office-chooser", 1376}, {"sequence-dialog", 1397},
        {"stream-dialog", 1375}, {"subtitle-dialog", 1363}, {"capture-none", 1365}, {"pdf-refused", 1398},
        {"ndi-dialog", 1379}, {"spout-dialog", 1438}, {"playlist-dialog", 1395},
    };
    for (const auto &dialog : dialogs) {
        if (dialog.command == 1395)
            panel.form()->groupNavi->selectTabByName(QStringLiteral("素材"));
        next.shoot(shotName(QLatin1String(dialog.name)));
        panel.menuExec(dialog.command);
        EXPECT_TRUE(next.saved) << dialog.name;
    }
    ListedDevices camera({{QStringLiteral("USB Camera"), QStringLiteral("/dev/video0")}});
    panel.form()->groupNavi->selectTabByName(user->name());
    next.shoot(shotName(QStringLiteral("capture-dialog")));
    panel.menuExec(1365);
    EXPECT_TRUE(next.saved);

    // A tile's properties page, as its "属性" action opens it.
    OvMediaItemBase *clip = video(QStringLiteral("片头动画 1080p"));
    clip->record()->videoCodec = QStringLiteral("H.264 / AVC / MPEG-4 AVC / MPEG-4 part 10");
    clip->record()->audioCodec = QStringLiteral("AAC (Advanced Audio Coding)");
    clip->record()->duration = 95000;
    TestView view;
    TestRow tile(&view);
    tile.setNode(clip);
    next.shoot(shotName(QStringLiteral("properties-dialog")));
    tile.showProperties();
    EXPECT_TRUE(next.saved);
}

INSTANTIATE_TEST_SUITE_P(Pictures, AddShots,
                         ::testing::Values(AddShot{"zh", QSize(1024, 768)}, AddShot{"en", QSize(1024, 768)},
                                           AddShot{"zh", QSize(1920, 1080)}, AddShot{"en", QSize(1920, 1080)}));

} // namespace MediaLibAddShots
