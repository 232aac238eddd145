#include "ui/programeditor/OvEffectsHostScene.h"

#include "ui/programeditor/OvProgramEditWidget.h"
#include "ui/programeditor/OvPanelShotsHostScene.h"
#include "ui/programeditor/OvSliderPanelsHostScene.h"
#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvMediaPlayContainer.h"
#include "ui/medialibrary/OvTabContainerWidget.h"

#include "effects/panels/OvEffectPanelBase.h"
#include "effects/panels/OvEffectPanelBody.h"

#include "commands/OvUserCallerImpl.h"
#include "effects/OvCoverShape.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvEffectMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "project/OvProjectManager.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"
#include "shell/OvHostProjectSave.h"
#include "shell/OvUserOperations.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectChangeArgs.h"
#include "stage/OvVideoPlayerBinding.h"

#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "safeobject/OvSafeObject.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QFileInfo>

// Named, as the unity batches put other scenes' helpers beside these.
namespace EffectsScene {

// The file the scene placed last; after the project is opened again the
// same GUID names the file read back from it.
QString &placedGuid()
{
    static QString guid;
    return guid;
}

OvProgramFileItem *placedFile()
{
    return placedGuid().isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramFileItem>(placedGuid());
}

QString effectGroup()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *group = library ? library->groupOfType(OvMediaLibraryManager::effectsGroupType) : nullptr;
    if (!group)
        return QStringLiteral("no effect group");
    QStringList rows;
    for (OvMediaNode *node : group->children())
        if (auto *effect = dynamic_cast<OvEffectMediaItem *>(node))
            rows.append(QStringLiteral("%1:%2").arg(effect->effectType()).arg(effect->name()));
    return QStringLiteral("rows=%1 %2").arg(rows.size()).arg(rows.join(QLatin1Char(',')));
}

OvMediaItemBase *libraryMedia(const QString &name)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *group = library ? library->groupOfType(OvMediaLibraryManager::mediaGroupType) : nullptr;
    for (OvMediaNode *node : group ? group->children() : QList<OvMediaNode *>())
        if (auto *media = dynamic_cast<OvMediaItemBase *>(node); media && media->name() == name)
            return media;
    return nullptr;
}

// "<name>|<w>|<h>": the library's clip of that name placed at (0, 0) at
// that size on the current layer of the current program through the
// facade; answers once it plays.
QString place(const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char('|'));
    OvMediaItemBase *media = libraryMedia(parts.value(0));
    OvProgramItem *program = OvProgramManager::instance()->currentCanvasProgram();
    OvProgramLayerItem *layer = program ? program->getCurrentLayer() : nullptr;
    auto *facade = dynamic_cast<OvUserCallerImpl *>(OvUserOperations::shared());
    if (parts.size() != 3 || !media || !layer || !facade)
        return QStringLiteral("cannot place: media %1 layer %2").arg(media != nullptr).arg(layer != nullptr);
    const QList<OvProgramFileItem *> before = program->getAllFiles();
    facade->addMediaToProgram(media->safeId(), layer->guid(),
                              OvPointRectGeometry::rectAt(0, 0, parts.at(1).toDouble(), parts.at(2).toDouble()), 0,
                              false);
    OvProgramFileItem *added = nullptr;
    waitForHostState(
        [&] {
            for (OvProgramFileItem *file : program->getAllFiles())
                if (!before.contains(file))
                    added = file;
            return added && added->playState() == OvProgramFileItem::Playing;
        },
        30000);
    if (!added)
        return QStringLiteral("not placed");
    placedGuid() = added->guid();
    // The core opens the clip on its own threads.
    turnHostEventsFor(1000);
    return QStringLiteral("placed %1@%2").arg(media->name(), OvRenderRectChangeArgs::areaText(added->record().position));
}

// The text of a value as the stored entry's type takes it.
QVariant typedValue(const RenderEffectParam &stored, const QString &text)
{
    switch (stored.valueType) {
    case RenderEffectParam::Bool: return text == QLatin1String("true");
    case RenderEffectParam::Int: return text.toInt();
    default: return text.toFloat();
    }
}

// What the file's effects hand the core: per effect its core name, its
// switch and whether it has a core instance, then its values.
QString effectsText(OvProgramFileItem *file)
{
    OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
    if (!rect)
        return QStringLiteral("no file");
    QStringList effects;
    for (const QSharedPointer<OvRenderEffectObj> &effect : rect->effectObjList()) {
        QStringList values;
        for (const RenderEffectParam &param : effect->getParams())
            values.append(param.name + QLatin1Char('=') + param.value.toString());
        effects.append(QStringLiteral("%1 %2 %3 %4")
                           .arg(effect->typeName(), effect->getEffectEnabled() ? QStringLiteral("on") : QStringLiteral("off"),
                                effect->effCore() ? QStringLiteral("core") : QStringLiteral("nocore"),
                                values.join(QLatin1Char(','))));
    }
    return effects.join(QLatin1Char(';'));
}

// Adds the type's effect when the file has none, then modifies it to the
// values given; both through the effect commands.
bool giveEffect(OvProgramFileItem *file, int type, const QStringList &values)
{
    OvRenderRectBase *rect = file->renderRect();
    if (!rect->renderEffectObj(type) && !OvProgramFileEffects::executeAddEffectOfType(file, type, defaultEffectParams(type)))
        return false;
    OvRenderEffectObj *effect = rect->renderEffectObj(type);
    if (!effect)
        return false;
    QList<RenderEffectParam> params = effect->getParams();
    for (const QString &value : values)
        for (RenderEffectParam &param : params)
            if (param.name == value.section(QLatin1Char('='), 0, 0))
                param.value = typedValue(param, value.section(QLatin1Char('='), 1));
    return OvProgramFileEffects::executeModifyEffect(file, type, params);
}

// "<type>|<key>=<value>,...".
QString effect(const QString &argument)
{
    OvProgramFileItem *file = placedFile();
    const QStringList parts = argument.split(QLatin1Char('|'));
    if (!file || !file->renderRect())
        return QStringLiteral("no file");
    const QStringList values = parts.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!giveEffect(file, parts.value(0).toInt(), values))
        return QStringLiteral("refused");
    turnHostEventsFor(800);
    return effectsText(file);
}

// "<x>_<y>,...": the file's cover becomes that polygon of the mask editor's
// 1920 x 1080 space, kept inside, as the cover panel applies a drawn shape.
QString cover(const QString &argument)
{
    OvProgramFileItem *file = placedFile();
    if (!file || !file->renderRect())
        return QStringLiteral("no file");
    CoverShape shape;
    coverShapeFromString(QStringLiteral("10|1920_1080,%1|0").arg(argument), shape);
    file->record().coverShape = shape;
    if (!giveEffect(file, OvProgramFileEffects::CoverEffect, {}))
        return QStringLiteral("refused");
    turnHostEventsFor(800);
    return coverShapeToString(file->record().coverShape) + QLatin1Char(' ') + effectsText(file);
}

// The core's composition of the placed file's area on its program's
// canvas, written to the path.
QString capture(const QString &path)
{
    OvProgramFileItem *file = placedFile();
    OvProgramItem *program = file ? file->program() : nullptr;
    OvCanvasItem *canvas = program ? program->renderCanvas() : nullptr;
    IOrvaneRenderTarget *target = canvas ? canvas->coreTarget() : nullptr;
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
    if (!target || !core)
        return QStringLiteral("no canvas");
    PointRect area = file->record().position;
    const QRectF bounds = OvPointRectGeometry::pointRectToQRectF(area);
    IOrvaneRenderObject *objects[] = {target};
    QFile::remove(path);
    const HRESULT captured = core->Capture(objects, &area, 1, DWORD(bounds.width()), DWORD(bounds.height()),
                                           path.toStdWString().c_str());
    return SUCCEEDED(captured) && QFileInfo::exists(path) ? path : QStringLiteral("not captured");
}

// The colour the canvas shows at the point of the placed file's area; an
// invalid colour when there is none.
QColor shownColour(const QPoint &at)
{
    const QString shot = QDir::temp().filePath(QStringLiteral("shown-%1.png").arg(QCoreApplication::applicationPid()));
    if (!placedFile() || capture(shot) != shot)
        return QColor();
    const QImage shown(shot);
    QFile::remove(shot);
    return shown.rect().contains(at) ? shown.pixelColor(at) : QColor();
}

// "<x>|<y>": the colour the canvas shows at that point of the placed file's
// area, as the pipette picks it from the screen, keyed by the file's matte
// through the effect commands; answers the colour and the file's effects.
QString matteAt(const QString &argument)
{
    OvProgramFileItem *file = placedFile();
    const QColor key = shownColour(
        QPoint(argument.section(QLatin1Char('|'), 0, 0).toInt(), argument.section(QLatin1Char('|'), 1, 1).toInt()));
    if (!file || !key.isValid())
        return QStringLiteral("no colour shown there");
    const QStringList values{QStringLiteral("r=%1").arg(key.redF()), QStringLiteral("g=%1").arg(key.greenF()),
                             QStringLiteral("b=%1").arg(key.blueF())};
    if (!giveEffect(file, 1, values))
        return QStringLiteral("refused");
    turnHostEventsFor(800);
    return key.name() + QLatin1Char(' ') + effectsText(file);
}

QString save()
{
    return saveProjectForHost();
}

// The open project closed and opened again from its main file through the
// project operations; answers once the placed file plays again.
QString reopen()
{
    OvProjectManager *manager = OvProjectManager::instance();
    const QString path = manager->projectPath();
    OvUserOperations::shared()->closeProject(false, false);
    waitForHostState([manager] { return !manager->isProjectOpen() && !manager->isProjectInTransition(); }, 30000);
    if (placedFile())
        return QStringLiteral("the file outlived its project");
    OvUserOperations::shared()->openProject(path);
    waitForHostState([] { return placedFile() && placedFile()->playState() == OvProgramFileItem::Playing; }, 60000);
    OvProgramFileItem *file = placedFile();
    if (!file)
        return QStringLiteral("no file after opening %1").arg(path);
    turnHostEventsFor(1500);
    return effectsText(file);
}

OvMediaLibWidget *libraryPanel()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (QWidget *page = top->findChild<QWidget *>(QStringLiteral("PlayPageWidget")))
            for (auto *panel : page->findChildren<OvMediaLibWidget *>())
                if (panel->objectName() != QLatin1String("mediaLib"))
                    return panel;
    return nullptr;
}

// The tile of the library's effect item of the type on the panel's effect
// page, turned to and scrolled into view.
OvMediaDisplayWidget *effectTile(OvMediaLibWidget *panel, int type)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *group = library ? library->groupOfType(OvMediaLibraryManager::effectsGroupType) : nullptr;
    if (!panel || !group || !panel->getTabContainerWidget(group))
        return nullptr;
    panel->form()->groupNavi->selectTabByName(group->name());
    turnHostEventsFor(500);
    OvTabContainerWidget *page = panel->currentTabContainer();
    auto *grid = page ? dynamic_cast<OvMediaPlayContainer *>(page->container(OvTabContainerWidget::ThumbView)) : nullptr;
    for (OvMediaDisplayWidget *tile : grid ? grid->tiles() : QList<OvMediaDisplayWidget *>()) {
        auto *effect = dynamic_cast<OvEffectMediaItem *>(tile->node());
        if (!effect || effect->effectType() != type)
            continue;
        if (grid->scrollArea())
            grid->scrollArea()->ensureWidgetVisible(tile);
        turnHostEventsFor(300);
        return tile;
    }
    return nullptr;
}

// Where the display shows the canvas point of the editing area.
QPoint globalCanvasPoint(OvRenderEditWidget *editor, const QPointF &canvasPoint)
{
    const QPointF origin = editor->widgetToCanvas(QPointF(0, 0));
    const QPointF unit = editor->widgetToCanvas(QPointF(1, 1)) - origin;
    return editor->mapToGlobal(
        QPointF((canvasPoint.x() - origin.x()) / unit.x(), (canvasPoint.y() - origin.y()) / unit.y()).toPoint());
}

// The effect frames the page shows, as "type:bound" pairs.
QString shownFrames()
{
    QStringList frames;
    for (QWidget *top : QApplication::topLevelWidgets())
        for (OvEffectPanelBase *frame : top->findChildren<OvEffectPanelBase *>())
            if (frame->isVisible())
                frames.append(QStringLiteral("%1:%2").arg(frame->effectType()).arg(frame->programFileItem() ? 1 : 0));
    return frames.join(QLatin1Char(','));
}

// "<type>": the library item of that effect type dragged with the
// display's pointer from the media library panel onto the middle of the
// placed clip; answers the commands the drop ran, the clip's effects and
// the effect frames the page shows.
QString dragEffect(OvProgramEditWidget *edit, const QString &argument)
{
    OvProgramFileItem *file = placedFile();
    OvRenderEditWidget *editor = edit ? edit->renderEditWidget() : nullptr;
    OvMediaDisplayWidget *tile = effectTile(libraryPanel(), argument.toInt());
    if (!file || !editor || !tile)
        return QStringLiteral("cannot drag: file %1 tile %2").arg(file != nullptr).arg(tile != nullptr);
    edit->window()->raise();
    edit->window()->activateWindow();
    const QRectF area = OvPointRectGeometry::pointRectToQRectF(file->record().position);
    const QPoint from = tile->mapToGlobal(tile->rect().center());
    const QPoint to = globalCanvasPoint(editor, area.center());
    const auto at = [](const QPoint &point) { return QStringList{QString::number(point.x()), QString::number(point.y())}; };
    QStringList steps{QStringLiteral("mousemove")};
    steps << at(from) << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mousedown")
          << QStringLiteral("1") << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mousemove")
          << at(from + QPoint(20, 20)) << QStringLiteral("sleep") << QStringLiteral("0.3")
          << QStringLiteral("mousemove") << at((from + to) / 2) << QStringLiteral("sleep") << QStringLiteral("0.3")
          << QStringLiteral("mousemove") << at(to + QPoint(3, 3)) << QStringLiteral("sleep") << QStringLiteral("0.3")
          << QStringLiteral("mousemove") << at(to) << QStringLiteral("sleep") << QStringLiteral("0.5")
          << QStringLiteral("mouseup") << QStringLiteral("1");
    const int type = argument.toInt();
    if (!runPointerTool(steps))
        return QStringLiteral("xdotool failed");
    waitForHostState([file, type] { return file->renderRect() && file->renderRect()->renderEffectObj(type); }, 20000);
    // The page shows the file's frames once the editor made it current.
    waitForHostState([type] { return shownFrames().contains(QStringLiteral("%1:1").arg(type)); }, 10000);
    turnHostEventsFor(1000);
    return QStringLiteral("frames=%1 effects=%2").arg(shownFrames(), effectsText(file));
}

// "<type>|<enable|restore|delete>": that button of the page's frame of the
// effect clicked with the display's pointer; answers the clip's effects.
QString clickFrame(const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char('|'));
    OvEffectPanelBase *frame = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        for (OvEffectPanelBase *shown : top->findChildren<OvEffectPanelBase *>())
            if (shown->isVisible() && shown->effectType() == parts.value(0).toInt() && shown->programFileItem())
                frame = shown;
    if (!frame || parts.size() != 2)
        return QStringLiteral("no frame");
    const QString which = parts.at(1);
    QWidget *button = which == QLatin1String("enable")    ? frame->enableButton()
                      : which == QLatin1String("restore") ? frame->restoreButton()
                      : which == QLatin1String("delete")  ? frame->deleteButton()
                                                          : nullptr;
    if (!button || !button->isVisible())
        return QStringLiteral("no such button shown");
    if (!OvEffectsHostScene::bringIntoView(button))
        return QStringLiteral("the button is not in view");
    const QPoint at = button->mapToGlobal(button->rect().center());
    const QString before = effectsText(placedFile());
    if (!runPointerTool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                         QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("click"), QStringLiteral("1")}))
        return QStringLiteral("xdotool failed");
    waitForHostState([&before] { return effectsText(placedFile()) != before; }, 10000);
    turnHostEventsFor(1000);
    return effectsText(placedFile());
}

} // namespace EffectsScene

bool OvEffectsHostScene::bringIntoView(QWidget *widget)
{
    widget->window()->raise();
    widget->window()->activateWindow();
    // The page's frames stand in a scrolling list: the widget is brought
    // into view first, as a person scrolls to it.
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(up))
            scroll->ensureWidgetVisible(widget);
    turnHostEventsFor(300);
    return !widget->visibleRegion().isEmpty();
}

QColor OvEffectsHostScene::shownColour(const QPoint &at)
{
    return EffectsScene::shownColour(at);
}

OvEffectPanelBody *OvEffectsHostScene::shownBody(int type)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        for (OvEffectPanelBase *frame : top->findChildren<OvEffectPanelBase *>())
            if (frame->isVisible() && frame->effectType() == type && frame->programFileItem() && frame->body()) {
                if (!frame->body()->isVisible())
                    frame->foldButton()->click();
                turnHostEventsFor(300);
                return frame->body();
            }
    return nullptr;
}

QString OvEffectsHostScene::effectValues(int type)
{
    OvProgramFileItem *file = placedFile();
    OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
    OvRenderEffectObj *effect = rect ? rect->renderEffectObj(type) : nullptr;
    if (!effect)
        return QStringLiteral("no effect");
    QStringList values;
    for (const RenderEffectParam &param : effect->getParams())
        values.append(param.name + QLatin1Char('=') + param.value.toString());
    return QStringLiteral("%1 %2").arg(effect->getEffectEnabled() ? QStringLiteral("on") : QStringLiteral("off"),
                                      values.join(QLatin1Char(',')));
}

OvProgramFileItem *OvEffectsHostScene::placedFile()
{
    return EffectsScene::placedFile();
}

QString OvEffectsHostScene::run(OvProgramEditWidget *edit, const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("effectgroup"))
        return EffectsScene::effectGroup();
    if (command == QLatin1String("place"))
        return EffectsScene::place(argument);
    if (command == QLatin1String("effect"))
        return EffectsScene::effect(argument);
    if (command == QLatin1String("cover"))
        return EffectsScene::cover(argument);
    if (command == QLatin1String("effects"))
        return EffectsScene::effectsText(EffectsScene::placedFile());
    if (command == QLatin1String("capture"))
        return EffectsScene::capture(argument);
    if (command == QLatin1String("matteAt"))
        return EffectsScene::matteAt(argument);
    if (command == QLatin1String("save"))
        return EffectsScene::save();
    if (command == QLatin1String("reopen"))
        return EffectsScene::reopen();
    if (command == QLatin1String("dragEffect"))
        return EffectsScene::dragEffect(edit, argument);
    if (command == QLatin1String("clickFrame"))
        return EffectsScene::clickFrame(argument);
    if (command == QLatin1String("panelSet"))
        return OvSliderPanelsHostScene::panelSet(argument);
    if (command == QLatin1String("panelSweep"))
        return OvSliderPanelsHostScene::panelSweep(argument);
    if (command == QLatin1String("removeEffect"))
        return OvSliderPanelsHostScene::removeEffect(argument);
    if (command == QLatin1String("panelShots"))
        return OvPanelShotsHostScene::shoot(argument);
    *known = false;
    return QString();
}
