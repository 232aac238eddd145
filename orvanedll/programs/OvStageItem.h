#pragma once
// The stage and canvas of the stage area as a program reaches them: a stage
// gives a program a canvas to perform on and takes it back. The stage area
// derives its stages and canvases from these.
#include <QList>
#include <QString>

struct IOrvaneRenderTarget;

class OvProgramFileItem;
class OvProgramItem;
class OvStageItem;

class OvCanvasItem
{
public:
    virtual ~OvCanvasItem() = default;
    virtual QString name() const = 0;
    virtual OvStageItem *stage() const = 0;
    // Shows or hides every render rectangle of the canvas.
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    // The player core's canvas the program's render items draw onto (null
    // while the stage has none).
    virtual IOrvaneRenderTarget *coreTarget() const { return nullptr; }
};

class OvStageItem
{
public:
    static const QString realOutputGuid;
    static const QString preeditGuid;

    virtual ~OvStageItem() = default;
    virtual QString guid() const = 0;
    // A new canvas "Canvas_" + the program's name, or null.
    virtual OvCanvasItem *beginPerform(OvProgramItem *program) = 0;
    virtual void endPerform(OvProgramItem *program) = 0;
    // The programs the stage shows, in stage order.
    virtual QList<OvProgramItem *> programsInStage() const { return {}; }
    // Whether the stage drives a W6 device.
    virtual bool isW6() const { return false; }
    // The file's index among the files of the stage's programs, in stage
    // order; -1 when no program of the stage holds it.
    int indexOfFile(const OvProgramFileItem *file) const;
    bool isReal() const { return guid() == realOutputGuid; }
    bool isPreedit() const { return guid() == preeditGuid; }
};
