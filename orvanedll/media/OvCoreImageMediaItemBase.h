#pragma once
// Base of the kinds that draw their pictures in this library (clocks, word
// art, cabinet patterns, office pages, web pages...): the core object is a
// memory-picture input that pulls the item's current picture, and the item
// is told when it gains its first or loses its last user, so that it draws
// only while it is shown.
//
// The picture handed to a core object stays alive, unchanged, until that
// core object's next request: the item keeps a snapshot per core object
// (the drawing thread replaces its own picture as a whole and never writes
// into the one handed out).
#include "media/OvCoreSingleCoreMediaItemBase.h"
#include "media/OvMemoryImageProducer.h"

#include <QHash>
#include <QImage>
#include <QMutex>

class OvCoreImageMediaItemBase : public OvCoreSingleCoreMediaItemBase, public OvMemoryImageProducer
{
    Q_OBJECT
public:
    OvCoreImageMediaItemBase(int type, const QString &id, const QString &name);
    ~OvCoreImageMediaItemBase() override;

    long openCore(IOrvaneRenderObject *core) override;
    void pushImage(IOrvaneRenderObject *core, MemoryImageRequest *request) override;

    virtual bool hasAlpha() const { return true; }
    // The picture to show now (32 bits per pixel, rows of width x 4 bytes);
    // null when there is none yet. Runs on the core's memory-picture thread.
    virtual QImage currentImage(IOrvaneRenderObject *core, bool wantPixels);
    virtual void activeChanged(bool active);

    bool isActive() const { return m_active; }
    // The picture shown for an item that failed.
    static const QImage &failurePicture();

protected:
    void refreshActive();
    // Drops the snapshot held for a core object that was handed back.
    void forgetHandedOut(IOrvaneRenderObject *core);

private:
    // Holds `picture` until the core object's next request and answers with
    // its pixels.
    void handOut(IOrvaneRenderObject *core, MemoryImageRequest *request, const QImage &picture, int colourType);

    std::atomic<bool> m_active{false};
    QMutex m_handedOutMutex;
    QHash<IOrvaneRenderObject *, QImage> m_handedOut;
};
