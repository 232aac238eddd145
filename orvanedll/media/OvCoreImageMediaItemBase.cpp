#include "media/OvCoreImageMediaItemBase.h"

#include "media/OvMediaLog.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/MemoryImageRequest.h"

#include <QPainter>

namespace {
enum ColourType : int32_t { BgrNoAlpha = 0, BgrAlpha = 1 };
}

OvCoreImageMediaItemBase::OvCoreImageMediaItemBase(int type, const QString &id, const QString &name)
    : OvCoreSingleCoreMediaItemBase(type, id, name)
{
    setCoreReleasedHandler([this](IOrvaneRenderObject *core) {
        forgetHandedOut(core);
        deleteCoreMedia(core);
        refreshActive();
    });
    setCoreCreatedHandler([this](IOrvaneRenderObject *) { refreshActive(); });
}

OvCoreImageMediaItemBase::~OvCoreImageMediaItemBase() = default;

long OvCoreImageMediaItemBase::openCore(IOrvaneRenderObject *core)
{
    auto *file = dynamic_cast<IOrvaneFile *>(core);
    if (!file)
        return 1;
    return file->OpenMemoryImage(wide(name()).c_str(), record()->width, record()->height, 1, 0);
}

QImage OvCoreImageMediaItemBase::currentImage(IOrvaneRenderObject *, bool)
{
    return QImage();
}

void OvCoreImageMediaItemBase::activeChanged(bool) {}

void OvCoreImageMediaItemBase::refreshActive()
{
    const bool active = !allCoreUsers().isEmpty();
    if (m_active.exchange(active) != active)
        activeChanged(active);
}

const QImage &OvCoreImageMediaItemBase::failurePicture()
{
    static const QImage picture = [] {
        QImage loaded(QStringLiteral(":/public/Resources/public/openfail.png"));
        if (!loaded.isNull())
            return loaded.convertToFormat(QImage::Format_ARGB32);
        // Without the resource: a plain dark red card with a cross.
        QImage drawn(320, 180, QImage::Format_ARGB32);
        drawn.fill(QColor(96, 16, 16));
        QPainter painter(&drawn);
        painter.setPen(QPen(QColor(230, 230, 230), 6));
        painter.drawLine(130, 60, 190, 120);
        painter.drawLine(190, 60, 130, 120);
        return drawn;
    }();
    return picture;
}

void OvCoreImageMediaItemBase::forgetHandedOut(IOrvaneRenderObject *core)
{
    QMutexLocker lock(&m_handedOutMutex);
    m_handedOut.remove(core);
}

void OvCoreImageMediaItemBase::handOut(IOrvaneRenderObject *core, MemoryImageRequest *request, const QImage &picture,
                                       int colourType)
{
    QMutexLocker lock(&m_handedOutMutex);
    QImage &held = m_handedOut[core];
    held = picture; // shares the pixels: they live until this core's next call
    request->time = 0;
    request->duration = 0;
    request->width = held.width();
    request->height = held.height();
    request->stride = held.width() * 4;
    request->colourType = colourType;
    request->end = 0;
    request->data = held.constBits();
}

void OvCoreImageMediaItemBase::pushImage(IOrvaneRenderObject *core, MemoryImageRequest *request)
{
    if (!request)
        return;
    const int colourType = hasAlpha() ? BgrAlpha : BgrNoAlpha;
    switch (initState()) {
    case IS_Failed:
        handOut(core, request, failurePicture(), BgrAlpha);
        return;
    case IS_Initialising:
        request->time = 0;
        request->duration = 0;
        request->end = 0;
        request->colourType = colourType;
        request->data = nullptr;
        request->stride = request->width * 4;
        return;
    default:
        break;
    }
    QImage picture = currentImage(core, true);
    if (picture.isNull())
        return;
    // Rows must be exactly width x 4 bytes, 32 bits per pixel.
    if (picture.depth() != 32 || picture.bytesPerLine() != picture.width() * 4)
        picture = picture.convertToFormat(hasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    handOut(core, request, picture, colourType);
}
