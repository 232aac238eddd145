#pragma once
// Base of live and generated sources (capture devices, NDI, network streams
// and the picture-drawing kinds): every user of the item shares one core
// object, so the source is received or drawn once however many programs show
// it. The item can hold a share of its own ("always open"), so that a device
// stays open while nothing shows it.
#include "media/OvCoreFileMediaItemBase.h"

#include <QPixmap>

class OvCoreSingleCoreMediaItemBase : public OvCoreFileMediaItemBase
{
    Q_OBJECT
public:
    static constexpr qint64 liveDurationMs = 60000;

    OvCoreSingleCoreMediaItemBase(int type, const QString &id, const QString &name);
    ~OvCoreSingleCoreMediaItemBase() override;

    // Capture devices, NDI and Spout apply the record's bAlwaysOpen on the
    // main thread; then the item is ready.
    bool initialize() override;
    // The first core object when there is one (preview settings re-applied
    // and opened again), else a new one.
    IOrvaneRenderObject *createCoreFor(OvCoreMediaUser *user, int previewMode) override;
    // Whether a user other than the item's own always-open share holds a core.
    bool hasCores() const override;
    QPixmap thumbnail() const override;
    bool alwaysOpenFlag() const override { return m_alwaysOpen; }

    // Takes or gives back the item's own share; does not write the record.
    void setAlwaysOpen(bool on);

protected:
    void setAlwaysOpenThumbnail(const QPixmap &picture) { m_alwaysOpenThumbnail = picture; }
    // Live kinds pause their core object before it is handed back.
    static bool pausesOnRelease(int type);

private:
    bool m_alwaysOpen = false;
    QPixmap m_alwaysOpenThumbnail;
};
