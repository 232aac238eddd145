#include "commands/OvProgramFileEffectCommand.h"

#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderRectBase.h"

#include "msgbus/OvMsgEngine.h"

OvRenderRectBase *OvProgramFileEffectCommand::rectOf(OvProgramFileItem *file)
{
    return file ? file->renderRect() : nullptr;
}

QList<RenderEffectParam> OvProgramFileEffectCommand::paramsOf(const OvDataPack &effect, const QStringList &reserved)
{
    QList<RenderEffectParam> params;
    for (const auto &entry : effect.values())
        if (!reserved.contains(entry.key))
            params.append(RenderEffectParam{entry.key, entry.value});
    return params;
}

QList<RenderEffectParam> OvProgramFileEffectCommand::defaultParams(int type)
{
    return defaultEffectParams(type);
}

QList<RenderEffectParam> OvProgramFileEffectCommand::completeParams(OvProgramFileItem *file, int type,
                                                                    QList<RenderEffectParam> params,
                                                                    const QString &coverText)
{
    if (type == CoverEffect)
        return OvProgramFileEffects::coverEffectParams(file, coverText);
    if (type == MarqueeEffect)
        OvProgramFileEffects::buildColorStrip(file, params);
    return params;
}

void OvProgramFileEffectCommand::announce(OvProgramFileItem *file, int message, int type)
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(file, message, type, message != MsgEffectAdded);
}

QVector<QVariantList> OvProgramFileEffectCommand::paramTuples(const QList<RenderEffectParam> &params)
{
    QVector<QVariantList> tuples;
    for (const RenderEffectParam &param : params)
        tuples.append({param.name, param.value});
    return tuples;
}

QList<RenderEffectParam> OvProgramFileEffectCommand::paramsOfTuples(const QVector<QVariantList> &tuples)
{
    QList<RenderEffectParam> params;
    for (const QVariantList &tuple : tuples)
        params.append(RenderEffectParam{tuple.value(0).toString(), tuple.value(1)});
    return params;
}

void OvProgramFileEffectCommand::modifyEffect(OvProgramFileItem *file, int type, QList<RenderEffectParam> params,
                                              const QString &coverText)
{
    OvProgramFileEffects::applyEffectParams(file, type, std::move(params), coverText);
    announce(file, MsgEffectChanged, type);
}
