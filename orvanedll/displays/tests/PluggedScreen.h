#pragma once
// A monitor plugged into the machine, announced to Qt the way a platform
// plugin announces one (QWindowSystemInterface::handleScreenAdded; removed
// with handleScreenRemoved, which deletes it).
#include <QImage>
#include <QRect>
#include <QString>

#include <qpa/qplatformscreen.h>

namespace MonitorTest {

class PluggedScreen : public QPlatformScreen
{
public:
    PluggedScreen(const QString &name, const QRect &geometry, qreal ratio = 1.0)
        : m_name(name), m_geometry(geometry), m_ratio(ratio)
    {
    }
    QRect geometry() const override { return m_geometry; }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_RGB32; }
    QString name() const override { return m_name; }
    qreal devicePixelRatio() const override { return m_ratio; }

private:
    QString m_name;
    QRect m_geometry;
    qreal m_ratio;
};

} // namespace MonitorTest
