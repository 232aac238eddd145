// Pictures of the whole media library panel, with groups of clips,
// pictures, a play list and a user tab, in catalog modes 0 and 1, as grid
// and as list, in Chinese and in English, at 1024 x 768 and 1920 x 1080,
// written to "panel-shots" beside the build for a person to look at. By
// machine: every shown control lies inside the panel, the tab texts and
// filter buttons fit, Tab reaches every enabled button and Space works it.
#include "MediaLibraryWidgetsTestSupport.h"

#include "ui/OvButtonGroup.h"
#include "ui/mainwindow/OvSlider.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"
#include "ui/medialibrary/OvTabContainerWidget.h"
#include "ui/medialibrary/OvTabNaviWidget.h"

#include "commands/MediaAddPlaylist.h"
#include "media/st_PlayListParam.h"
#include "support/OvMediaGenerators.h"
#include "support/OvTestPaths.h"
#include "support/OvWaitUntil.h"
#include "widgets/OvToolButton.h"

#include "command/OvCommandManager.h"
#include "msgbus/OvMsgEngine.h"

#include <QDir>
#include <QImage>
#include <QTabBar>
#include <QTest>
#include <QTranslator>

using namespace MediaLibraryWidgetsTest;

namespace {

struct PanelShot
{
    const char *language;
    QSize window;
};

class PanelShots : public LibraryTest, public ::testing::WithParamInterface<PanelShot>
{
public:
    void SetUp() override
    {
        LibraryTest::SetUp();
        if (QLatin1String(GetParam().language) == QLatin1String("en")) {
            const QString folder = OvTest::buildDir() + QStringLiteral("/bin/Language/en");
            ASSERT_TRUE(library.load(folder + QStringLiteral("/orvanedll.qm")));
            QCoreApplication::installTranslator(&library);
        }
        QDir().mkpath(shotDir());
        fill();
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&library);
        OvConfiger::instance()->removeConfigValue(OvMediaLibWidget::thumbSizeKey);
        LibraryTest::TearDown();
    }
    static QString shotDir() { return OvTest::buildDir() + QStringLiteral("/panel-shots"); }
    void fill()
    {
        const QString clip = dir.filePath(QStringLiteral("clip.mp4"));
        ASSERT_TRUE(MediaTest::makeVideoWithAudio(clip, 1.0));
        QImage picture(320, 180, QImage::Format_RGB32);
        picture.fill(QColor(40, 120, 200));
        for (int i = 0; i < 3; ++i) {
            const QString path = dir.filePath(QStringLiteral("picture%1.png").arg(i));
            picture.save(path);
            manager.addPicture(media, QStringLiteral("图片 %1").arg(i + 1), path, 16);
        }
        for (int i = 0; i < 3; ++i)
            manager.addMediaFile(media, QStringLiteral("开场视频 %1").arg(i + 1), MT_Video, clip, 16);
        user = manager.createGroup(createGuid(), QStringLiteral("标签1"), 32, nullptr, -1, false, true);
        manager.addMediaFile(user, QStringLiteral("片尾"), MT_Video, clip, 16);
        lists = manager.createGroup(createGuid(), QStringLiteral("播放列表"), 2, nullptr, -1, false, true);
        settle();
        st_PlayListParam list;
        st_PlayListParam::_PlayItemInfo entry;
        entry.resourceid = media->children().value(3)->safeId();
        entry.path = clip;
        list.entries.append(entry);
        list.name = QStringLiteral("循环列表");
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddPlaylist>(createGuid(), list));
        for (int i = 0; i < 3; ++i)
            prePlan(QStringLiteral("预案 %1").arg(i + 1));
        settle();
    }
    QString shotName(const QString &what) const
    {
        const PanelShot c = GetParam();
        return QStringLiteral("%1/%2-%3-%4x%5.png")
            .arg(shotDir(), what, QLatin1String(c.language))
            .arg(c.window.width())
            .arg(c.window.height());
    }
    void save(QWidget *panel, const QString &what)
    {
        OvTest::turnEventsFor(80);
        const QImage shot = panel->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        ASSERT_TRUE(shot.save(shotName(what)));
    }
    static void expectInside(OvMediaLibWidget &panel)
    {
        const QRect whole = panel.rect();
        for (QWidget *child : panel.findChildren<QWidget *>()) {
            if (!child->isVisible() || child->isWindow())
                continue;
            const QRect at(child->mapTo(&panel, QPoint(0, 0)), child->size());
            if (qobject_cast<OvUILIB::OvToolButton *>(child) || qobject_cast<QTabBar *>(child)) {
                EXPECT_TRUE(whole.contains(at)) << child->objectName().toStdString();
            }
        }
    }
    static void expectTabsFit(OvMediaLibWidget &panel)
    {
        QTabBar *bar = panel.form()->tabNavi->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            EXPECT_LE(bar->fontMetrics().horizontalAdvance(bar->tabText(i)), bar->tabRect(i).width())
                << bar->tabText(i).toStdString();
            EXPECT_LE(bar->tabRect(i).right(), bar->width() - OvTabNaviWidget::addButtonWidth);
        }
    }
    // As the operator does: the row or tab of the group.
    static void choose(OvMediaLibWidget &panel, OvMediaGroup *group)
    {
        if (panel.catalogMode() == OvMediaLibWidget::TabBarMode)
            panel.form()->tabNavi->setCurrentTab(group->name());
        else
            panel.form()->groupNavi->selectTabByName(group->name());
    }
    QTranslator library;
    OvMediaGroup *user = nullptr;
    OvMediaGroup *lists = nullptr;
};

} // namespace

TEST_P(PanelShots, BothCatalogModesAsGridAndListAreDrawnWhole)
{
    for (int mode : {0, 1}) {
        OvMediaLibWidget panel;
        panel.setCatalogMode(OvMediaLibWidget::CatalogMode(mode));
        panel.setListThumbCanChanged(true);
        panel.setThumbViewSliderVisible(true);
        panel.setModeEnabled(true);
        runPosted();
        // The navigation switches pages from the project's opening on.
        OvMsgEngine::instance()->sendSignal(1158, false);
        panel.resize(GetParam().window);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        const QString catalog = QStringLiteral("mode%1").arg(mode);
        save(&panel, catalog + QStringLiteral("-grid"));
        expectInside(panel);
        if (mode == 1)
            expectTabsFit(panel);
        panel.form()->btnList->click();
        save(&panel, catalog + QStringLiteral("-list"));
        expectInside(panel);
        panel.form()->btnThumb->click();
        choose(panel, user);
        EXPECT_EQ(panel.currentGroup(), user);
        panel.form()->layoutSizeSlider->setValue(2);
        save(&panel, catalog + QStringLiteral("-usertab-large"));
        choose(panel, lists);
        EXPECT_EQ(panel.currentGroup(), lists);
        save(&panel, catalog + QStringLiteral("-playlists"));
        expectInside(panel);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PanelShots,
                         ::testing::Values(PanelShot{"zh", QSize(1024, 768)}, PanelShot{"en", QSize(1024, 768)},
                                           PanelShot{"zh", QSize(1920, 1080)}, PanelShot{"en", QSize(1920, 1080)}));

// Every enabled button of the bars is reached with Tab, and Space works a
// filter button as a click does.
TEST_F(LibraryTest, TabReachesThePanelsButtonsAndSpaceWorksThem)
{
    OvMediaLibWidget panel;
    panel.setListThumbCanChanged(true);
    panel.setThumbViewSliderVisible(true);
    panel.setModeEnabled(true);
    panel.resize(1024, 768);
    runPosted();
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // Without a window manager the window is made active by hand.
    panel.activateWindow();
    QApplication::setActiveWindow(&panel);
    QList<QWidget *> wanted;
    for (auto *button : panel.findChildren<OvUILIB::OvToolButton *>())
        if (button->isVisible() && button->isEnabled())
            wanted.append(button);
    ASSERT_GE(wanted.size(), 12);
    QSet<QWidget *> reached;
    QStringList order;
    panel.form()->filterWidget->buttonById(1)->setFocus(Qt::TabFocusReason);
    const auto allReached = [&] {
        for (QWidget *button : wanted)
            if (!reached.contains(button))
                return false;
        return true;
    };
    for (int step = 0; step < 400 && !allReached(); ++step) {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        reached.insert(focused);
        if (step < 80)
            order << focused->objectName() + QLatin1Char(':') + QLatin1String(focused->metaObject()->className());
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    for (QWidget *button : wanted)
        EXPECT_TRUE(reached.contains(button)) << button->objectName().toStdString() << " after "
                                              << order.join(QLatin1Char(' ')).toStdString();
    auto *video = qobject_cast<QAbstractButton *>(panel.form()->filterWidget->buttonById(1));
    video->setFocus(Qt::TabFocusReason);
    QTest::keyClick(video, Qt::Key_Space);
    EXPECT_EQ(panel.mediaFilter(), 0x1u);
    QTest::keyClick(video, Qt::Key_Space);
    EXPECT_EQ(panel.mediaFilter(), 0x80000000u);
}
