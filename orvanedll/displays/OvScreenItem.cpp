#include "displays/OvScreenItem.h"

#include "datapack/OvDataPack.h"
#include "displays/OvDeforMergeManager.h"
#include "shell/st_MonitorInfoStru.h"
#include "singleton/Instance.h"
#include "stage/OvRenderRectBase.h"

#include <QColor>

OvScreenItem::OvScreenItem(const QString &guid, QObject *) : OvScreenItem(guid, Unpublished{})
{
    setSafeId(guid);
}

OvScreenItem::OvScreenItem(const QString &guid, Unpublished unpublished) : OvMonitorItem(guid, unpublished)
{
    getInfo().transform = NoTransform;
    ledLayers.append(SpecialLayerData());
}

OvScreenItem::~OvScreenItem() = default;

void OvScreenItem::packdata(OvDataPack pack)
{
    OvMonitorItem::packdata(pack);
    // What only a physical output has.
    static const char *const outputKeys[] = {"splicing", "virtualID", "sysrect", "outputrect", "bPartOutput",
                                             "iBindPort", "edid", "address", "netdata", "ndi_w", "ndi_h",
                                             "ndi_fps", "spout_w", "spout_h", "spout_fps", "w2", "userName"};
    for (const char *key : outputKeys)
        pack.removeValue(QLatin1String(key));
    // The send flags are the output's too.
    pack.removeValue(QStringLiteral("ndi_on"));
    pack.removeValue(QStringLiteral("spout_on"));
}

void OvScreenItem::setInfo(const st_MonitorInfoStru &record)
{
    OvMonitorItem::setInfo(record);
    const QList<OvRenderRectBase *> rects = canvasToWindowRects();
    applyScreenTransform(E_ScreenTransformMode(getInfo().transform), rects);
    applyDarkCompensate(rects);
}

void OvScreenItem::setTransform(E_ScreenTransformMode mode)
{
    applyScreenTransform(mode, canvasToWindowRects());
}

void OvScreenItem::applyScreenTransform(E_ScreenTransformMode mode, const QList<OvRenderRectBase *> &rects)
{
    OvMonitorItem::applyTransform(mode, rects);
    switch (transform()) {
    case DeforMerge:
        if (auto *manager = Instance<OvDeforMergeManager>::instance())
            for (OvRenderRectBase *rect : rects)
                manager->updateMonitorDeforMergeView(this, rect);
        break;
    case SpecialShaped:
        applyLEDSpecialData(rects);
        break;
    case Scalable:
        applyScalable(rects);
        break;
    default:
        break;
    }
}

E_ScreenTransformMode OvScreenItem::transform() const
{
    return OvMonitorItem::transform();
}

void OvScreenItem::applyDarkCompensate(const QList<OvRenderRectBase *> &rects)
{
    for (OvRenderRectBase *rect : rects)
        applyDarkCompensate(rect);
}

void OvScreenItem::applyDarkCompensate(OvRenderRectBase *view)
{
    const int value = getInfo().darkCompensate;
    const int grey = int(value * 2.55);
    view->setDarkCompensate(value != 0, qRgba(grey, grey, grey, 255));
}

void OvScreenItem::setLEDSpecialData(QVector<SpecialLayerData> &&layers)
{
    ledLayers = std::move(layers);
    layersChanged();
}

void OvScreenItem::setLEDSpecialData(const QVector<SpecialLayerData> &layers)
{
    ledLayers = layers;
    layersChanged();
}

void OvScreenItem::layersChanged()
{
    applyLEDSpecialData(canvasToWindowRects());
    getInfo().spcialShaped = LEDSpecialDataToString(ledLayers, ledType);
}
