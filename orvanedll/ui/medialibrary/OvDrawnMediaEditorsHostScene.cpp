#include "ui/medialibrary/OvDrawnMediaEditorsHostScene.h"

#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvHostSceneSteps.h"
#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"

#include "commands/MediaAddGroup.h"
#include "features/clock/OvClockWidget.h"
#include "features/clock/OvColourChoice.h"
#include "features/sheet/OvExcelClipper.h"
#include "features/wordart/OvRovivizeRoreSetter.h"
#include "media/OvAnalogClockPainter.h"
#include "media/OvColofulWordMediaItem.h"
#include "media/OvExcelMediaItem.h"
#include "media/OvMediaCommands.h"
#include "media/OvMediaGroup.h"
#include "media/OvSimulateClockMediaItem.h"
#include "programs/OvProgramFileItem.h"

#include "clock/OvSyncClock.h"
#include "command/OvCommandManager.h"
#include "md5cache/OvMD5CacheManager.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "shell/OvHostCommandWait.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QSpinBox>
#include <QtMath>

#include <cmath>

namespace OvDrawnMediaEditorsHostScene {

using namespace OvHostSceneSteps;

QPointer<OvMediaItemBase> sceneItem;
OvProgramFileItem *placedFile = nullptr;

OvMediaDisplayWidget *displayOf(OvMediaLibWidget *panel)
{
    for (OvMediaDisplayWidget *widget : panel->findChildren<OvMediaDisplayWidget *>())
        if (sceneItem && widget->mediaItem() == sceneItem.data() && widget->isVisible())
            return widget;
    return nullptr;
}

// A new tab of the library for the scene's item, selected.
OvMediaGroup *sceneTab(OvMediaLibWidget *panel, const QString &tabName)
{
    const QString tabId = createGuid();
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddGroup>(tabId, tabName, 32, QString(), -1, false, true));
    return OvSafeObject::castGet<OvMediaGroup>(tabId);
}

QString showInTab(OvMediaLibWidget *panel, const QString &tabName)
{
    panel->form()->groupNavi->selectTabByName(tabName);
    return waitForHostState([panel] { return displayOf(panel) != nullptr; }, 10000) ? QStringLiteral("shown=1")
                                                                                      : QStringLiteral("shown=0");
}

// The interactive controls of a form that Tab never reaches (the line
// edits inside spin and combo boxes go with their box).
QString untabbed(QWidget *form)
{
    QStringList names;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSpinBox *>(w)
            || qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w);
        const bool inner = qobject_cast<QAbstractSpinBox *>(w->parentWidget()) || qobject_cast<QComboBox *>(w->parentWidget());
        if (control && !inner && w->isVisible() && w->isEnabled() && !(w->focusPolicy() & Qt::TabFocus))
            names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    names.removeDuplicates();
    return names.isEmpty() ? QStringLiteral("-") : names.join(QLatin1Char(','));
}

// "1" when the dialog lies whole on its screen, else its place.
QString onScreen(QWidget *dialog)
{
    const QRect area = dialog->frameGeometry();
    const QScreen *screen = dialog->screen();
    if (screen && screen->geometry().contains(area))
        return QStringLiteral("1");
    return QStringLiteral("0(%1,%2,%3x%4)").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
}

void typeInto(QWidget *field, const QString &text)
{
    clickOn(field);
    xdo({"key", "ctrl+a"});
    xdo({"type", "--delay", "30", text});
}

QString place()
{
    QString why;
    placedFile = placeOnStage(sceneItem.data(), QStringLiteral("DrawnMedia"), &why);
    return placedFile ? QStringLiteral("playing=1") : why;
}

QImage frameOf(const QSize &size, const QString &path)
{
    turnHostEventsFor(1500);
    if (!captureFrame(placedFile, size, path))
        return QImage();
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// Pixels of two frames that differ by more than a little in any channel.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const QRgb *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            count += qAbs(qRed(p[col]) - qRed(q[col])) > 3 || qAbs(qGreen(p[col]) - qGreen(q[col])) > 3
                || qAbs(qBlue(p[col]) - qBlue(q[col])) > 3;
    }
    return count;
}

// Word art ------------------------------------------------------------------

OvColofulWordMediaItem *wordArt()
{
    return qobject_cast<OvColofulWordMediaItem *>(sceneItem.data());
}

QString addWordArt(OvMediaLibWidget *panel, const QString &text)
{
    const QString tab = QStringLiteral("幻彩字场景");
    OvMediaGroup *group = sceneTab(panel, tab);
    if (!group)
        return QStringLiteral("no library");
    auto *item = OvColofulWordMediaItem::create(createGuid(), group);
    RovivizeRore::OvRovivizeRoreInfo info = item->wordParams();
    info.text = text;
    info.displaySize = QSize(640, 160);
    info.font = QFont(QStringLiteral("DejaVu Sans"));
    info.font.setPixelSize(64);
    info.fillBrush = QBrush(QColor(255, 60, 30));
    info.backgroundColor = QColor(20, 20, 60);
    OvMediaCommands::instance()->modifyWordArt(item->safeId(), info);
    sceneItem = item;
    return showInTab(panel, tab) + QStringLiteral(" text=") + item->wordParams().text;
}

QString editWordArt(OvMediaLibWidget *panel, const QString &prefix)
{
    OvColofulWordMediaItem *item = wordArt();
    OvMediaDisplayWidget *shown = displayOf(panel);
    if (!item || !shown)
        return QStringLiteral("no word art");
    const QSize size = item->wordParams().displaySize;
    const QImage before = frameOf(size, prefix + QStringLiteral("-before.png"));
    QString appliedText, stayedOpen, tabs;
    QImage applied;
    const bool operated = runDialog(
        [item, shown] { item->showSettings(shown); },
        [](QWidget *top) { return top->findChild<OvRovivizeRoreSetter *>() != nullptr; },
        [&](Steps &steps, QWidget *dialog) {
            auto *text = dialog->findChild<QPlainTextEdit *>(QStringLiteral("input_text"));
            addSettledStep(steps, dialog);
            // The first placing of a dialog may still move it on a small screen.
            addPauseStep(steps, 4);
            addSettledStep(steps, dialog);
            steps.addAction([=] { shoot(dialog, prefix + QStringLiteral("-dialog.png")); });
            steps.addAction([=, &tabs] {
                tabs = untabbed(dialog->findChild<OvRovivizeRoreSetter *>()) + QStringLiteral(" onscreen=") + onScreen(dialog);
            });
            steps.addAction([=] { typeInto(text, QStringLiteral("APPLIED")); });
            addPauseStep(steps, 2);
            addButtonStep(steps, dialog, {"应用", "Apply"});
            addPauseStep(steps, 4);
            steps.addAction([&, dialog, size, prefix] {
                appliedText = wordArt() ? wordArt()->wordParams().text : QString();
                stayedOpen = dialog->isVisible() ? QStringLiteral("1") : QStringLiteral("0");
                applied = frameOf(size, prefix + QStringLiteral("-applied.png"));
            });
            steps.addAction([=] { typeInto(text, QStringLiteral("CANCELLED")); });
            addPauseStep(steps, 2);
            addOkStep(steps, dialog, false);
        });
    const QImage after = frameOf(size, prefix + QStringLiteral("-after.png"));
    return QStringLiteral("operated=%1 applied=%2 open=%3 after=%4 changed=%5 kept=%6 untabbed=%7")
        .arg(operated ? 1 : 0)
        .arg(appliedText, stayedOpen, wordArt() ? wordArt()->wordParams().text : QString())
        .arg(!before.isNull() && !applied.isNull() && differingPixels(before, applied) > 100 ? 1 : 0)
        .arg(!applied.isNull() && differingPixels(applied, after) < 50 ? 1 : 0)
        .arg(tabs);
}

// Analogue clock -------------------------------------------------------------

OvSimulateClockMediaItem *clock()
{
    return qobject_cast<OvSimulateClockMediaItem *>(sceneItem.data());
}

const QColor hourColour(255, 140, 0);
const QColor minuteColour(0, 200, 255);

QString colourText(const QColor &colour)
{
    return QStringLiteral("%1,%2,%3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString lookOf(const OvSimulateClockMediaItem::Look &look)
{
    return QStringLiteral("hour=%1 minute=%2 state=%3 fixed=%4")
        .arg(colourText(look.hourHandColor), colourText(look.minuteHandColor))
        .arg(look.state)
        .arg(look.fixedText.isEmpty() ? QStringLiteral("-") : look.fixedText);
}

QString addClock(OvMediaLibWidget *panel, const QString &guid)
{
    const QString tab = QStringLiteral("模拟时钟场景");
    OvMediaGroup *group = sceneTab(panel, tab);
    if (!group)
        return QStringLiteral("no library");
    sceneItem = OvSimulateClockMediaItem::create(group, guid.isEmpty() ? createGuid() : guid);
    return showInTab(panel, tab);
}

QString editClock(OvMediaLibWidget *panel, const QString &prefix)
{
    OvMediaDisplayWidget *shown = displayOf(panel);
    if (!clock() || !shown)
        return QStringLiteral("no clock");
    // The colour dialog answers as an operator would, one colour a click.
    auto colours = std::make_shared<QList<QColor>>(QList<QColor>{hourColour, minuteColour});
    OvColourChoice::setChooser([colours](QColor &colour) {
        if (colours->isEmpty())
            return false;
        colour = colours->takeFirst();
        return true;
    });
    QString tabs;
    const bool operated = runDialog(
        [shown] { shown->openSettings(); },
        [](QWidget *top) { return top->findChild<OvClockWidget *>() != nullptr; },
        [&](Steps &steps, QWidget *dialog) {
            const auto control = [dialog](const char *name) { return dialog->findChild<QWidget *>(QLatin1String(name)); };
            addSettledStep(steps, dialog);
            // The first placing of a dialog may still move it on a small screen.
            addPauseStep(steps, 4);
            addSettledStep(steps, dialog);
            steps.addAction([=] { shoot(dialog, prefix + QStringLiteral("-dialog.png")); });
            steps.addAction([=, &tabs] {
                tabs = untabbed(dialog->findChild<OvClockWidget *>()) + QStringLiteral(" onscreen=") + onScreen(dialog);
            });
            for (const char *name : {"checkDate", "checkWeek", "hourHand", "miniteHand"})
                steps.addAction([=] { clickOn(control(name)); });
            steps.addAction([=] {
                typeInto(control("fixedText"), QStringLiteral("x"));
                xdo({"key", "BackSpace"});
            });
            addPauseStep(steps, 3);
            steps.addAction([=] { shoot(dialog, prefix + QStringLiteral("-edited.png")); });
            addOkStep(steps, dialog, true);
        });
    OvColourChoice::setChooser(nullptr);
    return QStringLiteral("operated=%1 untabbed=%2 ").arg(operated ? 1 : 0).arg(tabs) + lookOf(clock()->clockInfo());
}

QString waitForClock(int timeoutMs)
{
    const bool changed =
        waitForHostState([] { return clock() && clock()->clockInfo().hourHandColor == hourColour; }, timeoutMs);
    return QStringLiteral("changed=%1 ").arg(changed ? 1 : 0) + (clock() ? lookOf(clock()->clockInfo()) : QString());
}

// The colour most of the samples along a hand show.
QColor handColour(const QImage &face, double degrees, std::initializer_list<double> radii)
{
    QMap<QRgb, int> votes;
    const double a = qDegreesToRadians(degrees), scale = face.width() / 800.0;
    for (double r : radii) {
        const QPoint at(int(face.width() / 2 + r * scale * std::sin(a)), int(face.height() / 2 - r * scale * std::cos(a)));
        ++votes[face.pixel(at) | 0xff000000];
    }
    QRgb best = 0;
    for (auto it = votes.constBegin(); it != votes.constEnd(); ++it)
        if (it.value() > votes.value(best))
            best = it.key();
    return QColor(best);
}

// Whether the second hand lies within the sampled width of the hour or the
// minute hand: its colour would then be read as theirs.
bool secondHandCovers(const QTime &time)
{
    const double second = OvAnalogClockPainter::secondAngle(time);
    for (double hand : {OvAnalogClockPainter::hourAngle(time), OvAnalogClockPainter::minuteAngle(time)})
        if (std::fabs(std::remainder(second - hand, 360.0)) < 15)
            return true;
    return false;
}

QString clockFrame(const QString &path)
{
    if (!clock())
        return QStringLiteral("no clock");
    // The second hand sweeps 6 degrees a second: wait until it is clear of
    // the two hands whose colours are read (at most five seconds).
    waitForHostState([] { return !secondHandCovers(OvSyncClock::instance()->currentTime().addSecs(1)); }, 6000);
    const QImage face = frameOf(QSize(800, 800), path);
    const QTime now = OvSyncClock::instance()->currentTime();
    if (face.isNull())
        return QStringLiteral("captured=0");
    const double hour = OvAnalogClockPainter::hourAngle(now), minute = OvAnalogClockPainter::minuteAngle(now);
    // Near each other (twelve o'clock, a quarter past three...) the longer
    // minute hand may lie over the hour hand's samples: within 30 degrees
    // the hour hand's colour is not read.
    const double gap = std::fabs(std::remainder(hour - minute, 360.0));
    const bool apart = gap >= 30;
    return QStringLiteral("captured=1 hour=%1 minute=%2 apart=%3")
        .arg(apart ? colourText(handColour(face, hour, {80, 95, 110})) : QStringLiteral("-"),
             colourText(handColour(face, minute, {150, 175, 200})))
        .arg(apart ? 1 : 0);
}

// Spreadsheet ----------------------------------------------------------------

constexpr int sheetWidth = 2000;
constexpr int sheetHeight = 20000;
constexpr int rowHeight = 100;

OvExcelMediaItem *sheet()
{
    return qobject_cast<OvExcelMediaItem *>(sceneItem.data());
}

// Every pixel row its own colour, a rule at the bottom of each 100-pixel row.
ExcelSheetImage generatedSheet()
{
    ExcelSheetImage made;
    made.image = QImage(sheetWidth, sheetHeight, QImage::Format_RGB32);
    for (int y = 0; y < sheetHeight; ++y) {
        const QRgb colour = y % rowHeight == rowHeight - 1 ? qRgb(40, 40, 40) : qRgb(y % 256, (y / 256) % 256, 160);
        std::fill_n(reinterpret_cast<QRgb *>(made.image.scanLine(y)), sheetWidth, colour);
    }
    for (int edge = rowHeight; edge <= sheetHeight; edge += rowHeight)
        made.rowEdges.append(edge);
    made.columnEdges = {double(sheetWidth)};
    return made;
}

QString addSheet(OvMediaLibWidget *panel, const QString &folder)
{
    const QString tab = QStringLiteral("表格页场景");
    OvMediaGroup *group = sceneTab(panel, tab);
    OvMD5CacheManager *cache = OvMD5CacheManager::instance();
    if (!group || !cache)
        return QStringLiteral("no library");
    const QString document = folder + QStringLiteral("/sheet.xlsx");
    QFile file(document);
    if (!file.open(QIODevice::WriteOnly) || file.write(createGuid().toUtf8()) <= 0)
        return QStringLiteral("no document");
    file.close();
    QFile cached(cache->officeCachePath(document, QString()));
    if (!cached.open(QIODevice::WriteOnly) || !generatedSheet().write(&cached))
        return QStringLiteral("no cache");
    cached.close();
    auto *item = new OvExcelMediaItem(createGuid(), document);
    group->addChild(item, -1, true);
    sceneItem = item;
    item->loadDocument();
    waitForHostState([item] { return item->initState() == IS_Ready; }, 30000);
    return showInTab(panel, tab) + QStringLiteral(" ready=%1 pages=%2").arg(item->initState() == IS_Ready ? 1 : 0)
                                       .arg(item->pageCount());
}

QString editSheet(OvMediaLibWidget *panel, const QString &prefix)
{
    OvMediaDisplayWidget *shown = displayOf(panel);
    if (!sheet() || !shown)
        return QStringLiteral("no sheet");
    QString pagesAt4000, tabs;
    const bool operated = runDialog(
        [shown] { shown->openSettings(); },
        [](QWidget *top) { return top->findChild<OvExcelClipper *>() != nullptr; },
        [&](Steps &steps, QWidget *dialog) {
            const auto control = [dialog](const char *name) { return dialog->findChild<QWidget *>(QLatin1String(name)); };
            addSettledStep(steps, dialog);
            // The first placing of a dialog may still move it on a small screen.
            addPauseStep(steps, 4);
            addSettledStep(steps, dialog);
            steps.addAction([=, &tabs] {
                tabs = untabbed(dialog->findChild<OvExcelClipper *>()) + QStringLiteral(" onscreen=") + onScreen(dialog);
            });
            steps.addAction([=] {
                typeInto(control("height"), QStringLiteral("4000"));
                xdo({"key", "Tab"});
            });
            addPauseStep(steps, 3);
            steps.addAction([=, &pagesAt4000] {
                pagesAt4000 = static_cast<QLabel *>(control("totalPage"))->text();
                shoot(dialog, prefix + QStringLiteral("-dialog.png"));
            });
            steps.addAction([=] {
                typeInto(control("height"), QStringLiteral("1000"));
                xdo({"key", "Tab"});
            });
            steps.addAction([=] { clickOn(control("scroll")); });
            steps.addAction([=] {
                typeInto(control("speed"), QStringLiteral("7"));
                xdo({"key", "Tab"});
            });
            addPauseStep(steps, 3);
            steps.addAction([=] { shoot(dialog, prefix + QStringLiteral("-scroll.png")); });
            addOkStep(steps, dialog, true);
        });
    const ExcelClipInfo clip = sheet()->sheetSettings();
    return QStringLiteral("operated=%1 untabbed=%2 pages4000=%3 turn=%4 page=%5x%6 speed=%7")
        .arg(operated ? 1 : 0)
        .arg(tabs, pagesAt4000)
        .arg(clip.turn ? 1 : 0)
        .arg(clip.pageSize.width())
        .arg(clip.pageSize.height())
        .arg(clip.speed);
}

// The core's frames of the scrolling sheet beside the pager's frames: each
// captured frame is looked for among the offsets the item showed last.
QString sheetFrames(const QString &path, int count)
{
    OvExcelMediaItem *item = sheet();
    if (!item || !placedFile)
        return QStringLiteral("no placed sheet");
    const ExcelClipInfo clip = item->sheetSettings();
    const ExcelPager pager = makeExcelPager(item->sheetImage(), clip, item->isInverted());
    int matched = 0;
    QStringList offsets;
    for (int i = 0; i < count; ++i) {
        const QImage frame = frameOf(clip.pictureSize(), path + QStringLiteral("-%1.png").arg(i));
        const int position = item->scrollPosition();
        for (int back = 0; back < 60 && !frame.isNull(); ++back) {
            const int offset = ((position - back * clip.speed) % pager.length + pager.length) % pager.length;
            if (differingPixels(frame, pager.frameAt(offset)) == 0) {
                ++matched;
                offsets << QString::number(offset);
                break;
            }
        }
    }
    return QStringLiteral("frames=%1 matched=%2 offsets=%3").arg(count).arg(matched).arg(offsets.join(QLatin1Char(',')));
}

QString run(OvMediaLibWidget *panel, const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("wordartadd"))
        return addWordArt(panel, argument);
    if (command == QLatin1String("wordartedit"))
        return editWordArt(panel, argument);
    if (command == QLatin1String("clockadd"))
        return addClock(panel, argument);
    if (command == QLatin1String("clockedit"))
        return editClock(panel, argument);
    if (command == QLatin1String("clockwait"))
        return waitForClock(argument.toInt());
    if (command == QLatin1String("clockframe"))
        return clockFrame(argument);
    if (command == QLatin1String("sheetadd"))
        return addSheet(panel, argument);
    if (command == QLatin1String("sheetedit"))
        return editSheet(panel, argument);
    if (command == QLatin1String("sheetframes"))
        return sheetFrames(argument, 3);
    if (command == QLatin1String("drawnplace"))
        return place();
    *known = false;
    return QString();
}

} // namespace OvDrawnMediaEditorsHostScene
