// Pictures of the group tab bar with twelve groups and of the media item
// menu of a video and of a picture, written beside the build for a person to look at; the
// test checks what can be checked by machine: the tab bar's strips and
// tiles are painted and every tab's text stays inside the bar.
#include "MediaLibraryWidgetsTestSupport.h"

#include "ui/medialibrary/OvGroupNaviItem.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"

#include "media/E_MediaType.h"
#include "menus/OvMenuManager.h"
#include "support/OvTestPaths.h"

#include <QListWidget>
#include <QTranslator>
#include <QTest>

using namespace MediaLibraryWidgetsTest;

namespace {

struct ShotsTest : LibraryTest
{
    // Shows the media item menu of a video row (or of a picture row),
    // saves its picture beside the build and answers the texts of the
    // entries it shows.
    QStringList itemMenuTexts(const QString &picture, bool ofPicture = false)
    {
        TestView view;
        view.show(media);
        TestRow row(&view);
        row.setNode(ofPicture ? manager.addPicture(media, QStringLiteral("still"), file("still.png"), 16)
                              : manager.addMediaFile(media, QStringLiteral("clip"), MT_Video, file("clip.mp4"), 16));
        view.select({&row});
        std::unique_ptr<OvDynamicMenu> menu(OvMenuManager::instance()->createMediaItemMenu(
            {}, [&row](int id) { return row.menuVisibled(id); }, [&row](int id) { row.menuExec(id); },
            [&row](int id) { return row.menuChecked(id); }));
        if (!menu)
            return {};
        menu->refreshItems();
        EXPECT_TRUE(menu->hasEntriesToShow());
        menu->popup(QPoint(40, 40));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
        EXPECT_TRUE(menu->grab().toImage().save(OvTest::buildDir() + QLatin1Char('/') + picture));
        QStringList shown;
        for (QAction *action : menu->actions())
            if (action->isVisible() && !action->isSeparator())
                shown.append(action->text());
        menu->close();
        return shown;
    }
};

} // namespace

TEST_F(ShotsTest, TheTabBarAndTheItemMenuAreDrawnWhole)
{
    OvGroupNaviWidget bar;
    bar.addTab(media);
    bar.addTab(prePlans);
    for (int i = 0; i < 10; ++i)
        bar.addTab(manager.createGroup(createGuid(), QStringLiteral("资源标签 %1").arg(i + 1), 32, nullptr, -1, false, true));
    bar.resize(160, 480);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    bar.selectTab(2);
    const QImage tabs = bar.grab().toImage();
    ASSERT_TRUE(tabs.save(OvTest::buildDir() + QStringLiteral("/medialibrary-tabs-zh.png")));
    // The side strips carry the drawn tile: the strip colour and the square's.
    const QWidget *left = bar.findChild<QWidget *>(QStringLiteral("label_left"));
    ASSERT_TRUE(left);
    const QRect strip = left->geometry();
    bool stripColour = false, squareColour = false;
    for (int y = strip.top(); y < strip.top() + 15; ++y) {
        const QColor colour = tabs.pixelColor(strip.left() + 8, y);
        stripColour = stripColour || colour == QColor(29, 29, 29);
        squareColour = squareColour || colour == QColor(40, 40, 41);
    }
    EXPECT_TRUE(stripColour);
    EXPECT_TRUE(squareColour);
    for (int row = 0; row < bar.listWidget()->count(); ++row) {
        const QRect text = bar.listWidget()->visualItemRect(bar.listWidget()->item(row));
        EXPECT_LE(text.right(), bar.listWidget()->viewport()->width()) << row;
    }

    const QStringList shown = itemMenuTexts(QStringLiteral("medialibrary-item-menu-zh.png"));
    EXPECT_TRUE(shown.contains(QStringLiteral("属性"))) << shown.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("编辑")));
}

// The same in English, with the translations the build ships: the tab bar's
// add button and the item menu's entries read in English and stay whole.
TEST_F(ShotsTest, TheTabBarAndTheItemMenuReadInEnglish)
{
    const QString folder = OvTest::buildDir() + QStringLiteral("/bin/Language/en");
    QTranslator library, toolkit;
    ASSERT_TRUE(library.load(folder + QStringLiteral("/orvanedll.qm")));
    ASSERT_TRUE(toolkit.load(folder + QStringLiteral("/ovuilib.qm")));
    QCoreApplication::installTranslator(&library);
    QCoreApplication::installTranslator(&toolkit);
    {
        OvGroupNaviWidget bar;
        bar.addTab(media);
        bar.addTab(prePlans);
        bar.resize(160, 200);
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
        auto *add = bar.findChild<QPushButton *>(QStringLiteral("btnAddGroup"));
        ASSERT_TRUE(add);
        EXPECT_TRUE(add->text().contains(QStringLiteral("Add tab"))) << add->text().toStdString();
        // The text fits beside the plus sign.
        EXPECT_LE(add->fontMetrics().horizontalAdvance(add->text()) + 18, add->width()) << add->text().toStdString();
        ASSERT_TRUE(bar.grab().toImage().save(OvTest::buildDir() + QStringLiteral("/medialibrary-tabs-en.png")));

        QStringList shown = itemMenuTexts(QStringLiteral("medialibrary-item-menu-en.png"));
        EXPECT_FALSE(shown.isEmpty());
        const QStringList ofPicture = itemMenuTexts(QStringLiteral("medialibrary-picture-menu-en.png"), true);
        EXPECT_TRUE(ofPicture.contains(QStringLiteral("Optimise picture"))) << ofPicture.join(',').toStdString();
        shown += ofPicture;
        for (const QString &text : shown)
            for (const QChar c : text)
                EXPECT_LT(c.unicode(), 0x2E80) << text.toStdString() << " is not in English";
    }
    QCoreApplication::removeTranslator(&toolkit);
    QCoreApplication::removeTranslator(&library);
}
