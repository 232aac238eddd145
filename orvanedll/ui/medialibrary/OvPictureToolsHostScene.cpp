#include "ui/medialibrary/OvPictureToolsHostScene.h"

#include "ui/medialibrary/OvHostSceneSteps.h"
#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvMediaLibWidget.h"

#include "commands/MediaAddGroup.h"
#include "features/creation/OvCapatureColor.h"
#include "features/creation/OvPictureOpt.h"
#include "features/creation/OvPictureProgress.h"
#include "features/creation/OvScreenCapatureWidget.h"
#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvBoxBodyMediaItem.h"
#include "media/OvImageMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaManager.h"
#include "programs/OvProgramFileItem.h"
#include "ui/mainwindow/OvSelectScreenRegion.h"

#include "command/OvCommandManager.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "shell/OvHostCommandWait.h"
#include "widgets/OvToolButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

namespace OvPictureToolsHostScene {

using namespace OvHostSceneSteps;

OvMediaGroup *sceneGroup()
{
    static QString id;
    if (id.isEmpty()) {
        id = createGuid();
        OvCMD::executeCommand(
            std::make_shared<CmdImpl::Media::AddGroup>(id, QStringLiteral("工具场景"), 32, QString(), -1, false, true));
    }
    return OvSafeObject::castGet<OvMediaGroup>(id);
}

// A top-level window that paints one colour, or a pattern of coloured
// squares, at a fixed place of the screen.
class PatternWindow : public QWidget
{
public:
    PatternWindow(const QRect &where, const QColor &solid) : colour(solid)
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setGeometry(where);
        show();
        raise();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (colour.isValid()) {
            painter.fillRect(rect(), colour);
            return;
        }
        const QColor tones[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta, Qt::white};
        for (int y = 0; y < height(); y += 40)
            for (int x = 0; x < width(); x += 40)
                painter.fillRect(x, y, 40, 40, tones[(x / 40 + 2 * (y / 40)) % 7]);
    }

private:
    QColor colour;
};

OvMediaDisplayWidget *widgetOf(OvMediaLibWidget *panel, OvMediaItemBase *item)
{
    for (OvMediaDisplayWidget *widget : panel->findChildren<OvMediaDisplayWidget *>())
        if (widget->mediaItem() == item)
            return widget;
    return nullptr;
}

QString cabinetApply(OvMediaLibWidget *panel, const QString &folder)
{
    auto *manager = dynamic_cast<OvMediaLibraryManager *>(OvMediaManager::instance());
    OvMediaGroup *group = sceneGroup();
    if (!manager || !group)
        return QStringLiteral("no library");
    auto *item = qobject_cast<OvBoxBodyMediaItem *>(manager->addBoxBody(group, QStringLiteral("箱体图场景")));
    QString why;
    OvProgramFileItem *file = item ? placeOnStage(item, QStringLiteral("Cabinet"), &why) : nullptr;
    if (!file)
        return QStringLiteral("placed=0 ") + why;
    turnHostEventsFor(1500);
    const QSize size(item->boxRecord().boxWidth, item->boxRecord().boxHeight);
    const QImage before = captureFrame(file, size, folder + QStringLiteral("/cabinet-before.png"))
                              ? QImage(folder + QStringLiteral("/cabinet-before.png"))
                              : QImage();
    waitForHostState([panel, item] { return widgetOf(panel, item) != nullptr; }, 5000);
    OvMediaDisplayWidget *widget = widgetOf(panel, item);
    if (!widget)
        return QStringLiteral("placed=1 widget=0");
    bool openAfterApply = false;
    QImage applied;
    int reached = 0;
    const bool operated = runDialog(
        [widget] { widget->openSettings(); },
        [](QWidget *top) { return top->findChild<QSpinBox *>(QStringLiteral("spinBox_Row")) != nullptr; },
        [&](Steps &steps, QWidget *dialog) {
            addSettledStep(steps, dialog);
            steps.addAction([dialog, &reached] {
                reached = 1;
                if (auto *rows = dialog->findChild<QSpinBox *>(QStringLiteral("spinBox_Row")))
                    rows->setValue(2);
            });
            addPauseStep(steps, 5);
            addButtonStep(steps, dialog, {QStringLiteral("应用"), QStringLiteral("Apply")});
            steps.addAction([&reached] { reached = 2; });
            steps.add([item] { return item->boxRecord().boxRow == 2; });
            steps.addAction([&reached] { reached = 3; });
            // The core's picture is read back until it changed, for up to
            // 40 ticks.
            steps.add([&, dialog, ticks = 0]() mutable {
                openAfterApply = dialog->isVisible();
                if (captureFrame(file, size, folder + QStringLiteral("/cabinet-applied.png")))
                    applied = QImage(folder + QStringLiteral("/cabinet-applied.png"));
                return (!applied.isNull() && applied != before) || ++ticks >= 40;
            });
            addOkStep(steps, dialog, true);
        });
    // Between the first and the second of two rows the old pattern had a
    // cabinet boundary (8 rows); the new one has a label's row there.
    const bool changed = !before.isNull() && !applied.isNull() && before != applied;
    return QStringLiteral("operated=%1 rows=%2 open=%3 changed=%4%5")
        .arg(operated ? 1 : 0)
        .arg(item->boxRecord().boxRow)
        .arg(openAfterApply ? 1 : 0)
        .arg(changed ? 1 : 0)
        .arg(operated ? QString() : QStringLiteral(" reached=%1").arg(reached));
}

QString pipette(const QString &colourName)
{
    const QColor solid(colourName);
    PatternWindow window(QRect(400, 300, 300, 200), solid);
    turnHostEventsFor(800);
    QScreen *screen = QGuiApplication::primaryScreen();
    QPointer<OvCapatureColor> capture = new OvCapatureColor;
    QString picked;
    QObject::connect(capture.data(), &OvCapatureColor::curPointColor, [&picked](const QString &name) { picked = name; });
    capture->startCapture(screen->geometry(), screen);
    turnHostEventsFor(500);
    xdo({"mousemove", "560", "390"});
    turnHostEventsFor(200);
    xdo({"click", "1"});
    waitForHostState([&picked] { return !picked.isEmpty(); }, 5000);
    turnHostEventsFor(200);
    return QStringLiteral("colour=%1 gone=%2").arg(picked).arg(capture.isNull() ? 1 : 0);
}

QString captureArea(OvMediaLibWidget *panel, const QString &folder)
{
    const QRect pattern(300, 200, 560, 400);
    PatternWindow window(pattern, QColor());
    turnHostEventsFor(800);
    const QList<OvMediaItemBase *> before = OvMediaManager::instance()->mediaItemsOfType(MT_ScreenShot);
    // The dragged region, in the display's (here the desktop's) pixels.
    const QRect region(QPoint(340, 240), QPoint(659, 479));
    // The picker's message opens the settings again with the region (while
    // the first dialog's run still turns events): OK there adds the item.
    bool chosen = false;
    bool reopened = false;
    QTimer confirmer;
    QObject::connect(&confirmer, &QTimer::timeout, [&] {
        if (!chosen || reopened)
            return;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->findChild<OvScreenCapatureWidget *>() && top->windowHandle()
                && top->windowHandle()->isExposed())
                if (QAbstractButton *ok = dialogButton(top, {QStringLiteral("确认"), QStringLiteral("OK")})) {
                    reopened = true;
                    clickOn(ok);
                }
    });
    confirmer.start(500);
    const bool picked = runDialog(
        [panel] { panel->menuExec(1364); },
        [](QWidget *top) { return top->findChild<OvScreenCapatureWidget *>() != nullptr; },
        [&](Steps &steps, QWidget *dialog) {
            addSettledStep(steps, dialog);
            addButtonStep(steps, dialog, {QStringLiteral("选中区域"), QStringLiteral("Region")});
            addButtonStep(steps, dialog, {QStringLiteral("捕获"), QStringLiteral("Capture")});
            steps.add([] {
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (qobject_cast<OvSelectScreenRegion *>(top) && top->isVisible())
                        return true;
                return false;
            });
            addPauseStep(steps, 10);
            steps.addAction([region] {
                xdo({"mousemove", QString::number(region.left()), QString::number(region.top())});
                xdo({"mousedown", "1"});
                xdo({"mousemove", QString::number(region.left() + 100), QString::number(region.top() + 80)});
                xdo({"mousemove", QString::number(region.right() + 1), QString::number(region.bottom() + 1)});
                xdo({"mouseup", "1"});
            });
            addPauseStep(steps, 10);
            steps.addAction([&chosen] {
                chosen = true;
                xdo({"key", "Return"});
            });
        });
    const bool confirmed = reopened;
    OvMediaItemBase *added = nullptr;
    waitForHostState(
        [&] {
            for (OvMediaItemBase *item : OvMediaManager::instance()->mediaItemsOfType(MT_ScreenShot))
                if (!before.contains(item))
                    added = item;
            return added != nullptr;
        },
        10000);
    confirmer.stop();
    if (!added)
        return QStringLiteral("picked=%1 confirmed=%2 added=0").arg(picked).arg(confirmed);
    QString why;
    OvProgramFileItem *file = placeOnStage(added, QStringLiteral("Capture"), &why);
    turnHostEventsFor(2500);
    const QSize size(added->record()->width, added->record()->height);
    const QString corePath = folder + QStringLiteral("/capture-core.png");
    const bool captured = file && captureFrame(file, size, corePath);
    const QImage core = QImage(corePath).convertToFormat(QImage::Format_RGB32);
    const QImage screen =
        QGuiApplication::primaryScreen()->grabWindow(0, region.x(), region.y(), region.width(), region.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    screen.save(folder + QStringLiteral("/capture-screen.png"));
    int differing = 0;
    if (core.size() == screen.size())
        for (int y = 0; y < core.height(); y += 4)
            for (int x = 0; x < core.width(); x += 4) {
                const QRgb a = core.pixel(x, y), b = screen.pixel(x, y);
                differing += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 48;
            }
    return QStringLiteral("picked=%1 confirmed=%2 added=1 size=%3x%4 captured=%5 differing=%6")
        .arg(picked)
        .arg(confirmed)
        .arg(size.width())
        .arg(size.height())
        .arg(captured ? 1 : 0)
        .arg(core.size() == screen.size() ? differing : -1);
}

// A 5000 x 3000 JPEG of one colour added to the scene's group.
OvImageMediaItem *addLargePicture(const QString &path, const QColor &colour)
{
    auto *manager = dynamic_cast<OvMediaLibraryManager *>(OvMediaManager::instance());
    OvMediaGroup *group = sceneGroup();
    if (!manager || !group)
        return nullptr;
    QImage large(5000, 3000, QImage::Format_RGB32);
    large.fill(colour);
    large.save(path, "JPEG", 80);
    const QString id = createGuid();
    manager->addFiles(group, {path}, {id}, -1);
    return OvSafeObject::castGet<OvImageMediaItem>(id);
}

// Notes whether the progress dialog showed while it lives.
class ProgressWatch
{
public:
    ProgressWatch()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->findChild<OvPictureProgress *>())
                    shown = true;
        });
        timer.start(20);
    }
    bool shown = false;

private:
    QTimer timer;
};

// Two large pictures optimised from the panel's optimise button: the size
// page is confirmed, the progress dialog runs and ends itself, and both
// items play their copies.
QString optimiseAll(OvMediaLibWidget *panel, const QString &folder)
{
    QList<OvImageMediaItem *> pictures;
    for (int i = 0; i < 2; ++i)
        if (OvImageMediaItem *item =
                addLargePicture(folder + QStringLiteral("/large%1.jpg").arg(i), QColor(40 + 100 * i, 90, 160)))
            pictures.append(item);
    if (pictures.isEmpty())
        return QStringLiteral("no library");
    const ProgressWatch watch;
    const bool operated = runDialog(
        [panel] { panel->onPicOptOKClicked(); },
        [](QWidget *top) { return top->findChild<OvPictureOpt *>() != nullptr; },
        [&](Steps &steps, QWidget *dialog) {
            addSettledStep(steps, dialog);
            addOkStep(steps, dialog, true);
        });
    int switched = 0;
    for (OvImageMediaItem *item : pictures)
        switched += item->pictureOptEnabled() ? 1 : 0;
    return QStringLiteral("operated=%1 progress=%2 pictures=%3 switched=%4")
        .arg(operated ? 1 : 0)
        .arg(watch.shown ? 1 : 0)
        .arg(pictures.size())
        .arg(switched);
}

// Opens the tile's own context menu at its centre and clicks the entry of
// `id` with the pointer once the menu shows; returns when the entry's work
// (its dialogs included) is done. The visible entries' ids go into
// *offered.
bool chooseFromTileMenu(OvMediaDisplayWidget *tile, int id, QStringList *offered)
{
    bool picked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (picked || !menu || !menu->windowHandle() || !menu->windowHandle()->isExposed())
            return;
        offered->clear();
        for (QAction *action : menu->actions())
            if (action->isVisible() && !action->isSeparator() && action->data().toInt() > 0)
                offered->append(QString::number(action->data().toInt()));
        for (QAction *action : menu->actions())
            if (action->data().toInt() == id && action->isVisible() && action->isEnabled()) {
                picked = true;
                clickAt(menu->mapToGlobal(menu->actionGeometry(action).center()));
                return;
            }
    });
    poll.start(100);
    const QPoint centre = tile->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, tile->mapToGlobal(centre));
    QCoreApplication::sendEvent(tile, &event);
    poll.stop();
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
        menu->close();
    return picked;
}

// One large picture optimised from its tile's menu: the size page with the
// single-picture texts takes 1920 x 1080, the progress dialog runs and ends
// itself, the item plays its copy at the copy's size; the entry, checked
// now, switches it back.
QString optimiseOne(OvMediaLibWidget *panel, const QString &folder)
{
    OvImageMediaItem *picture = addLargePicture(folder + QStringLiteral("/single.jpg"), QColor(200, 120, 40));
    if (!picture)
        return QStringLiteral("no picture");
    // The panel makes tiles only for what is in view: the picture is located
    // there, as the operator would scroll to it.
    waitForHostState(
        [panel, picture] {
            if (widgetOf(panel, picture))
                return true;
            OvMsgEngine::instance()->sendMessage(OvMediaLibWidget::LocateItems, QList<OvMediaItemBase *>{picture},
                                                 false);
            return false;
        },
        15000, 500);
    OvMediaDisplayWidget *tile = widgetOf(panel, picture);
    if (!tile)
        return QStringLiteral("tile=0");
    const ProgressWatch watch;
    QString texts;
    QStringList offered;
    bool picked = false;
    const bool operated = runDialog(
        [&] { picked = chooseFromTileMenu(tile, 1413, &offered); },
        [](QWidget *top) { return top->findChild<OvPictureOpt *>() != nullptr; },
        [&](Steps &steps, QWidget *dialog) {
            addSettledStep(steps, dialog);
            steps.addAction([dialog, &texts] {
                auto *page = dialog->findChild<OvPictureOpt *>();
                texts = page->sizeLabel()->text();
                page->widthBox()->setValue(1920);
                page->heightBox()->setValue(1080);
            });
            addOkStep(steps, dialog, true);
        });
    const bool progressShown = watch.shown;
    const bool on = picture->pictureOptEnabled();
    const QSize shown(picture->record()->width, picture->record()->height);
    QStringList again;
    chooseFromTileMenu(tile, 1413, &again);
    waitForHostState([picture] { return !picture->pictureOptEnabled(); }, 5000);
    return QStringLiteral("operated=%1 picked=%2 offered=%3 label=%4 progress=%5 on=%6 size=%7x%8 off=%9")
        .arg(operated ? 1 : 0)
        .arg(picked ? 1 : 0)
        .arg(offered.contains(QStringLiteral("1413")) ? 1 : 0)
        .arg(texts)
        .arg(progressShown ? 1 : 0)
        .arg(on ? 1 : 0)
        .arg(shown.width())
        .arg(shown.height())
        .arg(picture->pictureOptEnabled() ? 0 : 1);
}

QString runKnown(OvMediaLibWidget *panel, const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("cabinetapply"))
        return cabinetApply(panel, argument);
    if (command == QLatin1String("pipette"))
        return pipette(argument);
    if (command == QLatin1String("capturearea"))
        return captureArea(panel, argument);
    if (command == QLatin1String("optimiseall"))
        return optimiseAll(panel, argument);
    if (command == QLatin1String("optimiseone"))
        return optimiseOne(panel, argument);
    *known = false;
    return QString();
}

QString run(OvMediaLibWidget *panel, const QString &command, const QString &argument, bool *known)
{
    // These scenes answer their own dialogs (the pipette and the region
    // picker are dialogs too): the host leaves them open.
    qApp->setProperty("ovSceneDrivesDialogs", true);
    const QString answer = runKnown(panel, command, argument, known);
    qApp->setProperty("ovSceneDrivesDialogs", false);
    return answer;
}

namespace {
const bool sceneRegistered = [] {
    addLibraryScene(&OvPictureToolsHostScene::run);
    return true;
}();
} // namespace

} // namespace OvPictureToolsHostScene
