#include "windowfilters/OvBackingStorePrefault.h"

#include "memory/OvHugePages.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>
#include <QWindow>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformbackingstore.h>

void OvBackingStorePrefault::prepare(QWidget *widget)
{
    QWidget *window = widget->window();
    QWindow *native = window->windowHandle();
    QBackingStore *store = native ? window->backingStore() : nullptr;
    if (!store || !store->size().isEmpty() || window->size().isEmpty() || !store->handle())
        return;
    // As QBackingStore::resize hands the size on; its own size stays unset.
    QPlatformBackingStore *platform = store->handle();
    platform->resize(QHighDpi::toNativePixels(window->size(), native), QRegion());
    const QPaintDevice *device = platform->paintDevice();
    if (device && device->devType() == QInternal::Image) {
        const auto *image = static_cast<const QImage *>(device);
        OvHugePages::prefault(const_cast<uchar *>(image->constBits()), size_t(image->sizeInBytes()));
    }
}
