#pragma once
// A paint device that draws nothing and tells whether anything painted on
// it used a pattern or texture brush or pen. Such brushes line up with the device
// they fill, so a picture drawn with one shows them where they fell on the
// picture, not where they fall on the window it is later shown on.
#include <QPaintDevice>
#include <QSize>

#include <functional>
#include <memory>

class QPainter;

namespace OvUILIB {

class OvPatternProbe : public QPaintDevice
{
public:
    explicit OvPatternProbe(const QSize &size);
    ~OvPatternProbe() override;

    bool sawPattern() const;
    // Whether `draw`, begun on a probe of that size, uses a pattern or
    // texture brush or pen.
    static bool drawsPatterns(const QSize &size, const std::function<void(QPainter &)> &draw);
    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    std::unique_ptr<QPaintEngine> m_engine;
};

} // namespace OvUILIB
