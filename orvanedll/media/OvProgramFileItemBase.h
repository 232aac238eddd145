#pragma once
// A program's placed media object as the media items reach it: a user of its
// media item's core objects that shows them through its render rectangles.
// The programs subsystem derives its file items from these classes; the
// rectangle list is a virtual base, shared with the programs' own file item.
#include "media/OvCoreMediaUser.h"
#include "media/OvRenderRectOwner.h"

#include "interfaces/PlayerTypes.h"

#include <QString>

struct IOrvaneRenderObject;
class OvTimeEffect;

class OvProgramFileItemBase : public OvCoreMediaUser, public virtual OvRenderRectOwner
{
public:
    ~OvProgramFileItemBase() override;

    // Renames the file item after its media item.
    virtual void setName(const QString &name) = 0;
    // Whether the file item has been sized once; a later size change of its
    // media refits its rectangles only then.
    virtual bool isSized() const = 0;
    virtual void setSized(bool sized) = 0;
    // The media's size in the file item's own record.
    virtual void setMediaSize(int width, int height) = 0;
    // The picture property the item gives its render items; false when it
    // keeps none.
    virtual bool getVideoProperty(VIDEO_PROPERTY &property) const
    {
        (void)property;
        return false;
    }
    // The file item's key-frame effect set (the time line's); null for an
    // item that keeps none.
    virtual OvTimeEffect *timeEffect() const { return nullptr; }
};

// A file item that shows one core object.
class OvProgramSingleFileItem : public OvProgramFileItemBase
{
public:
    ~OvProgramSingleFileItem() override;

    virtual IOrvaneRenderObject *core() const = 0;
    // Gives the core object back and takes a new one, so that a changed
    // source (an optimised picture switched on or off) is opened afresh.
    virtual void renewCore() {}
};
