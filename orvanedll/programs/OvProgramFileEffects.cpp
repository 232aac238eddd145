#include "programs/OvProgramFileEffects.h"

#include "effects/OvCoverShape.h"
#include "effects/OvEffectParamList.h"
#include "programs/OvColorStrip.h"
#include "programs/OvEffectImage.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramLog.h"
#include "programs/st_ProgramFileInfoStru.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"

#include "interfaces/IOrvaneRenderItem.h"

#include <QSet>

#include <algorithm>

namespace {

bool isKnownType(int type)
{
    return isKnownEffectType(type);
}

// The player core's name of the effect, which packs carry as "name".
QString coreName(int type)
{
    QString name;
    QString core;
    effectNames(type, name, core);
    return core;
}

// `local` keeps the command on this station: no peer gets it.
bool run(int typeId, const OvDataPack &args, const char *what, bool local = false)
{
    OvCMD::CommandPtr command = OvCMD::createCommand(typeId, args);
    if (!command) {
        qCWarning(lcProgram, "effect change not made: the %s command is not built", what);
        return false;
    }
    if (local)
        command->setSyncFlags(0);
    return OvCMD::executeCommand(command).executed;
}

// The content commands' form: the file's GUID under "_key0", then the
// command's own arguments, an effect pack as the first child.
OvDataPack fileArgs(OvProgramFileItem *file)
{
    OvDataPack args;
    args.setValue(OvDataPack::positionalKey(0), file->guid());
    return args;
}

} // namespace

namespace {

OvDataPack addEffectArgs(OvProgramFileItem *file, const OvDataPack &effect)
{
    OvDataPack args = fileArgs(file);
    OvDataPack copy = effect.clone();
    OvEffectImage::stripReferences(copy);
    args.appendChild(copy);
    return args;
}

} // namespace

bool OvProgramFileEffects::executeAddEffect(OvProgramFileItem *file, const OvDataPack &effect)
{
    if (!file || !isKnownType(effect.value(QStringLiteral("type")).toInt()))
        return false;
    return run(AddEffectExId, addEffectArgs(file, effect), "add-effect");
}

void OvProgramFileEffects::applySavedEffects(OvProgramFileItem *file)
{
    if (!file || !file->renderRect())
        return;
    OvDataPack saved = file->record().effects;
    const QVector<OvDataPack> effects = saved.children();
    if (effects.isEmpty())
        return;
    // The command appends the entry it draws, so the saved ones leave first.
    saved.clearChildren();
    for (const OvDataPack &effect : effects) {
        const int before = saved.childCount();
        if (isKnownType(effect.value(QStringLiteral("type")).toInt()))
            run(AddEffectExId, addEffectArgs(file, effect), "add-effect", true);
        if (saved.childCount() == before)
            saved.appendChild(effect);
    }
}

OvDataPack OvProgramFileEffects::effectPackOf(int type, const QList<RenderEffectParam> &params)
{
    return OvRenderEffectObj::namedPack(type, coreName(type), params);
}

bool OvProgramFileEffects::executeAddEffectOfType(OvProgramFileItem *file, int type,
                                                  const QList<RenderEffectParam> &params)
{
    return executeAddEffect(file, effectPackOf(type, params));
}

bool OvProgramFileEffects::executeRemoveEffect(OvProgramFileItem *file, int type)
{
    if (!file)
        return false;
    OvDataPack args = fileArgs(file);
    args.setValue(OvDataPack::positionalKey(1), type);
    return run(RemoveEffectId, args, "remove-effect");
}

bool OvProgramFileEffects::executeEnableEffect(OvProgramFileItem *file, int type, bool enable)
{
    if (!file)
        return false;
    OvDataPack args = fileArgs(file);
    args.setValue(OvDataPack::positionalKey(1), type);
    args.setValue(OvDataPack::positionalKey(2), enable);
    return run(EnableEffectId, args, "enable-effect");
}

bool OvProgramFileEffects::executeLineEditEffect(OvProgramFileItem *file, int type, int value)
{
    if (!file)
        return false;
    OvDataPack args = fileArgs(file);
    args.setValue(OvDataPack::positionalKey(1), type);
    args.setValue(OvDataPack::positionalKey(2), value != 0);
    return run(LineEditEffectId, args, "line-edit-effect");
}

bool OvProgramFileEffects::executeModifyEffect(OvProgramFileItem *file, const OvDataPack &effect)
{
    if (!file)
        return false;
    OvDataPack args = fileArgs(file);
    // A cover carries the file's shape, so every station draws the same mask.
    const bool cover = effect.value(QStringLiteral("type")).toInt() == CoverEffect;
    args.setValue(OvDataPack::positionalKey(1), cover ? coverShapeToString(file->record().coverShape) : QString());
    OvDataPack copy = effect.clone();
    OvEffectImage::stripReferences(copy);
    args.appendChild(copy);
    return run(ModifyEffectExId, args, "modify-effect");
}

bool OvProgramFileEffects::executeModifyEffect(OvProgramFileItem *file, int type,
                                               const QList<RenderEffectParam> &params)
{
    if (!file)
        return false;
    OvDataPack args = fileArgs(file);
    args.setValue(OvDataPack::positionalKey(1), type == CoverEffect ? coverShapeToString(file->record().coverShape) : QString());
    OvDataPack effect = effectPackOf(type, params);
    OvEffectImage::stripReferences(effect);
    args.appendChild(effect);
    return run(ModifyEffectExId, args, "modify-effect");
}

bool OvProgramFileEffects::applyEffectParams(OvProgramFileItem *file, int type, QList<RenderEffectParam> params,
                                             const QString &coverText)
{
    OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
    if (!rect)
        return false;
    if (type == CoverEffect)
        params = coverEffectParams(file, coverText);
    bool push = true;
    if (type == MarqueeEffect) {
        buildColorStrip(file, params);
        int border = 0;
        for (const RenderEffectParam &param : params)
            if (param.name == QLatin1String("borderwidth"))
                border = int(param.value.toDouble());
        push = border < file->record().width / 2 && border < file->record().height / 2;
    }
    rect->setRenderEffectParams(E_RenderEffectType(type), std::move(params), push);
    return true;
}

void OvProgramFileEffects::addEffectsOf(OvProgramFileItem *file, const OvDataPack &filePack)
{
    for (const OvDataPack &child : filePack.children()) {
        if (child.name() != QLatin1String("Effects"))
            continue;
        for (const OvDataPack &effect : child.children())
            executeAddEffect(file, effect);
        return;
    }
}

void OvProgramFileEffects::applyInfoEffects(OvProgramFileItem *file, const st_ProgramFileInfoStru &record)
{
    if (!file)
        return;
    file->record().vMirror = record.vMirror;
    file->record().hMirror = record.hMirror;
    file->record().coverShape = record.coverShape;
    OvRenderRectBase *rect = file->renderRect();
    if (!rect)
        return;
    rect->srcRect() = file->sourceRect();
    rect->dstRect() = record.position;
    rect->update(true);
    QSet<int> held;
    for (const OvDataPack &effect : file->record().effects.children())
        held.insert(effect.value(QStringLiteral("type")).toInt());
    QSet<int> wanted;
    for (const OvDataPack &effect : record.effects.children()) {
        const int type = effect.value(QStringLiteral("type")).toInt();
        wanted.insert(type);
        if (held.contains(type))
            executeModifyEffect(file, effect);
        else
            executeAddEffect(file, effect);
    }
    for (const int type : held) {
        if (!wanted.contains(type) && type != KeptEffect)
            executeRemoveEffect(file, type);
    }
    file->record().enableYCStretch = record.enableYCStretch;
    rect->setYCStretch(record.enableYCStretch);
}

namespace {

const QString reverseKey = QStringLiteral("reverse");
const QString coverImageKey = QStringLiteral("coverImage");

// The cover type's default list, with its two keys whatever the table holds.
QList<RenderEffectParam> coverDefaults()
{
    QList<RenderEffectParam> params;
    for (const OvEffectTypeEntry &entry : g_EffectStringList()) {
        if (entry.type == OvProgramFileEffects::CoverEffect)
            params = entry.params;
    }
    for (const QString &key : {reverseKey, coverImageKey}) {
        const bool held = std::any_of(params.cbegin(), params.cend(),
                                      [&key](const RenderEffectParam &param) { return param.name == key; });
        if (!held)
            params.append(RenderEffectParam{key, key == reverseKey ? QVariant(false) : QVariant(0)});
    }
    return params;
}

} // namespace

QList<RenderEffectParam> OvProgramFileEffects::coverEffectParams(OvProgramFileItem *file, const QString &shapeText)
{
    QList<RenderEffectParam> params = coverDefaults();
    if (!file)
        return params;
    CoverShape &shape = file->record().coverShape;
    coverShapeFromString(shapeText, shape);
    setEffectParamValue(params, reverseKey, shape.reverse);
    const QImage mask = coverShapePicture(shape);
    file->setCoverMask(mask.isNull() ? nullptr : OvEffectImage::make(mask));
    setEffectParamValue(params, coverImageKey, file->coverMask() ? QVariant(file->coverMask()->handleText()) : QVariant(0));
    return params;
}

void OvProgramFileEffects::buildColorStrip(OvProgramFileItem *file, QList<RenderEffectParam> &params)
{
    double length = 0;
    QStringList colours;
    for (const RenderEffectParam &param : params) {
        if (param.name == QLatin1String("singleLength"))
            length = param.value.toDouble();
        else if (param.name == QLatin1String("colorList"))
            colours = param.value.toString().split(QLatin1Char(','));
    }
    const QImage strip = OvColorStrip::buildColorStrip(int(length), colours);
    if (!file)
        return;
    QImage owned = strip;
    if (owned.isNull()) {
        owned = QImage(OvColorStrip::width, OvColorStrip::height, QImage::Format_ARGB32);
        owned.fill(Qt::transparent);
    }
    file->setColourStrip(OvEffectImage::make(owned));
    if (strip.isNull())
        return;
    // The strip's parameter is "coverImage" (the fourth of the type's list).
    // A list from a pack lacks it, since a handle never travels: it is then
    // added, and no other parameter is overwritten.
    const auto named = std::find_if(params.begin(), params.end(),
                                    [](const RenderEffectParam &param) { return param.name == coverImageKey; });
    if (named != params.end())
        named->value = file->colourStrip()->handleText();
    else
        params.append(RenderEffectParam{coverImageKey, file->colourStrip()->handleText()});
}
