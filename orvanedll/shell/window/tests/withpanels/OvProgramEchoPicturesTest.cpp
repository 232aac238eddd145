// Pictures of the main window's widgets for people to look at, in Chinese
// and English, on a private X display of 1024 x 768 and of 1920 x 1080: the
// tool bar with its buttons, the echo window over the real player core with
// two screens, the station footer and the start page's template tiles. Each
// widget is checked to fit on the screen, and the tool bar's and the echo
// pane's controls to be reachable with Tab. The pictures land in
// <build>/shots/mainwindow.
#include "ui/programeditor/OvProgramEchoContainer.h"
#include "ui/programeditor/OvProgramEchoWidget.h"

#include "stage/tests/StageTestSupport.h"

#include "displays/OvMonitorItem.h"
#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvScreenItem.h"
#include "shell/window/OvHostCustomStatusWidget.h"
#include "shell/OvShellStyleSheets.h"
#include "shell/OvStartPageSource.h"
#include "shell/window/OvTemplateItemWidget.h"
#include "shell/OvToolBar.h"
#include "shell/st_MonitorInfoStru.h"
#include "shell/tests/OvEnglishCatalogues.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "support/OvTestPaths.h"
#include "support/OvXvfbChildRun.h"

#include "OvHostMonitorRegistry.h"
#include "OvHostStageRegistry.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QHBoxLayout>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The real player core, which draws the echo in the pictures.
const auto *echoBinding = ::testing::AddGlobalTestEnvironment(new StageTest::RealBinding);

OvStageItem *makePictureStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

QString shotFolder()
{
    const QString folder = OvTest::buildDir() + QStringLiteral("/shots/mainwindow");
    QDir().mkpath(folder);
    return folder;
}

// The widgets that show the main window's parts, laid out as the window does.
struct WindowParts
{
    explicit WindowParts(OvStartPageSource *source)
    {
        auto *column = new QVBoxLayout(&top);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        toolBar = new OvToolBar(&top);
        toolBar->setObjectName(QStringLiteral("toolBar"));
        toolBar->setIconSize(QSize(30, 30));
        toolBar->setMaximumHeight(40);
        toolBar->setFocusPolicy(Qt::StrongFocus);
        toolBar->initActions();
        column->addWidget(toolBar);
        auto *middle = new QHBoxLayout;
        echo = new OvProgramEchoContainer(&top);
        middle->addWidget(echo, 2);
        auto *tiles = new QVBoxLayout;
        for (const OvTemplateRecord &record : source->templates()) {
            auto *tile = new OvTemplateItemWidget(&top, source);
            tile->setTemplate(record.name);
            tile->setFixedSize(220, 168);
            tiles->addWidget(tile);
        }
        tiles->addStretch();
        middle->addLayout(tiles);
        column->addLayout(middle, 1);
        footer = new OvHostCustomStatusWidget(&top);
        footer->setMaximumHeight(28);
        column->addWidget(footer);
        top.setStyleSheet(QStringLiteral("QWidget#partsWindow{background:#1e1e20;}"));
        top.setObjectName(QStringLiteral("partsWindow"));
    }
    QWidget top;
    OvToolBar *toolBar = nullptr;
    OvProgramEchoContainer *echo = nullptr;
    OvHostCustomStatusWidget *footer = nullptr;
};

// A picture placed on the real stage across both screens, so the echo
// regions have something to show.
struct PlacedPicture
{
    explicit PlacedPicture(OvStageItem *real)
    {
        QImage picture(1920, 540, QImage::Format_RGB32);
        picture.fill(QColor(30, 110, 200));
        QPainter painter(&picture);
        painter.fillRect(QRect(0, 0, 960, 540), QColor(230, 80, 40));
        painter.fillRect(QRect(960, 270, 960, 270), QColor(60, 200, 90));
        painter.end();
        const QString path = dir.filePath(QStringLiteral("stage.png"));
        picture.save(path);
        media = std::make_unique<OvFileMediaItem>(MT_Picture, createGuid(), path);
        media->initialize();
        program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("echo"));
        program->setFromPreplan(createGuid(), 1);
        EXPECT_TRUE(program->createProgCoreObj(StageTest::RealBinding::player()));
        program->open(real, true);
        auto layer = program->addLayer(createGuid(), QStringLiteral("l"), 0);
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media.get());
        record.position = OvPointRectGeometry::rectAt(0, 0, 3840, 1080);
        auto file = OvProgramFileKinds::makeFile(record, media.get(), nullptr);
        EXPECT_TRUE(program->addProgFile(layer.get(), file, true));
        program->play(0);
    }
    ~PlacedPicture()
    {
        if (program)
            program->close();
    }
    QTemporaryDir dir;
    std::unique_ptr<OvFileMediaItem> media;
    std::unique_ptr<OvProgramItem> program;
};

QStringList tabChain(QWidget *start, int steps)
{
    QStringList names;
    QWidget *at = start;
    for (int i = 0; i < steps && at; ++i) {
        at = at->nextInFocusChain();
        if (at && at->isVisible() && (at->focusPolicy() & Qt::TabFocus))
            names << at->objectName();
    }
    return names;
}

} // namespace

TEST(ProgramEchoPictures, DISABLED_PartsOfTheMainWindowInBothLanguages)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_NE(StageTest::RealBinding::player(), nullptr);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    OvConfiger::instance()->setConfigValue(QStringLiteral("EnableEchoRender"), true);
    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), false);
    OvConfiger::instance()->setConfigValue(QStringLiteral("EquipmentName"), QStringLiteral("演播厅主控"));
    OvConfiger::instance()->setConfigValue(QStringLiteral("CustomLabelText"), QStringLiteral("一号厅 Hall 1"));
    OvMonitorManager::instance()->setRegistry(
        std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
    OvStartPageSource source;
    QList<OvTemplateRecord> templates = OvStartPageSource::builtInTemplates();
    templates.append({QStringLiteral("四宫格演出模板"), QString(), QDateTime::currentDateTime(), false,
                      {QRectF(0, 0, 0.5, 0.5), QRectF(0.5, 0, 0.5, 0.5), QRectF(0, 0.5, 0.5, 0.5),
                       QRectF(0.5, 0.5, 0.5, 0.5)}});
    source.setTemplates(templates);

    for (const QString &language : {QStringLiteral("zh"), QStringLiteral("en")}) {
        std::unique_ptr<OvEnglishCatalogues> english;
        if (language == QLatin1String("en"))
            english = std::make_unique<OvEnglishCatalogues>();
        qApp->setStyleSheet(loadApplicationStyleSheet());
        {
            WindowParts parts(&source);
            OvSetStageRegistry(new OvHostStageRegistry(makePictureStage));
            OvStageItem *real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
            ASSERT_NE(real, nullptr);
            for (int i = 0; i < 2; ++i) {
                st_MonitorInfoStru record;
                record.guid = createGuid();
                record.name = QStringLiteral("屏幕%1").arg(i + 1);
                record.position = OvPointRectGeometry::rectAt(1920 * i, 0, 1920, 1080);
                record.posInSrceenMangeDlg = record.position;
                // The manager announces the screen to the view.
                OvMonitorManager::instance()->addScreen(record);
            }
            auto placed = std::make_unique<PlacedPicture>(real);
            OvMsgEngine::instance()->sendMessage(1107, std::any(), false);
            parts.top.setGeometry(QRect(QPoint(0, 0), screen));
            parts.top.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&parts.top, 5000));
            QTest::qWait(1000);
            EXPECT_EQ(parts.echo->view()->screenRects().size(), 2 * real->canvasInStage(true).size());
            for (QWidget *part : {static_cast<QWidget *>(parts.toolBar), static_cast<QWidget *>(parts.echo),
                                  static_cast<QWidget *>(parts.footer)}) {
                const QRect placed(part->mapTo(&parts.top, QPoint(0, 0)), part->size());
                EXPECT_TRUE(QRect(QPoint(0, 0), screen).contains(placed)) << qPrintable(part->objectName());
            }
            // Tab reaches the tool bar's buttons and the echo window's pane.
            parts.toolBar->setFocus();
            const QStringList chain = tabChain(parts.toolBar, 200);
            EXPECT_TRUE(chain.contains(QStringLiteral("btnPlay"))) << qPrintable(chain.join(' '));
            EXPECT_TRUE(chain.contains(QStringLiteral("volumeSlider"))) << qPrintable(chain.join(' '));
            int toolButtons = 0;
            for (QToolButton *button : parts.toolBar->findChildren<QToolButton *>())
                if (button->isVisible() && (button->focusPolicy() & Qt::TabFocus))
                    ++toolButtons;
            EXPECT_GT(toolButtons, 5);
            const QString name = QStringLiteral("%1/parts-%2-%3x%4.png")
                                     .arg(shotFolder(), language)
                                     .arg(screen.width())
                                     .arg(screen.height());
            // The screen itself: the player core draws the echo into its window.
            EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(name)) << qPrintable(name);
            placed.reset();
            OvStageManager::instance()->setImplementation({});
            OvMonitorManager::instance()->clearAll();
        }
        qApp->setStyleSheet(QString());
    }
    OvMonitorManager::instance()->setRegistry(nullptr);
}

TEST(ProgramEchoPictures, TakenAtBothSizes)
{
    if (!StageTest::RealBinding::player())
        GTEST_SKIP() << "no player core";
    // The echo is drawn by the OpenGL renderer, as in the product's output.
    QProcessEnvironment gl;
    gl.insert(QStringLiteral("OV_STAGE_RENDER_ENGINE"), QStringLiteral("3"));
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        const OvXvfbChildResult run = runChildOnXvfb(
            QStringLiteral("ProgramEchoPictures.DISABLED_PartsOfTheMainWindowInBothLanguages"), size.width(),
            size.height(), gl);
        if (!run.started)
            GTEST_SKIP() << qPrintable(run.output);
        EXPECT_TRUE(run.passed) << size.width() << "x" << size.height() << "\n" << qPrintable(run.output);
    }
}
