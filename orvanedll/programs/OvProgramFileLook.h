#pragma once
// The look a program file's record gives its rectangle and the rectangle's
// render item: the picture (opacity, brightness, contrast, saturation, the
// clips and whether the clipped picture is stretched), the mirrors, the kept
// aspect, the alpha channel and the lock. The record keeps them through
// every save; these hand them on whenever the file gets a new rectangle
// (placing, reopening, following the master, cloning, replacing) or one of
// them changes, so that an output never shows defaults the record does not
// hold. Each does nothing for a file without a rectangle. Main thread only.
#include "interfaces/PlayerTypes.h"

#include <QStringList>

class OvProgramFileItem;
struct st_ProgramFileInfoStru;

class OvProgramFileLook
{
public:
    // The picture the record asks for.
    static VIDEO_PROPERTY pictureOf(const st_ProgramFileInfoStru &record);

    // The whole look at once.
    static void apply(OvProgramFileItem *file);
    // The parts of the look, each as a change of that setting applies it.
    static void applyPicture(OvProgramFileItem *file);
    static void applyMirror(OvProgramFileItem *file);
    static void applyKeepAspect(OvProgramFileItem *file);
    static void applyAlphaChannel(OvProgramFileItem *file);

    // What a rebuilt file could not be given: its media is missing, or a
    // saved effect that its rectangle does not draw. Empty when nothing is
    // missing.
    static QStringList unapplied(const OvProgramFileItem *file);
    // Logs unapplied() in one warning when it is not empty; the rest of the
    // record has been applied all the same. Called once as a file is built.
    static void reportUnapplied(const OvProgramFileItem *file);
};
