// Pictures of the media list (media rows with a folder, pre-plan rows) and
// of the grid at its three tile sizes, in Chinese and in English, at
// 1024 x 768 and 1920 x 1080, written to "view-shots" beside the build for a
// person to look at. By machine: every header text and the add tile's text
// fit, and the pictures are painted.
#include "MediaListTestSupport.h"

#include "ui/medialibrary/OvMediaPlayContainer.h"

#include "support/OvTestPaths.h"
#include "support/OvWaitUntil.h"
#include "widgets/OvToolButton.h"

#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>
#include <QTranslator>

using namespace MediaLibraryWidgetsTest;

namespace {

struct ShotCase
{
    const char *language;
    QSize window;
};

class ViewShots : public ListTest, public ::testing::WithParamInterface<ShotCase>
{
public:
    void SetUp() override
    {
        ListTest::SetUp();
        if (QLatin1String(GetParam().language) == QLatin1String("en")) {
            const QString folder = OvTest::buildDir() + QStringLiteral("/bin/Language/en");
            ASSERT_TRUE(library.load(folder + QStringLiteral("/orvanedll.qm")));
            QCoreApplication::installTranslator(&library);
        }
        QDir().mkpath(shotDir());
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&library);
        ListTest::TearDown();
    }
    static QString shotDir() { return OvTest::buildDir() + QStringLiteral("/view-shots"); }
    QString shotName(const QString &what) const
    {
        const ShotCase c = GetParam();
        return QStringLiteral("%1/%2-%3-%4x%5.png")
            .arg(shotDir(), what, QLatin1String(c.language))
            .arg(c.window.width())
            .arg(c.window.height());
    }
    void save(QWidget *widget, const QString &what)
    {
        widget->resize(GetParam().window);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        OvTest::turnEventsFor(60);
        const QImage picture = widget->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        ASSERT_TRUE(picture.save(shotName(what)));
    }
    void fill()
    {
        OvMediaGroup *box = folder(QStringLiteral("场景素材"), media);
        box->setUnfold(true);
        for (int i = 0; i < 6; ++i)
            manager.addTimer(i < 3 ? box : media, QStringLiteral("倒计时 %1").arg(i + 1), true);
        video(QStringLiteral("开场视频"));
        for (int i = 0; i < 8; ++i)
            prePlan(QStringLiteral("预案 %1").arg(i + 1));
    }
    void expectHeadersFit()
    {
        QHeaderView *header = tree()->header();
        for (int column = 0; column < tree()->columnCount(); ++column) {
            if (tree()->isColumnHidden(column))
                continue;
            const QString text = tree()->headerItem()->text(column);
            EXPECT_LE(header->fontMetrics().horizontalAdvance(text), header->sectionSize(column))
                << text.toStdString();
        }
    }
    QTranslator library;
};

} // namespace

TEST_P(ViewShots, ListAndGridAreDrawnWhole)
{
    fill();
    list.hide();
    showGroup(media);
    save(&list, QStringLiteral("list-media"));
    expectHeadersFit();

    OvMediaListContainer prePlanList;
    prePlanList.setTreeWidgetType(OvMediaListContainer::PrePlanRows);
    for (OvMediaNode *node : prePlans->children())
        prePlanList.addMediaNode(node);
    prePlanList.setGroup(prePlans, {});
    save(&prePlanList, QStringLiteral("list-preplans"));

    struct Size { const char *name; int width, height; };
    for (const Size &size : {Size{"small", 109, 88}, Size{"medium", 138, 112}, Size{"large", 185, 150}}) {
        OvMediaPlayContainer grid;
        grid.setTileSize(size.width, size.height);
        grid.setGroup(media, {});
        save(&grid, QStringLiteral("grid-media-%1").arg(QLatin1String(size.name)));
        OvUILIB::OvToolButton *add = grid.addTile();
        EXPECT_TRUE(add->isVisible());
        const QRect room = OvMediaPlayContainer::addTileTextRect(add->rect());
        const QRect needed = QFontMetrics(OvMediaPlayContainer::addTileFont())
                                 .boundingRect(room, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, add->text());
        EXPECT_TRUE(room.contains(needed)) << add->text().toStdString() << " in " << size.name;
        grid.setGroup(prePlans, {});
        save(&grid, QStringLiteral("grid-preplans-%1").arg(QLatin1String(size.name)));
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ViewShots,
                         ::testing::Values(ShotCase{"zh", QSize(1024, 768)}, ShotCase{"en", QSize(1024, 768)},
                                           ShotCase{"zh", QSize(1920, 1080)}, ShotCase{"en", QSize(1920, 1080)}));
