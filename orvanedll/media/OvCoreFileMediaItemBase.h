#pragma once
// Base of the items whose core objects are file objects of the player core
// made through the player object: it makes them (with the item's preview
// settings), has the kind open them (openCore) and hands them back.
#include "media/OvMediaItemBase.h"

#include <string>

struct IVideoPlayerCOM;
struct IOrvaneFile;

class OvCoreFileMediaItemBase : public OvMediaItemBase
{
    Q_OBJECT
public:
    using OvMediaItemBase::OvMediaItemBase;

    // A new file object of the player core, prepared and opened by the kind.
    // Null when the player made none (init state 4; 3 for capture devices).
    // An object whose opening failed is still returned, and the item is told
    // of the failure through a posted core state 3.
    IOrvaneRenderObject *createCoreMedia(int previewMode) override;
    // A file object of the player core is closed, removed from the player
    // object and released; anything else is refused.
    bool deleteCoreMedia(IOrvaneRenderObject *core) override;

protected:
    static IVideoPlayerCOM *player();
    static std::wstring wide(const QString &text) { return text.toStdWString(); }
    // The picture the player core shows for the file before it plays.
    virtual QString previewPicturePath() const;
    // Preview settings applied to every core object handed out.
    // A new core object already shows the default picture, which an empty
    // path asks for: it is told only of a picture of this media's own.
    void applyPreview(IOrvaneFile *file, int previewMode, bool fresh = false) const;
};
