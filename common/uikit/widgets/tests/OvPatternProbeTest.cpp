// The pattern probe tells the brushes that line up with their device (the
// patterns and textures) from those that do not, for the brush and the pen,
// and draws nothing.
#include "widgets/OvPatternProbe.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>

using OvUILIB::OvPatternProbe;

TEST(OvPatternProbeTest, TellsPatternBrushesFromOthers)
{
    QPixmap texture(4, 4);
    texture.fill(Qt::red);
    QLinearGradient gradient(0, 0, 10, 10);
    gradient.setColorAt(0, Qt::black);
    gradient.setColorAt(1, Qt::white);
    struct Case
    {
        const char *label;
        std::function<void(QPainter &)> paint;
        bool pattern;
    };
    const Case cases[] = {
        {"solid fill", [](QPainter &p) { p.fillRect(0, 0, 10, 10, Qt::blue); }, false},
        {"gradient fill", [&](QPainter &p) { p.fillRect(0, 0, 10, 10, gradient); }, false},
        {"outline", [](QPainter &p) { p.setPen(Qt::green); p.drawRect(1, 1, 8, 8); }, false},
        {"dense pattern", [](QPainter &p) { p.fillRect(0, 0, 10, 10, QBrush(Qt::gray, Qt::Dense4Pattern)); }, true},
        {"hatched brush", [](QPainter &p) { p.setBrush(Qt::DiagCrossPattern); p.drawRect(0, 0, 9, 9); }, true},
        {"texture", [&](QPainter &p) { p.fillRect(0, 0, 10, 10, QBrush(texture)); }, true},
        {"patterned pen", [](QPainter &p) { p.setPen(QPen(QBrush(Qt::black, Qt::Dense2Pattern), 3)); p.drawLine(0, 0, 9, 9); }, true},
    };
    for (const Case &c : cases) {
        OvPatternProbe probe(QSize(10, 10));
        QPainter painter(&probe);
        ASSERT_TRUE(painter.isActive()) << c.label;
        c.paint(painter);
        painter.end();
        EXPECT_EQ(probe.sawPattern(), c.pattern) << c.label;
    }
}
