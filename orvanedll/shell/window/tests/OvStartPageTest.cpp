// The start page's tiles: the recent-project tile with its click, context
// menu and folder button, the template tile with its layout drawing, click
// and delete button, and the page's rebuild when the column count changes.
#include "shell/window/OvFileThumbItemWidget.h"
#include "shell/OvStartPageSource.h"
#include "shell/OvStartupHooks.h"
#include "shell/window/OvTemplateItemWidget.h"
#include "shell/window/ProjectPage.h"
#include "shell/tests/OvEnglishCatalogues.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
void useTestSettings()
{
    static QTemporaryDir root;
    static bool set = false;
    if (!set) {
        OvConfiger::setDefaultRegRoot(root.path());
        set = true;
    }
}


// Chooses the context-menu entry with `text` once the menu pops up.
void chooseFromNextPopup(const QString &text)
{
    auto *poll = new QTimer();
    QObject::connect(poll, &QTimer::timeout, [poll, text] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            if (action->text() == text) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
            }
        poll->deleteLater();
    });
    poll->start(10);
}

ProjectRecord recordIn(const QString &folder, const QString &name)
{
    return {name, folder + QLatin1Char('/') + name, QString(), QStringLiteral("2026-03-04 05:06:07")};
}
}

TEST(RecentProjectTile, ShowsNameAndWideTimeAndOpensOnALeftClickInside)
{
    useTestSettings();
    OvStartPageSource source;
    const ProjectRecord record = recordIn(QStringLiteral("/shows"), QStringLiteral("a-rather-long-project-name-for-one-tile.y4"));
    OvFileThumbItemWidget tile(record, 3, nullptr, &source);
    tile.setFixedSize(220, 180);
    tile.show();
    QApplication::processEvents();
    auto *name = tile.findChild<QLabel *>(QStringLiteral("labelName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->toolTip(), record.name);
    EXPECT_NE(name->text(), record.name);          // elided in the middle
    EXPECT_TRUE(name->text().contains(QChar(0x2026)));
    EXPECT_EQ(tile.findChild<QLabel *>(QStringLiteral("labelTime"))->text(),
              QStringLiteral("2026-03-04   05:06:07"));

    QSignalSpy opened(&tile, &OvFileThumbItemWidget::openProject);
    QTest::mouseClick(&tile, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(opened.count(), 0);
    QTest::mouseClick(&tile, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).value<ProjectRecord>().path, record.path);
    // Pressed inside, released outside: no open.
    QTest::mousePress(&tile, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseRelease(&tile, Qt::LeftButton, Qt::NoModifier, QPoint(400, 50));
    EXPECT_EQ(opened.count(), 1);
}

TEST(RecentProjectTile, ContextMenuDeletesTheEntryOrTheProject)
{
    useTestSettings();
    OvStartPageSource source;
    OvFileThumbItemWidget tile(recordIn(QStringLiteral("/shows"), QStringLiteral("a.y4")), 4, nullptr, &source);
    tile.setFixedSize(220, 180);
    tile.show();
    QSignalSpy deleted(&tile, &OvFileThumbItemWidget::deleteWidget);
    for (const char *entry : {"删除记录", "删除工程"}) {
        chooseFromNextPopup(QString::fromUtf8(entry));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), tile.mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(&tile, &event);
    }
    ASSERT_EQ(deleted.count(), 2);
    EXPECT_EQ(deleted.at(0).at(0).toInt(), 4);
    EXPECT_FALSE(deleted.at(0).at(1).toBool());
    EXPECT_TRUE(deleted.at(1).at(1).toBool());
}

TEST(RecentProjectTile, FolderButtonWarnsForAMissingFileAndShowsAnExistingOne)
{
    useTestSettings();
    QTemporaryDir folder;
    OvStartPageSource source;
    OvFileThumbItemWidget missing(recordIn(folder.path(), QStringLiteral("gone.y4")), 0, nullptr, &source);
    QStringList revealed;
    missing.revealFile = [&revealed](const QString &path) { revealed.append(path); return true; };
    OvDialogAutoAnswer answers;
    QString title, text;
    answers.run([&](QWidget *dialog) {
        title = dialog->windowTitle();
        for (QLabel *l : dialog->findChildren<QLabel *>())
            if (l->text() == QStringLiteral("工程文件不存在!"))
                text = l->text();
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    missing.folderButton()->click();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(text, QStringLiteral("工程文件不存在!"));
    EXPECT_TRUE(revealed.isEmpty());

    const ProjectRecord present = recordIn(folder.path(), QStringLiteral("here.y4"));
    QFile(present.path).open(QIODevice::WriteOnly);
    OvFileThumbItemWidget tile(present, 1, nullptr, &source);
    tile.revealFile = missing.revealFile;
    tile.folderButton()->click();
    EXPECT_EQ(revealed, QStringList{present.path});
    EXPECT_EQ(answers.answered(), 1);
}

namespace {
// The colours the tile's thumbnail shows.
QSet<QRgb> thumbnailColours(OvTemplateItemWidget &tile)
{
    const QImage picture = tile.thumbnailLabel()->grab().toImage();
    QSet<QRgb> colours;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            colours.insert(picture.pixel(x, y) | 0xff000000);
    return colours;
}
}

TEST(TemplateTile, DrawsTheLayoutInHighlightColoursAndAsksForANewProject)
{
    useTestSettings();
    OvStartPageSource source;
    OvTemplateRecord split{QStringLiteral("三分屏"), QString(), QDateTime::currentDateTime(), true,
                           {QRectF(0, 0, 1.0 / 3, 1), QRectF(1.0 / 3, 0, 1.0 / 3, 1), QRectF(2.0 / 3, 0, 1.0 / 3, 1)}};
    OvTemplateRecord quad{QStringLiteral("四宫格"), QString(), QDateTime::currentDateTime(), false,
                          {QRectF(0, 0, 0.5, 0.5), QRectF(0.5, 0, 0.5, 0.5), QRectF(0, 0.5, 0.5, 0.5),
                           QRectF(0.5, 0.5, 0.5, 0.5)}};
    source.setTemplates({split, quad});
    OvTemplateItemWidget tile(nullptr, &source);
    tile.setTemplate(split.name);
    tile.setFixedSize(220, 168);
    tile.show();
    QApplication::processEvents();
    EXPECT_EQ(tile.templateName(), split.name);
    EXPECT_EQ(tile.toolTip(), split.name);
    EXPECT_FALSE(tile.deleteButton()->isVisibleTo(&tile));   // built in
    // The three-way split alternates the first two highlight colours.
    QSet<QRgb> colours = thumbnailColours(tile);
    EXPECT_TRUE(colours.contains(highlightColors().at(0).rgb()));
    EXPECT_TRUE(colours.contains(highlightColors().at(1).rgb()));
    EXPECT_FALSE(colours.contains(highlightColors().at(2).rgb()));
    // Another template's screens take the colours in order.
    OvTemplateItemWidget other(nullptr, &source);
    other.setTemplate(quad.name);
    other.setFixedSize(220, 168);
    other.show();
    QApplication::processEvents();
    colours = thumbnailColours(other);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(colours.contains(highlightColors().at(i).rgb())) << i;
    EXPECT_FALSE(colours.contains(highlightColors().at(4).rgb()));
    EXPECT_TRUE(other.deleteButton()->isVisibleTo(&other));

    OvBusRecorder bus{1152};
    QTest::mouseClick(tile.bottomBar(), Qt::LeftButton);
    QTest::mouseClick(tile.thumbnailLabel(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(bus.ids, (QList<int>{1152, 1152}));
    EXPECT_EQ(bus.texts.value(0), split.name);
}

TEST(TemplateTile, ThumbnailScaleCentresTheLayout)
{
    // Screens of 0..2 x 0..1 in a 170 x 88 label: f = min(85, 88) = 85,
    // centred vertically with (88 / 85 - 1) / 2 canvas units above.
    QImage image(170, 88, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        OvTemplateItemWidget::paintLayout(painter, image.size(), QStringLiteral("宽屏"), {QRectF(0, 0, 2, 1)});
    }
    const QRgb first = highlightColors().at(0).rgb();
    EXPECT_EQ(image.pixel(85, 44) | 0xff000000, first);
    EXPECT_EQ(image.pixel(0, 44) | 0xff000000, first);
    EXPECT_EQ(image.pixel(169, 44) | 0xff000000, first);
    EXPECT_EQ(image.pixel(85, 87) | 0xff000000, 0xff000000u);   // the last line is below the screens
    // Without screens nothing is drawn.
    QImage empty(170, 88, QImage::Format_ARGB32);
    empty.fill(Qt::black);
    {
        QPainter painter(&empty);
        OvTemplateItemWidget::paintLayout(painter, empty.size(), QStringLiteral("空"), {});
    }
    EXPECT_EQ(empty.pixel(85, 44) | 0xff000000, 0xff000000u);
}

TEST(TemplateTile, UnknownNamesLeaveTheTileUnboundAndLongNamesAreElided)
{
    useTestSettings();
    OvStartPageSource source;
    const QString longName = QStringLiteral("一个非常非常非常非常非常非常非常非常长的模板名称");
    source.setTemplates({{longName, QString(), QDateTime::currentDateTime(), false, {}}});
    OvTemplateItemWidget tile(nullptr, &source);
    tile.setTemplate(QStringLiteral("没有这个模板"));
    EXPECT_TRUE(tile.templateName().isEmpty());
    EXPECT_EQ(tile.findChild<QLabel *>(QStringLiteral("label_name"))->text(), QStringLiteral("模板名称"));
    EXPECT_TRUE(tile.deleteButton()->isVisibleTo(&tile));
    tile.setTemplate(longName);
    tile.setFixedSize(220, 168);
    tile.show();
    QApplication::processEvents();
    const QString shown = tile.findChild<QLabel *>(QStringLiteral("label_name"))->text();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << qPrintable(shown);
    EXPECT_TRUE(shown.startsWith(longName.left(2)));
    EXPECT_TRUE(shown.endsWith(longName.right(2)));
    EXPECT_EQ(tile.toolTip(), longName);
}

TEST(TemplateTile, BarFollowsThePointerAndDeleteRemovesOnlyAfterYes)
{
    useTestSettings();
    OvStartPageSource source;
    source.setTemplates({{QStringLiteral("模板1"), QString(), QDateTime::currentDateTime(), false, {}}});
    OvTemplateItemWidget tile(nullptr, &source);
    tile.setTemplate(QStringLiteral("模板1"));
    EXPECT_TRUE(tile.deleteButton()->isVisibleTo(&tile));
    EXPECT_TRUE(tile.bottomBar()->styleSheet().contains(QLatin1String("#2c2c2c")));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&tile, &enter);
    EXPECT_TRUE(tile.bottomBar()->styleSheet().contains(QLatin1String("#3f4040")));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tile, &leave);
    EXPECT_TRUE(tile.bottomBar()->styleSheet().contains(QLatin1String("#2c2c2c")));

    QSignalSpy deleted(&source, &OvStartPageSource::templateDeleted);
    OvDialogAutoAnswer answers;
    QString title;
    answers.run([&title](QWidget *dialog) {
        title = dialog->windowTitle();
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    tile.deleteButton()->click();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(deleted.count(), 0);
    EXPECT_EQ(source.templates().size(), 1);
    tile.askDelete = [](QWidget *) { return true; };
    tile.deleteButton()->click();
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_TRUE(source.templates().isEmpty());
}

TEST(StartPage, TemplateDeletionRebuildsTheStripAfterTheCallReturns)
{
    useTestSettings();
    OvStartPageSource source;
    source.setTemplates({{QStringLiteral("a"), QString(), QDateTime::currentDateTime(), false, {}},
                         {QStringLiteral("b"), QString(), QDateTime::currentDateTime().addSecs(-5), false, {}}});
    ProjectPage page(nullptr, &source);
    page.resize(1234, 742);
    page.refreshTemplates();
    OvTemplateItemWidget *tile = page.templateTile(QStringLiteral("a"));
    ASSERT_NE(tile, nullptr);
    tile->askDelete = [](QWidget *) { return true; };
    tile->deleteButton()->click();   // the tile survives its own click
    EXPECT_EQ(page.templateGrid()->count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(page.templateGrid()->count(), 1, 2000);
    EXPECT_EQ(page.templateTile(QStringLiteral("a")), nullptr);
}

TEST(StartPage, ContextMenuDeleteOfATileRemovesItsEntry)
{
    useTestSettings();
    QTemporaryDir folder;
    OvStartPageSource source;
    OvStartPageSource::install(&source);
    source.setRecentProjects({recordIn(folder.path(), QStringLiteral("x.y4")),
                              recordIn(folder.path(), QStringLiteral("y.y4"))});
    ProjectPage page(nullptr, &source);
    page.resize(1234, 742);
    page.show();
    page.refreshRecentProjects();
    ASSERT_EQ(page.projectTileList().size(), 2);
    OvFileThumbItemWidget *second = page.projectTileList().at(1);
    chooseFromNextPopup(QStringLiteral("删除记录"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), second->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(second, &event);
    QTRY_COMPARE_WITH_TIMEOUT(source.recentProjects().size(), 1, 2000);
    EXPECT_EQ(source.recentProjects().at(0).name, QStringLiteral("x.y4"));
    EXPECT_EQ(page.projectTileList().size(), 1);
    OvStartPageSource::install(nullptr);
}

// A source that counts the covers it is asked for.
struct CountingSource : OvStartPageSource
{
    QImage projectThumbnail(const QString &projectPath) const override
    {
        asked << projectPath;
        QImage cover(320, 180, QImage::Format_RGB32);
        cover.fill(Qt::darkCyan);
        return cover;
    }
    mutable QStringList asked;
};

TEST(StartPage, AHiddenPageRebuildsItsTilesWhenShownAndReadsEachCoverOncePerStateOfItsFile)
{
    useTestSettings();
    QTemporaryDir folder;
    CountingSource source;
    const ProjectRecord first = recordIn(folder.path(), QStringLiteral("first.y4"));
    const ProjectRecord second = recordIn(folder.path(), QStringLiteral("second.y4"));
    for (const ProjectRecord &record : {first, second}) {
        QFile file(record.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("one");
    }
    ProjectPage page(nullptr, &source);
    page.resize(1234, 742);
    page.show();
    source.setRecentProjects({first});
    ASSERT_EQ(page.projectTileList().size(), 1) << "shown: rebuilt at once";

    // Behind the work page, changes of the list build nothing.
    page.hide();
    source.setRecentProjects({second, first});
    source.setRecentProjects({first, second});
    EXPECT_EQ(page.projectTileList().size(), 1);
    EXPECT_TRUE(page.recentProjectsStale());
    page.show();
    ASSERT_EQ(page.projectTileList().size(), 2) << "shown again: the list as it now is";
    EXPECT_EQ(page.projectTileList().at(1)->record().path, second.path);
    EXPECT_FALSE(page.recentProjectsStale());

    // Rebuilds read only the covers of files not shown as they are.
    source.asked.clear();
    page.refreshRecentProjects();
    EXPECT_TRUE(source.asked.isEmpty()) << qPrintable(source.asked.join(' '));
    {
        QFile file(second.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("saved again");
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    page.refreshRecentProjects();
    EXPECT_EQ(source.asked, QStringList{second.path}) << "the saved project's cover is read again";
}

TEST(StartPage, ResizeRebuildsOnlyWhenTheColumnCountChanges)
{
    useTestSettings();
    OvStartPageSource source;
    source.setRecentProjects({recordIn(QStringLiteral("/s"), QStringLiteral("a.y4"))});
    ProjectPage page(nullptr, &source);
    page.resize(1300, 742);
    page.show();
    QApplication::processEvents();
    page.resize(1305, 742);   // the page now knows its column count
    QApplication::processEvents();
    const int columns = page.columnCount();
    const int before = page.rebuildCount();
    page.resize(1310, 742);   // the same count of 236-pixel columns
    QApplication::processEvents();
    ASSERT_EQ(page.columnCount(), columns);
    EXPECT_EQ(page.rebuildCount(), before);
    // The two centring spacers share the extra width with the tile area.
    page.resize(1305 + 236 * 4, 742);
    QApplication::processEvents();
    EXPECT_GT(page.columnCount(), columns);
    EXPECT_GT(page.rebuildCount(), before);
}

TEST(StartPage, BuiltInSourceOffersTheBlankProjectFirstAndTheThreeScreenTemplate)
{
    useTestSettings();
    OvStartPageSource::install(nullptr);
    ProjectPage page;
    page.resize(1300, 742);
    page.show();
    QApplication::processEvents();
    page.refreshTemplates();
    auto nameAt = [&](int column) {
        QLayoutItem *item = page.templateGrid()->itemAtPosition(0, column);
        auto *tile = item ? qobject_cast<OvTemplateItemWidget *>(item->widget()) : nullptr;
        return tile ? tile->templateName() : QString();
    };
    EXPECT_EQ(nameAt(0), QStringLiteral("空白工程"));
    EXPECT_EQ(nameAt(1), QStringLiteral("三分屏"));
    EXPECT_EQ(OvStartPageSource::shared()->templateNamed(QStringLiteral("三分屏")).screens.size(), 3);
    EXPECT_FALSE(page.templateTile(QStringLiteral("三分屏"))->deleteButton()->isVisibleTo(&page));
    // Built-in templates cannot be removed.
    OvStartPageSource::shared()->removeTemplate(QStringLiteral("空白工程"));
    EXPECT_EQ(OvStartPageSource::shared()->templates().size(), 2);
}

TEST(TemplateTile, BuiltInTemplatesAreKnownByTheirTranslatedNamesToo)
{
    useTestSettings();
    OvEnglishCatalogues english;
    OvStartPageSource source;
    source.setTemplates(OvStartPageSource::builtInTemplates());
    const QList<OvTemplateRecord> builtIn = source.templates();
    ASSERT_EQ(builtIn.size(), 2);
    ASSERT_EQ(builtIn.at(1).name, QStringLiteral("Three screens"));
    OvTemplateItemWidget split(nullptr, &source);
    split.setTemplate(builtIn.at(1).name);
    split.setFixedSize(220, 168);
    split.show();
    QApplication::processEvents();
    const QSet<QRgb> colours = thumbnailColours(split);
    EXPECT_TRUE(colours.contains(highlightColors().at(1).rgb()));
    EXPECT_FALSE(colours.contains(highlightColors().at(2).rgb())) << "the split alternates two colours";
    EXPECT_FALSE(split.deleteButton()->isVisibleTo(&split));
}
