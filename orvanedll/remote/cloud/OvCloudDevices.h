#pragma once
// What the platform sees of the output: the files of the real-output
// stage's current program, by their rectangles in canvas units. Stage and
// program are looked up by GUID at every call, never kept.
//
// A file sits at a rectangle (x, y, width, height) when its first render
// rectangle's left-top corner is (x, y) exactly, its top and left edges are
// width and height long, it is not rotated and not locked; placing media
// also asks that the file's media kind shows a picture (trait bit 1).
#include <QJsonArray>
#include <QList>
#include <QString>

class OvProgramFileItem;
class OvProgramItem;

class OvCloudDevices
{
public:
    static const QString realStageId;
    static constexpr int playingState = 9;

    struct Rect
    {
        double x = 0, y = 0, width = 0, height = 0;
    };

    // The real-output stage's current program, or null.
    static OvProgramItem *outputProgram();
    static bool sitsAt(OvProgramFileItem *file, const Rect &rect, bool picturesOnly);
    static QList<OvProgramFileItem *> filesAt(OvProgramItem *program, const Rect &rect, bool picturesOnly);
    // Of several files, the one with the highest index in the program (the
    // first found among equal ones); null for none.
    static OvProgramFileItem *topmost(OvProgramItem *program, const QList<OvProgramFileItem *> &files);
    // The unlocked picture files with a rectangle, from the last to the
    // first, once per truncated (x, y, width, height): {"x", "y" integers,
    // "width", "height" numbers}, with "state" 7 (playing) or 3 when asked.
    static QJsonArray devices(OvProgramItem *program, bool withState);
};
