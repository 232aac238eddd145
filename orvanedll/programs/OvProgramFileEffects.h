#pragma once
// The render effects of a program file item. Every change runs as a program
// file command (so it is undoable and reaches the peers); these functions
// build and run them. The pictures some effects read (cover masks, colour
// strips) travel as OvEffectImage handles, never as memory addresses, and
// no such value survives in a saved or received "Effects" pack.
// Main thread only.
#include "media/OvEffectTypes.h"

#include "datapack/OvDataPack.h"

#include <QList>

class OvProgramFileItem;
struct st_ProgramFileInfoStru;

class OvProgramFileEffects
{
public:
    // Type ids of the program file effect commands.
    enum CommandId { AddEffectExId = 519, RemoveEffectId = 520, ModifyEffectExId = 522, EnableEffectId = 523,
                     LineEditEffectId = 524 };
    enum EffectType { CoverEffect = 2, MarqueeEffect = 28, KeptEffect = 32 };

    // Each builds its command and runs it; false when the command is not
    // built in this build (logged) or was refused.
    static bool executeAddEffect(OvProgramFileItem *file, const OvDataPack &effect);
    static bool executeAddEffectOfType(OvProgramFileItem *file, int type, const QList<RenderEffectParam> &params);
    static bool executeRemoveEffect(OvProgramFileItem *file, int type);
    static bool executeEnableEffect(OvProgramFileItem *file, int type, bool enable);
    static bool executeLineEditEffect(OvProgramFileItem *file, int type, int value);
    static bool executeModifyEffect(OvProgramFileItem *file, const OvDataPack &effect);
    // Modifies the file's effect of the type to the whole list; a cover also
    // carries the file's cover shape, so every station draws the same one.
    static bool executeModifyEffect(OvProgramFileItem *file, int type, const QList<RenderEffectParam> &params);
    // What the modify command's redo does to the file's effect of the type,
    // on this station only and unannounced: the list completed (a cover's
    // from the file's shape, read first from `coverText` when it is not
    // empty; a marquee's colour strip) goes to the effect and its core
    // instance. A marquee border at least half the file's width or height
    // is kept, not drawn. False when the file has no rectangle.
    static bool applyEffectParams(OvProgramFileItem *file, int type, QList<RenderEffectParam> params,
                                  const QString &coverText = QString());
    // The effect pack of the type and list: name, type, "enable" true and one
    // key per parameter in list order.
    static OvDataPack effectPackOf(int type, const QList<RenderEffectParam> &params);
    // Adds every effect of the file pack's "Effects" child.
    static void addEffectsOf(OvProgramFileItem *file, const OvDataPack &filePack);
    // Draws the file's saved effects on its new rectangle (a file rebuilt
    // from its record): each goes through the add-effect command on this
    // station alone (every station rebuilds its own files), which makes it
    // the saved entry again; one that cannot be drawn (a kind this build
    // lacks) stays saved as it was.
    static void applySavedEffects(OvProgramFileItem *file);

    // Makes the file's effects those of the record: mirrors, geometry, each
    // effect modified or added, others removed (type 32 stays).
    static void applyInfoEffects(OvProgramFileItem *file, const st_ProgramFileInfoStru &record);

    // The cover effect's parameters for the record's cover shape, read
    // first from its text form when one is given: "reverse" is the shape's
    // flag and "coverImage" names the shape's mask picture (0: no picture).
    static QList<RenderEffectParam> coverEffectParams(OvProgramFileItem *file, const QString &shapeText);
    // The marquee's colour strip (6000 x 1, OvColorStrip) from
    // "singleLength" and "colorList", owned by the file's effect; the
    // parameter "coverImage" names it when one was painted.
    static void buildColorStrip(OvProgramFileItem *file, QList<RenderEffectParam> &params);
};
