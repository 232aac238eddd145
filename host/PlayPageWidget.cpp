#include "PlayPageWidget.h"

#include "OvHostSession.h"
#include "PlayPageColumns.h"
#include "ui/OvFreeLayoutExports.h"
#include "ui/medialibrary/OvPrePlanGroupWidgetExports.h"

#include <QLabel>
#include <QLibrary>
#include <QRectF>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>
#include <QVariant>

namespace {
// The Window menu's panel entries this page has a panel for; the stage is
// the canvas the "画布" entry names.
const int mediaLibraryEntry = 513;
const int prePlansEntry = 514;
const int canvasEntry = 515;
const int propertiesEntry = 516;
const int outputEntry = 517;
const int lotteryEntry = 518;
const int programLibraryEntry = 519;
const int timeLineEntry = 520;
const int timeCodeEntry = 523;
// The background-audio panel opens from the Window menu: docked by default
// it took half of the properties' column.
const int audioPlayPanel = 525;
const int makeVideoEntry = 524;
}

PlayPageWidget::PlayPageWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PlayPageWidget"));
    setStyleSheet(QStringLiteral(
        "QWidget#mediaArea, QWidget#preplanArea, QWidget#propertyArea, QWidget#timeLineArea, QWidget#programLibraryArea"
        " { background-color: #26262a; }"
        "QWidget#stageArea { background-color: #111113; border: 1px solid #2f2f34; }"
        "QLabel[role=\"title\"] { color: #e6e6e8; font-size: 13px; font-weight: bold; padding: 6px 8px;"
        " background-color: #2d2d32; }"
        "QLabel[role=\"note\"] { color: #6b6b70; padding: 8px; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (QWidget *freeLayout = makeFreeLayout())
        layout->addWidget(freeLayout);
    else
        layout->addWidget(makeFixedAreas());
}

// The panels float and dock in the library's free layout; each has a real-mode
// and a pre-edit place (fractions of the work page).
QWidget *PlayPageWidget::makeFreeLayout()
{
    QLibrary library(OvHostSession::programFolder() + QStringLiteral("/libOrvaneDll.so"));
    auto create = reinterpret_cast<OvCreateFreeLayoutWidgetFn>(library.resolve("OvCreateFreeLayoutWidget"));
    if (!create)
        return nullptr;
    const int relativeRelayout = 2;
    QWidget *freeLayout = create(relativeRelayout, this);
    struct Panel
    {
        int windowMenuId;
        const char *objectName;
        // The library's exported factory of the panel's content.
        const char *factory;
        QString title;
        QString note;
        QRectF real;
        QRectF preEdit;
        // Shown when the page opens; the others wait for the Window menu.
        bool shown = true;
    };
    const PlayPageColumns columns(screenWidth());
    const Panel panels[] = {
        {mediaLibraryEntry, "mediaArea", "OvCreateMediaLibWidget", tr("媒体库"), tr("尚无媒体"),
         columns.realMediaLibrary(), columns.preEditMediaLibrary()},
        {prePlansEntry, "preplanArea", nullptr, tr("预案"), QString(), columns.realPrePlans(), columns.preEditPrePlans()},
        {canvasEntry, "stageArea", "OvCreateProgramEditWidget", tr("舞台"), tr("未打开工程"), columns.realStage(),
         columns.preEditStage()},
        {outputEntry, "echoArea", "OvCreateProgramEchoContainer", tr("输出"), QString(), columns.realOutput(),
         columns.preEditOutput()},
        {propertiesEntry, "propertyArea", "OvCreateProgFileQuickSettingDlg", tr("属性"), QString(),
         columns.realProperties(), columns.preEditProperties()},
        {programLibraryEntry, "programLibraryArea", "OvCreateProgramListWidget", tr("节目库"), QString(),
         columns.realProgramLibrary(), columns.preEditProgramLibrary()},
        {timeLineEntry, "timeLineArea", "OvCreateTimeLineWidget", tr("时间线"), QString(), columns.realTimeLine(),
         columns.preEditTimeLine()},
        // Wide enough for a row's name beside its moment.
        {timeCodeEntry, "timeCodeArea", "OvCreateTimecodeWidget", tr("时间码"), QString(),
         {0.45, 0.1, 0.35, 0.65}, {0.45, 0.1, 0.35, 0.65}, false},
        // Comes forward by itself when a lottery file is selected.
        {lotteryEntry, "lotteryArea", "OvCreateLotteryControlWidget", tr("抽奖"), QString(),
         {0.55, 0.2, 0.25, 0.5}, {0.5, 0.2, 0.25, 0.5}, false},
        {audioPlayPanel, "audioPlayArea", "OvCreateAudioPlayWidget", tr("背景音乐"), QString(),
         {0.55, 0.2, 0.25, 0.55}, {0.5, 0.2, 0.25, 0.55}, false},
        // Pushes or records the real stage; opened from the Window menu.
        {makeVideoEntry, "makeVideoArea", "OvCreateMakeVideoPage", tr("视频制作"), QString(),
         {0.5, 0.05, 0.3, 0.7}, {0.5, 0.05, 0.3, 0.7}, false},
    };
    for (const Panel &panel : panels) {
        QWidget *content = makeArea(QString::fromLatin1(panel.objectName), panel.title, panel.note, false);
        if (panel.factory) {
            QWidget *made = showExported(content, library, panel.factory);
            if (panel.windowMenuId == timeLineEntry)
                timeLinePanel = made;
        }
        if (panel.windowMenuId == prePlansEntry)
            showPrePlanGroups(content, library);
        QWidget *item = nullptr;
        QMetaObject::invokeMethod(freeLayout, "addPanel", Q_RETURN_ARG(QWidget *, item), Q_ARG(QString, panel.title),
                                  Q_ARG(QWidget *, content), Q_ARG(QRectF, panel.real), Q_ARG(bool, panel.shown),
                                  Q_ARG(QRectF, panel.preEdit), Q_ARG(bool, panel.shown));
        if (item)
            panelItems.insert(panel.windowMenuId, item);
    }
    QMetaObject::invokeMethod(freeLayout, "initialize");
    return freeLayout;
}

QWidget *PlayPageWidget::makeFixedAreas()
{
    auto *vertical = new QSplitter(Qt::Vertical, this);
    auto *horizontal = new QSplitter(Qt::Horizontal, vertical);
    QLibrary library(OvHostSession::programFolder() + QStringLiteral("/libOrvaneDll.so"));
    auto *leftColumn = new QSplitter(Qt::Vertical, horizontal);
    QWidget *mediaArea = makeArea(QStringLiteral("mediaArea"), tr("媒体库"), tr("尚无媒体"));
    showExported(mediaArea, library, "OvCreateMediaLibWidget");
    leftColumn->addWidget(mediaArea);
    QWidget *preplanArea = makeArea(QStringLiteral("preplanArea"), tr("预案"), QString());
    showPrePlanGroups(preplanArea, library);
    leftColumn->addWidget(preplanArea);
    horizontal->addWidget(leftColumn);
    QWidget *stageArea = makeArea(QStringLiteral("stageArea"), tr("舞台"), tr("未打开工程"));
    showExported(stageArea, library, "OvCreateProgramEditWidget");
    horizontal->addWidget(stageArea);
    auto *rightColumn = new QSplitter(Qt::Vertical, horizontal);
    QWidget *echoArea = makeArea(QStringLiteral("echoArea"), tr("输出"), QString());
    showExported(echoArea, library, "OvCreateProgramEchoContainer");
    rightColumn->addWidget(echoArea);
    QWidget *propertyArea = makeArea(QStringLiteral("propertyArea"), tr("属性"), QString());
    showExported(propertyArea, library, "OvCreateProgFileQuickSettingDlg");
    rightColumn->addWidget(propertyArea);
    rightColumn->setStretchFactor(1, 2);
    // The splitter gives way down to its children's least widths: the
    // stage shrinks before the properties column does.
    rightColumn->setMinimumWidth(PlayPageColumns::rightColumnMinimum);
    horizontal->addWidget(rightColumn);
    horizontal->setStretchFactor(0, 1);
    horizontal->setStretchFactor(1, 3);
    horizontal->setStretchFactor(2, 1);
    vertical->addWidget(horizontal);
    auto *bottom = new QSplitter(Qt::Horizontal, vertical);
    QWidget *programLibraryArea = makeArea(QStringLiteral("programLibraryArea"), tr("节目库"), QString());
    showExported(programLibraryArea, library, "OvCreateProgramListWidget");
    bottom->addWidget(programLibraryArea);
    QWidget *timeLineArea = makeArea(QStringLiteral("timeLineArea"), tr("时间线"), QString());
    timeLinePanel = showExported(timeLineArea, library, "OvCreateTimeLineWidget");
    bottom->addWidget(timeLineArea);
    bottom->setStretchFactor(1, 2);
    vertical->addWidget(bottom);
    vertical->setStretchFactor(0, 4);
    vertical->setStretchFactor(1, 1);
    return vertical;
}

// The width of the screen the page opens on: the main window fills it.
int PlayPageWidget::screenWidth() const
{
    const QScreen *shown = screen();
    return shown ? shown->availableGeometry().width() : 0;
}

QWidget *PlayPageWidget::makeArea(const QString &objectName, const QString &title, const QString &note,
                                  bool withHeading)
{
    auto *area = new QWidget;
    area->setObjectName(objectName);
    area->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (withHeading) {
        auto *heading = new QLabel(title, area);
        heading->setProperty("role", QStringLiteral("title"));
        layout->addWidget(heading);
    }
    auto *body = new QLabel(note, area);
    body->setProperty("role", QStringLiteral("note"));
    body->setAlignment(Qt::AlignCenter);
    layout->addWidget(body, 1);
    return area;
}

// Puts into the area what the library's exported factory of that name makes
// (every panel's factory takes the parent), in place of the area's note,
// when the library has it; returns the content, or null.
QWidget *PlayPageWidget::showExported(QWidget *area, QLibrary &library, const char *factory)
{
    using Create = QWidget *(*)(QWidget *);
    auto create = reinterpret_cast<Create>(library.resolve(factory));
    if (!create)
        return nullptr;
    QWidget *content = create(area);
    replaceContent(area, content);
    return content;
}

// The pre-plan area shows the library's pre-plan group panel (the group
// manager, layout G), when the library has one.
void PlayPageWidget::showPrePlanGroups(QWidget *area, QLibrary &library)
{
    auto create = reinterpret_cast<OvCreatePrePlanGroupWidgetFn>(library.resolve("OvCreatePrePlanGroupWidget"));
    if (create)
        replaceContent(area, create(area, false));
}

bool PlayPageWidget::askTimeLine(const char *operation, int id)
{
    bool answer = false;
    if (timeLinePanel)
        QMetaObject::invokeMethod(timeLinePanel, operation, Qt::DirectConnection, Q_RETURN_ARG(bool, answer),
                                  Q_ARG(int, id));
    return answer;
}

void PlayPageWidget::replaceContent(QWidget *area, QWidget *content)
{
    QLayout *layout = area->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->addWidget(content);
}

QWidget *PlayPageWidget::panelOfEntry(int id) const
{
    return panelItems.value(id);
}

// A panel entry of the Window menu is enabled while its panel sits in the
// free layout, marked while the panel is open, and opens or closes it. The
// other entries (outputs, the output window's options) belong to parts not
// built yet: they show disabled.
bool PlayPageWidget::isWindowMenuEnabled(int id) { return panelOfEntry(id) != nullptr; }

bool PlayPageWidget::isWindowMenuVisible(int id)
{
    return (id >= 513 && id <= 525);
}

bool PlayPageWidget::isWindowMenuChecked(int id)
{
    QWidget *item = panelOfEntry(id);
    bool open = false;
    if (item)
        QMetaObject::invokeMethod(item, "isVisible", Q_RETURN_ARG(bool, open));
    return open;
}

bool PlayPageWidget::runWindowMenu(int id)
{
    QWidget *item = panelOfEntry(id);
    if (!item)
        return false;
    const bool open = isWindowMenuChecked(id);
    return QMetaObject::invokeMethod(item, "setVisible1", Q_ARG(bool, !open));
}

// The Time line menu's entries are the time-line panel's actions: without
// the panel no entry is shown.
bool PlayPageWidget::isTimeLineMenuEnabled(int id) { return askTimeLine("isMenuEnabled", id); }
bool PlayPageWidget::isTimeLineMenuVisible(int id) { return askTimeLine("isMenuVisible", id); }
bool PlayPageWidget::isTimeLineMenuChecked(int id) { return askTimeLine("isMenuChecked", id); }
bool PlayPageWidget::runTimeLineMenu(int id) { return askTimeLine("runMenu", id); }
