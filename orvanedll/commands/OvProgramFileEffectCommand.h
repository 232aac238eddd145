#pragma once
// What the program-file effect commands share: the file and its render
// rectangle, found by GUID each run, the effect pack's parameter list, and
// the effect messages the panels follow (each with the effect type, the file
// as sender): 1296 added (sent at once), 1297 removed and 1298 changed
// (both posted, so they arrive after the redo).
#include "commands/OvProgramFileCommand.h"

#include "media/OvEffectTypes.h"

#include <QStringList>

class OvRenderRectBase;

class OvProgramFileEffectCommand : public OvProgramFileCommand
{
public:
    enum Message { MsgEffectAdded = 1296, MsgEffectRemoved = 1297, MsgEffectChanged = 1298 };
    enum EffectType { CoverEffect = 2, BorderEffect = 10, MarqueeEffect = 28 };

    using OvProgramFileCommand::OvProgramFileCommand;

    // The file's rectangle when both are there, else null.
    static OvRenderRectBase *rectOf(OvProgramFileItem *file);
    // Every value of the pack whose key is not reserved, in the pack's order.
    static QList<RenderEffectParam> paramsOf(const OvDataPack &effect, const QStringList &reserved);
    // The parameters of the effect's kind as the effect table gives them;
    // none for a kind the table does not hold.
    static QList<RenderEffectParam> defaultParams(int type);
    // The Cover effect's list from the file's cover settings (parsed from
    // the text first when it is not empty), the Marquee's completed with its
    // colour strip; other kinds as given.
    static QList<RenderEffectParam> completeParams(OvProgramFileItem *file, int type, QList<RenderEffectParam> params,
                                                   const QString &coverText);
    static void announce(OvProgramFileItem *file, int message, int type);
    // The redo of both modify commands, once the file's rectangle is found:
    // OvProgramFileEffects::applyEffectParams, then 1298 is posted.
    static void modifyEffect(OvProgramFileItem *file, int type, QList<RenderEffectParam> params,
                             const QString &coverText);

    // The list form of "_key2" of AddEffect and ModifyEffect: one element
    // per parameter, its name under "_key0" and its value under "_key1".
    static QVector<QVariantList> paramTuples(const QList<RenderEffectParam> &params);
    static QList<RenderEffectParam> paramsOfTuples(const QVector<QVariantList> &tuples);
};
