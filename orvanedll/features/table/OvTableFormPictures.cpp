#include "features/table/OvTableFormPictures.h"

#include "widgets/OvButtonStyle.h"

#include <QFile>
#include <QFont>
#include <QPainter>

namespace OvTableFormGlyphs {

constexpr int frameWidth = 26;
constexpr int frameHeight = 22;

QColor groundColour(int frame, bool checked)
{
    const QColor base = checked ? QColor(38, 135, 254) : QColor(58, 62, 70);
    switch (frame) {
    case 0: return QColor(70, 70, 72);
    case 2: return base.lighter(125);
    case 3: return base.darker(125);
    default: return base;
    }
}

void drawLetter(QPainter &p, const QRectF &r, const QString &stem)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(14);
    font.setBold(stem == QLatin1String("wenzijiacu"));
    font.setItalic(stem == QLatin1String("wenzixieti"));
    font.setUnderline(stem == QLatin1String("wenzixiahuaxian"));
    p.setFont(font);
    const QString letter = stem == QLatin1String("wenzijiacu") ? QStringLiteral("B")
                           : stem == QLatin1String("wenzixieti") ? QStringLiteral("I")
                                                                 : QStringLiteral("U");
    p.drawText(r, Qt::AlignCenter, letter);
}

// Four text lines set left, centred or right.
void drawHorizontal(QPainter &p, const QRectF &r, Qt::Alignment align)
{
    const qreal lengths[] = {14, 9, 14, 9};
    for (int i = 0; i < 4; ++i) {
        const qreal y = r.top() + 5.5 + i * 3.5;
        const qreal left = align == Qt::AlignLeft    ? r.left() + 6
                           : align == Qt::AlignRight ? r.right() - 6 - lengths[i]
                                                     : r.center().x() - lengths[i] / 2;
        p.drawLine(QPointF(left, y), QPointF(left + lengths[i], y));
    }
}

// A cell's frame with two text lines at its top, middle or bottom.
void drawVertical(QPainter &p, const QRectF &r, Qt::Alignment align)
{
    const QRectF cell(r.left() + 6.5, r.top() + 3.5, 13, 15);
    p.drawRect(cell);
    const qreal top = align == Qt::AlignTop      ? cell.top() + 3
                      : align == Qt::AlignBottom ? cell.bottom() - 6
                                                 : cell.center().y() - 1.5;
    for (int i = 0; i < 2; ++i)
        p.drawLine(QPointF(cell.left() + 3, top + i * 3), QPointF(cell.right() - 3, top + i * 3));
}

void drawGlyph(QPainter &p, const QRectF &r, const QString &stem)
{
    const std::pair<const char *, std::pair<bool, Qt::Alignment>> lines[] = {
        {"wenzizuoduiqi", {true, Qt::AlignLeft}},  {"wenzijuzhong", {true, Qt::AlignHCenter}},
        {"wenziyouduiqi", {true, Qt::AlignRight}}, {"wenzishang", {false, Qt::AlignTop}},
        {"wenzizhong", {false, Qt::AlignVCenter}}, {"wenzixia", {false, Qt::AlignBottom}},
    };
    for (const auto &entry : lines) {
        if (stem == QLatin1String(entry.first)) {
            entry.second.first ? drawHorizontal(p, r, entry.second.second) : drawVertical(p, r, entry.second.second);
            return;
        }
    }
    drawLetter(p, r, stem);
}

} // namespace OvTableFormGlyphs

QString OvTableFormPictures::resourcePath(const QString &stem, bool checked)
{
    return QStringLiteral(":/subtitledialog/Resources/subtitledialog/btn_%1%2_dis_nor_hot_pre.png")
        .arg(checked ? QStringLiteral("sel") : QString(), stem);
}

QImage OvTableFormPictures::drawnStrip(const QString &stem, bool checked)
{
    using namespace OvTableFormGlyphs;
    QImage strip(4 * frameWidth, frameHeight, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int frame = 0; frame < 4; ++frame) {
        const QRectF r(frame * frameWidth, 0, frameWidth, frameHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(groundColour(frame, checked));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        p.setPen(QPen(frame == 0 ? QColor(130, 130, 132) : QColor(235, 237, 240), 1.2));
        p.setBrush(Qt::NoBrush);
        drawGlyph(p, r, stem);
    }
    return strip;
}

void OvTableFormPictures::install(OvUILIB::OvToolButton *button, const QString &stem)
{
    if (QFile::exists(resourcePath(stem, false)) && QFile::exists(resourcePath(stem, true))) {
        OvUILIB::setCheckImageFiles(button, resourcePath(stem, false), resourcePath(stem, true));
        return;
    }
    OvUILIB::setCheckImages(button, drawnStrip(stem, false), drawnStrip(stem, true));
}
