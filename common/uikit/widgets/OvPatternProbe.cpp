#include "widgets/OvPatternProbe.h"

#include <QPainter>

#include <QPaintEngine>

namespace OvUILIB {

namespace {

bool isPattern(const QBrush &brush)
{
    const Qt::BrushStyle style = brush.style();
    return (style >= Qt::Dense1Pattern && style <= Qt::DiagCrossPattern) || style == Qt::TexturePattern;
}

// Takes every state change and drops every drawing.
class ProbeEngine : public QPaintEngine
{
public:
    ProbeEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool sawPattern = false;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        const QPaintEngine::DirtyFlags dirty = state.state();
        if ((dirty & DirtyBrush) && isPattern(state.brush()))
            sawPattern = true;
        if ((dirty & DirtyPen) && isPattern(state.pen().brush()))
            sawPattern = true;
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawTextItem(const QPointF &, const QTextItem &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    Type type() const override { return User; }
};

} // namespace

OvPatternProbe::OvPatternProbe(const QSize &size) : m_size(size), m_engine(std::make_unique<ProbeEngine>()) {}

OvPatternProbe::~OvPatternProbe() = default;

bool OvPatternProbe::drawsPatterns(const QSize &size, const std::function<void(QPainter &)> &draw)
{
    OvPatternProbe probe(size);
    QPainter painter(&probe);
    draw(painter);
    painter.end();
    return probe.sawPattern();
}

bool OvPatternProbe::sawPattern() const
{
    return static_cast<const ProbeEngine *>(m_engine.get())->sawPattern;
}

QPaintEngine *OvPatternProbe::paintEngine() const
{
    return m_engine.get();
}

int OvPatternProbe::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    case PdmWidthMM: return m_size.width() * 254 / 960;
    case PdmHeightMM: return m_size.height() * 254 / 960;
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}

} // namespace OvUILIB
