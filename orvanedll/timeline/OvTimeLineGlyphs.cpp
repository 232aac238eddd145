#include "timeline/OvTimeLineGlyphs.h"

#include "widgets/OvToolButton.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

using Glyph = std::function<void(QPainter &, const QRectF &)>;

QPolygonF triangle(const QRectF &r)
{
    return QPolygonF({QPointF(r.left() + r.width() * 0.2, r.top()), QPointF(r.right(), r.center().y()),
                      QPointF(r.left() + r.width() * 0.2, r.bottom())});
}

void plus(QPainter &p, const QRectF &r)
{
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

void minus(QPainter &p, const QRectF &r) { p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y())); }

void cross(QPainter &p, const QRectF &r)
{
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void chevron(QPainter &p, const QRectF &r, bool down)
{
    const double y0 = down ? r.top() + r.height() * 0.3 : r.bottom() - r.height() * 0.3;
    const double y1 = down ? r.bottom() - r.height() * 0.3 : r.top() + r.height() * 0.3;
    p.drawPolyline(QPolygonF({QPointF(r.left(), y0), QPointF(r.center().x(), y1), QPointF(r.right(), y0)}));
}

void window(QPainter &p, const QRectF &r, bool out)
{
    p.drawRect(r.adjusted(0, r.height() * 0.3, -r.width() * 0.3, 0));
    const QPointF corner = r.topRight();
    const QPointF inner(r.center().x(), r.center().y());
    p.drawLine(out ? inner : corner, out ? corner : inner);
}

void eye(QPainter &p, const QRectF &r, bool struck)
{
    QPainterPath lid;
    lid.moveTo(r.left(), r.center().y());
    lid.quadTo(r.center().x(), r.top(), r.right(), r.center().y());
    lid.quadTo(r.center().x(), r.bottom(), r.left(), r.center().y());
    p.drawPath(lid);
    p.drawEllipse(r.center(), r.width() * 0.15, r.height() * 0.15);
    if (struck)
        p.drawLine(r.bottomLeft(), r.topRight());
}

void speaker(QPainter &p, const QRectF &r, bool struck)
{
    const double w = r.width();
    p.drawPolygon(QPolygonF({QPointF(r.left(), r.top() + r.height() * 0.35), QPointF(r.left() + w * 0.25, r.top() + r.height() * 0.35),
                             QPointF(r.left() + w * 0.55, r.top()), QPointF(r.left() + w * 0.55, r.bottom()),
                             QPointF(r.left() + w * 0.25, r.top() + r.height() * 0.65),
                             QPointF(r.left(), r.top() + r.height() * 0.65)}));
    if (struck) {
        cross(p, QRectF(r.left() + w * 0.7, r.top() + r.height() * 0.3, w * 0.3, r.height() * 0.4));
    } else {
        p.drawArc(QRectF(r.left() + w * 0.45, r.top() + r.height() * 0.2, w * 0.4, r.height() * 0.6), -60 * 16, 120 * 16);
    }
}

void layers(QPainter &p, const QRectF &r, bool selected)
{
    if (selected) {
        p.setPen(QPen(QColor(0x26, 0x87, 0xfe), 1.5));
        p.setBrush(QColor(0x26, 0x87, 0xfe, 90));
    }
    for (int i = 0; i < 2; ++i) {
        const double y = r.top() + r.height() * (0.15 + 0.35 * i);
        p.drawPolygon(QPolygonF({QPointF(r.center().x(), y), QPointF(r.right(), y + r.height() * 0.2),
                                 QPointF(r.center().x(), y + r.height() * 0.4), QPointF(r.left(), y + r.height() * 0.2)}));
    }
}

const QHash<QString, Glyph> &glyphs()
{
    static const QHash<QString, Glyph> table = {
        {QStringLiteral("btn_zanting_dis_nor_hot_pre.png"),
         [](QPainter &p, const QRectF &r) {
             const double w = r.width() * 0.3;
             p.fillRect(QRectF(r.left() + w * 0.3, r.top(), w, r.height()), p.pen().color());
             p.fillRect(QRectF(r.right() - w * 1.3, r.top(), w, r.height()), p.pen().color());
         }},
        {QStringLiteral("btn_tingzhibofang_dis_nor_hot_pre.png"),
         [](QPainter &p, const QRectF &r) {
             p.setBrush(p.pen().color());
             p.drawPolygon(triangle(r));
         }},
        {QStringLiteral("btn_tingzhi_dis_nor_hot_pre.png"),
         [](QPainter &p, const QRectF &r) { p.fillRect(r.adjusted(2, 2, -2, -2), p.pen().color()); }},
        {QStringLiteral("icon_selchabo_stop.png"), [](QPainter &p, const QRectF &r) { cross(p, r.adjusted(2, 2, -2, -2)); }},
        {QStringLiteral("icon_clearchabo_stop.png"),
         [](QPainter &p, const QRectF &r) {
             p.drawEllipse(r);
             cross(p, r.adjusted(4, 4, -4, -4));
         }},
        {QStringLiteral("btn_downjiemu_dis_nor_hot_pre.png"), [](QPainter &p, const QRectF &r) { chevron(p, r, true); }},
        {QStringLiteral("btn_upjiemu_dis_nor_hot_pre.png"), [](QPainter &p, const QRectF &r) { chevron(p, r, false); }},
        {QStringLiteral("btn_tanchu_dis_nor_hot_pre.png"), [](QPainter &p, const QRectF &r) { window(p, r, true); }},
        {QStringLiteral("btn_tanhui_dis_nor_hot_pre.png"), [](QPainter &p, const QRectF &r) { window(p, r, false); }},
        {QStringLiteral("btn_tianjiatuceng_dis_nor_hot_pre.png"),
         [](QPainter &p, const QRectF &r) {
             p.drawRect(r.adjusted(0, r.height() * 0.55, 0, 0));
             plus(p, QRectF(r.left() + r.width() * 0.25, r.top(), r.width() * 0.5, r.height() * 0.45));
         }},
        {QStringLiteral("btn_charutuceng_dis_nor_hot_pre.png"),
         [](QPainter &p, const QRectF &r) {
             p.drawRect(r.adjusted(0, 0, 0, -r.height() * 0.6));
             p.drawRect(r.adjusted(0, r.height() * 0.6, 0, 0));
             minus(p, r);
         }},
        {QStringLiteral("btn_delete_dis_nor_hot_pre.png"),
         [](QPainter &p, const QRectF &r) {
             p.drawRect(r.adjusted(r.width() * 0.15, r.height() * 0.25, -r.width() * 0.15, 0));
             p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.12), QPointF(r.right(), r.top() + r.height() * 0.12));
         }},
        {QStringLiteral("btn_set_dis_nor_hot_pre.png"),
         [](QPainter &p, const QRectF &r) {
             p.drawEllipse(r.adjusted(r.width() * 0.3, r.height() * 0.3, -r.width() * 0.3, -r.height() * 0.3));
             for (int i = 0; i < 4; ++i) {
                 p.save();
                 p.translate(r.center());
                 p.rotate(45.0 * i);
                 p.drawLine(QPointF(0, -r.height() / 2), QPointF(0, r.height() / 2));
                 p.restore();
             }
         }},
        {QStringLiteral("btn_canshubtn_dis_nor_hot_pre.png"),
         [](QPainter &p, const QRectF &r) {
             for (int i = 0; i < 3; ++i) {
                 const double y = r.top() + r.height() * (0.2 + 0.3 * i);
                 const double knob = r.left() + r.width() * (i == 1 ? 0.7 : 0.3);
                 p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
                 p.drawEllipse(QPointF(knob, y), r.width() * 0.1, r.height() * 0.1);
             }
         }},
        {QStringLiteral("btn_kejian_dis_nor_hot_pre.png"), [](QPainter &p, const QRectF &r) { eye(p, r, false); }},
        {QStringLiteral("btn_nokejian_dis_nor_hot_pre.png"), [](QPainter &p, const QRectF &r) { eye(p, r, true); }},
        {QStringLiteral("btn_voice_dis_nor_hot_pre.png"), [](QPainter &p, const QRectF &r) { speaker(p, r, false); }},
        {QStringLiteral("btn_novoice_dis_nor_hot_pre.png"), [](QPainter &p, const QRectF &r) { speaker(p, r, true); }},
        {QStringLiteral("icon_tuceng.png"), [](QPainter &p, const QRectF &r) { layers(p, r, false); }},
        {QStringLiteral("icon_seltuceng.png"), [](QPainter &p, const QRectF &r) { layers(p, r, true); }},
        {QStringLiteral("btn_fangda_dis_nor_hot_pre.png"), [](QPainter &p, const QRectF &r) { plus(p, r); }},
        {QStringLiteral("btn_suoxiao_dis_nor_hot_pre.png"), [](QPainter &p, const QRectF &r) { minus(p, r); }},
        {QStringLiteral("btn_add_dis_nor_hot_pre.png"),
         [](QPainter &p, const QRectF &r) {
             p.drawEllipse(r);
             plus(p, r.adjusted(4, 4, -4, -4));
         }},
    };
    return table;
}

QColor shade(int state)
{
    if (state & OvUILIB::StateDisabled)
        return QColor(0x55, 0x55, 0x55);
    if (state & OvUILIB::StatePressed)
        return QColor(0x26, 0x87, 0xfe);
    if (state & (OvUILIB::StateHovered | OvUILIB::StateFocused))
        return QColor(0xff, 0xff, 0xff);
    return QColor(0xbb, 0xbb, 0xbb);
}

} // namespace

bool OvTimeLineGlyphs::knows(const QString &picture) { return glyphs().contains(picture); }

void OvTimeLineGlyphs::paint(QPainter &painter, const QString &picture, const QRectF &area, int state)
{
    const auto found = glyphs().constFind(picture);
    if (found == glyphs().constEnd())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(shade(state), 1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    (*found)(painter, area);
    painter.restore();
}

void OvTimeLineGlyphs::install(OvUILIB::OvToolButton *button, const QString &picture, const QString &checkedPicture)
{
    button->setPainterCallable([button, picture, checkedPicture](QPainter &painter, int state) {
        const bool checked = (state & OvUILIB::StateChecked) && !checkedPicture.isEmpty();
        const QRectF area = QRectF(button->rect()).adjusted(2, 2, -2, -2);
        paint(painter, checked ? checkedPicture : picture, area, state);
        if (state & OvUILIB::StateFocused) {
            painter.setPen(QPen(QColor(0x26, 0x87, 0xfe), 1, Qt::DotLine));
            painter.drawRect(QRectF(button->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        }
    });
}
