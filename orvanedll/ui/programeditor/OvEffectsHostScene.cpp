#include "ui/programeditor/OvEffectsHostScene.h"

#include "ui/programeditor/OvProgramEditWidget.h"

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
#include "shell/OvHostCommandWait.h"
#include "shell/OvUserOperations.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectChangeArgs.h"
#include "stage/OvVideoPlayerBinding.h"

#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "safeobject/OvSafeObject.h"

#include <QFile>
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

QString save()
{
    bool answered = false;
    bool saved = false;
    OvUserOperations::shared()->saveProject([&](bool ok) {
        answered = true;
        saved = ok;
    });
    waitForHostState([&] { return answered; }, 30000);
    return saved ? QStringLiteral("saved") : QStringLiteral("not saved");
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

} // namespace EffectsScene

QString OvEffectsHostScene::run(OvProgramEditWidget *, const QString &command, const QString &argument, bool *known)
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
    if (command == QLatin1String("save"))
        return EffectsScene::save();
    if (command == QLatin1String("reopen"))
        return EffectsScene::reopen();
    *known = false;
    return QString();
}
