#pragma once
// A logical screen: a region of the real stage's canvas shown on a region of
// the outputs. Besides the output item it keeps the special-shape layers of
// an irregular LED screen, the map built from them (two floats per output
// pixel: the source point it shows, 0..1), and dark compensation.
#include "displays/OvMonitorItem.h"
#include "displays/OvLedShapeLayers.h"
#include "interfaces/PlayerTypes.h"
#include "memory/OvZeroedMemory.h"

#include <QPair>
#include <QString>
#include <QVector>

class OvScreenItem : public OvMonitorItem
{
public:
    // The version written into, and required from, every special-shape text.
    static const int _curVision = 1001;
    // Limits of what a special-shape text may ask for.
    static constexpr int maxLayers = 65536;
    static constexpr int maxRowsPerLayer = 1 << 20;
    // The largest LED map built, in output pixels.
    static constexpr qint64 maxMapPixels = qint64(7680) * 4320;

    explicit OvScreenItem(const QString &guid, QObject *parent = nullptr);
    OvScreenItem(const QString &guid, Unpublished);
    ~OvScreenItem() override;

    void packdata(OvDataPack pack) override;
    void setInfo(const st_MonitorInfoStru &record) override;
    void setTransform(E_ScreenTransformMode mode) override;
    E_ScreenTransformMode transform() const override;

    // Grey v, v, v with v = darkCompensate × 2.55 truncated; on unless 0.
    void applyDarkCompensate(const QList<OvRenderRectBase *> &rects);
    // One view, with no list made for it: a split makes thousands at once.
    void applyDarkCompensate(OvRenderRectBase *view);
    void applyLEDSpecialData(const QList<OvRenderRectBase *> &) {}
    void applyScalable(const QList<OvRenderRectBase *> &) {}

    const QVector<SpecialLayerData> &LEDSpecialData() const { return ledLayers; }
    SpecialShapedType &specialType() { return ledType; }
    void setLEDSpecialData(QVector<SpecialLayerData> &&layers);
    void setLEDSpecialData(const QVector<SpecialLayerData> &layers);
    static QString LEDSpecialDataToString(const QVector<SpecialLayerData> &layers, SpecialShapedType type);
    // (no layers, type 0) for another version, an empty or damaged text.
    static QPair<QVector<SpecialLayerData>, SpecialShapedType> LEDSpecialDataFromString(const QString &text);

    // Rebuilds the LED map from the layers and the record's size.
    void updateLEDSpcialMap();
    const MEMORY_IMAGE_INFO &ledSpecialMap() const { return ledMap; }

private:
    void layersChanged();
    // setTransform on rectangles the caller has listed already: taking a
    // record lists them once for the transform and the dark compensation.
    void applyScreenTransform(E_ScreenTransformMode mode, const QList<OvRenderRectBase *> &rects);

    MEMORY_IMAGE_INFO ledMap{};
    // Fresh zeroed memory for each build: a 4K map is 66 MB, which huge pages
    // fault in far faster than small ones.
    OvZeroedMemory ledMapData;
    QVector<SpecialLayerData> ledLayers;
    SpecialShapedType ledType = 0;
};
