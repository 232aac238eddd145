#pragma once
// Places the player core's debug overlay in programs like any other media.
// Each user's createCore makes an overlay of its own; each overlay is handed
// back when its last user releases it, and when the item has neither
// overlays nor observers left it removes itself from the media library
// (later, through the remove command, never inside the release).
#include "media/OvCoreFileMediaItemBase.h"

#include <QMutex>
#include <QSet>

class OvMediaGroup;

class OvDebugMediaItem : public OvCoreFileMediaItemBase
{
    Q_OBJECT
public:
    explicit OvDebugMediaItem(const QString &guid);
    ~OvDebugMediaItem() override;

    // Makes a hidden item with the GUID, appended to the group when given
    // (without the node-added message).
    static OvDebugMediaItem *createInGroup(OvMediaGroup *group, const QString &guid);
    // The maker of kind 0x200: takes only the resource id from the pack (a
    // new GUID when it has none); the item keeps its own name.
    static OvMediaItemBase *createFromPack(OvDataPack pack);

    IOrvaneRenderObject *createCoreMedia(int previewMode) override;
    long openCore(IOrvaneRenderObject *) override { return 0; }
    bool deleteCoreMedia(IOrvaneRenderObject *core) override;
    void updateFromPack(const OvDataPack &) override {}

private:
    QMutex m_overlaysMutex;
    // The overlays this item made and still holds a reference on.
    QSet<IOrvaneRenderObject *> m_overlays;
};
