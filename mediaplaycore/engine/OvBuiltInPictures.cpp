#include "engine/OvBuiltInPictures.h"

#include "engine/OvPngWriter.h"
#include "engine/OvRendererFactory.h"

#include <QPainter>
#include <QPainterPath>

#include <mutex>

namespace {
constexpr int32_t kAudioPicture = 213;
constexpr int32_t kWatermark = 217;
constexpr int32_t kFailurePicture = 218;
const QColor kInk(240, 240, 240);
const QColor kWarning(230, 40, 40);

// Seven segments (a to g) of a digit in an 11 x 20 box.
void drawDigit(QPainter& p, int digit, const QColor& color)
{
    static const uint8_t kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    const QRectF bars[7] = {{2, 1, 7, 2}, {8, 2, 2, 7.5}, {8, 10.5, 2, 7.5}, {2, 17, 7, 2},
                            {1, 10.5, 2, 7.5}, {1, 2, 2, 7.5}, {2, 9, 7, 2}};
    for (int s = 0; s < 7; ++s)
        if (kSegments[digit] & (1 << s))
            p.fillRect(bars[s], color);
}

void drawIcon(QPainter& p, int32_t resource)
{
    // Each status icon a disc of its own colour with a small mark, so they tell apart.
    const QColor colors[] = {QColor(70, 150, 250), QColor(250, 170, 40), QColor(90, 200, 90), QColor(200, 90, 200),
                             QColor(240, 80, 80),  QColor(80, 200, 200), QColor(200, 200, 80), QColor(150, 150, 150),
                             QColor(250, 120, 160), QColor(120, 120, 250), QColor(160, 220, 120)};
    const int index = resource >= 249 ? 9 + (resource - 249) : resource - 219;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(colors[index % 11]);
    p.drawEllipse(QRectF(1.5, 1.5, 19, 19));
    p.setPen(QPen(Qt::white, 2));
    const int marks = index % 4 + 1;
    for (int m = 0; m < marks; ++m)
        p.drawLine(QPointF(6 + m * 3.5, 7), QPointF(6 + m * 3.5, 15));
}
} // namespace

const std::vector<OvBuiltInPictures::Entry>& OvBuiltInPictures::Table()
{
    static const std::vector<Entry> table = [] {
        std::vector<Entry> t = {{213, 1024, 1024}, {217, 1920, 1080}, {218, 1920, 1080}, {214, 10, 10},
                                {248, 10, 10},     {215, 16, 16},     {216, 16, 16}};
        for (int32_t id = 219; id <= 227; ++id)
            t.push_back({id, 22, 22});
        t.push_back({249, 22, 22});
        t.push_back({250, 22, 22});
        for (int32_t id = 228; id <= 247; ++id)
            t.push_back({id, 11, 20});
        return t;
    }();
    return table;
}

QImage OvBuiltInPictures::Draw(int32_t resource)
{
    int32_t width = 0, height = 0;
    for (const Entry& e : Table())
        if (e.resource == resource)
            width = e.width, height = e.height;
    if (width == 0)
        return QImage();
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    if (resource >= 228 && resource <= 247) {
        const bool warning = resource >= 238;
        const int first = warning ? 238 : 228;
        const int zero = warning ? 247 : 237;
        drawDigit(p, resource == zero ? 0 : resource - first + 1, warning ? kWarning : kInk);
    } else if (resource == 214 || resource == 248) {
        p.fillRect(QRect(0, 0, 10, 10), Qt::black);
        p.fillRect(QRect(1, 1, 8, 8), resource == 248 ? QColor(255, 200, 0) : Qt::white);
    } else if (resource == 215 || resource == 216) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(resource == 215 ? QColor(255, 200, 0) : Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        if (resource == 216) {
            p.drawLine(QPointF(8, 4), QPointF(8, 12));
            p.drawLine(QPointF(4, 8), QPointF(12, 8));
        }
    } else if ((resource >= 219 && resource <= 227) || resource == 249 || resource == 250) {
        drawIcon(p, resource);
    } else if (resource == kAudioPicture || resource == kFailurePicture) {
        p.fillRect(picture.rect(), QColor(24, 24, 28));
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(width / 2.0, height / 2.0);
        const double unit = std::min(width, height) / 10.0;
        if (resource == kAudioPicture) {
            // A quaver: note head, stem and flag.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(90, 170, 250));
            p.drawEllipse(QPointF(c.x() - unit, c.y() + 2 * unit), 1.3 * unit, unit);
            p.fillRect(QRectF(c.x() + 0.1 * unit, c.y() - 3 * unit, 0.4 * unit, 5 * unit), QColor(90, 170, 250));
            QPainterPath flag;
            flag.moveTo(c.x() + 0.5 * unit, c.y() - 3 * unit);
            flag.cubicTo(c.x() + 2 * unit, c.y() - 2 * unit, c.x() + 2.5 * unit, c.y() - unit, c.x() + 1.5 * unit,
                         c.y());
            p.setPen(QPen(QColor(90, 170, 250), 0.4 * unit));
            p.setBrush(Qt::NoBrush);
            p.drawPath(flag);
        } else {
            // A red ring with a cross: the media could not be opened.
            p.setPen(QPen(kWarning, unit * 0.6));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 3 * unit, 3 * unit);
            p.drawLine(c + QPointF(-1.6 * unit, -1.6 * unit), c + QPointF(1.6 * unit, 1.6 * unit));
            p.drawLine(c + QPointF(1.6 * unit, -1.6 * unit), c + QPointF(-1.6 * unit, 1.6 * unit));
        }
    } else if (resource == kWatermark) {
        // Faint diagonal bands over a transparent picture.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 40), 24));
        for (int x = -height; x < width; x += 240)
            p.drawLine(QPointF(x, height), QPointF(x + height, 0));
    }
    p.end();
    return picture;
}

QByteArray OvBuiltInPictures::Png(int32_t resource)
{
    return OvPngWriter::encode(Draw(resource));
}

void OvBuiltInPictures::RegisterWithRenderer()
{
    static std::once_flag once;
    const OvRendererFactory& factory = OvRendererFactory::instance();
    if (!factory.registerDrawing && !factory.registerPicture)
        return;
    std::call_once(once, [&] {
        for (const Entry& e : Table()) {
            const int32_t resource = e.resource;
            if (factory.registerDrawing)
                factory.registerDrawing(nullptr, resource, [resource] { return Draw(resource); });
            else
                factory.registerPicture(nullptr, resource, Png(resource));
        }
    });
}
