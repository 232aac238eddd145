#include "OvHostEffectTable.h"

#include <QCoreApplication>
#include <QStringList>

namespace OvHostEffectTable {

namespace {

using P = RenderEffectParam;

// A parameter the player core reads as a float, bool, int or picture.
P f(const char *key, double value) { return P(QLatin1String(key), P::Float, QVariant(value)); }
P b(const char *key, bool value) { return P(QLatin1String(key), P::Bool, QVariant(value)); }
P i(const char *key, int value) { return P(QLatin1String(key), P::Int, QVariant(value)); }
// A float the panel stores as a whole number (degrees).
P whole(const char *key, int value) { return P(QLatin1String(key), P::Float, QVariant(value)); }
// A picture the file makes at run time; the pack never holds one.
P picture(const char *key) { return P(QLatin1String(key), P::Texture, QVariant(QString())); }

OvEffectTypeEntry row(int type, const char *name, const char *coreName, QList<P> params)
{
    return OvEffectTypeEntry{type, QString::fromUtf8(name), QLatin1String(coreName),
                             QStringLiteral(":/effectitem/Resources/effectItem/%1.png").arg(QLatin1String(coreName)),
                             std::move(params)};
}

QList<P> seniorRgb()
{
    QList<P> params;
    for (const char *point : {"p0", "p1", "p2", "p3", "p4"})
        for (const char *channel : {"r", "g", "b"})
            params.append(P(QStringLiteral("%1_%2").arg(QLatin1String(point), QLatin1String(channel)), P::Float,
                            QVariant(0.0)));
    return params;
}

} // namespace

// The display names are marked for the host's catalogue in the context the
// interface translates them in (effectDisplayName); the rows keep them as
// they are stored. The order is fixed: central control addresses an effect
// by its 1-based position in this table, and the media library lists the
// effects in it.
// A new row goes at the end. Each list is in the order of the player core's
// own parameters, which the time line's write-back counts positions in.
QList<OvEffectTypeEntry> rows()
{
    return {
        row(1, QT_TRANSLATE_NOOP("OvEffectTypes", "抠像"), "Matte", {f("r", 0), f("g", 1), f("b", 0), f("range", 0.3)}),
        row(2, QT_TRANSLATE_NOOP("OvEffectTypes", "遮罩"), "Cover", {b("reverse", false), picture("coverImage")}),
        row(3, QT_TRANSLATE_NOOP("OvEffectTypes", "镜像"), "Mirror", {b("bx", false), b("by", false)}),
        row(9, QT_TRANSLATE_NOOP("OvEffectTypes", "马赛克"), "Mosaic",
            {f("bottom", 0), f("left", 0), f("width", 1), f("height", 1), f("ph", 0.05), f("pv", 0.05)}),
        row(10, QT_TRANSLATE_NOOP("OvEffectTypes", "边框"), "Border",
            {f("border", 0.05), f("color_r", 1), f("color_g", 1), f("color_b", 1), f("color_a", 1)}),
        row(11, QT_TRANSLATE_NOOP("OvEffectTypes", "鱼眼"), "Fisheye", {f("centerx", 0.5), f("centery", 0.5), f("amount", 2), f("radius", 0.25)}),
        row(12, QT_TRANSLATE_NOOP("OvEffectTypes", "旋涡"), "Swirl", {f("cx", 0.5), f("cy", 0.5), f("r", 0.25), whole("angle", 90)}),
        row(13, QT_TRANSLATE_NOOP("OvEffectTypes", "万花筒"), "Kaleidoscope",
            {f("centerx", 0.5), f("centery", 0.5), whole("angleIn", 60), whole("offsetAngle", 0)}),
        row(14, QT_TRANSLATE_NOOP("OvEffectTypes", "RGB校色"), "Adjust_rgb", {f("r", 0), f("g", 0), f("b", 0)}),
        row(15, QT_TRANSLATE_NOOP("OvEffectTypes", "放大"), "Magnify",
            {f("size", 0.25), f("mag", 2), f("centerx", 0.5), f("centery", 0.5), f("featheramount", 0.0125)}),
        row(16, QT_TRANSLATE_NOOP("OvEffectTypes", "缩放模糊"), "Blur_zoom", {f("centerx", 0.5), f("centery", 0.5), f("sampleSpeed", 0.1)}),
        row(17, QT_TRANSLATE_NOOP("OvEffectTypes", "旋转模糊"), "Blur_radial", {f("centerx", 0.5), f("centery", 0.5), f("sampleSpeed", 0.1)}),
        row(18, QT_TRANSLATE_NOOP("OvEffectTypes", "模糊"), "Blur", {f("sampleSpeed", 0.5)}),
        row(19, QT_TRANSLATE_NOOP("OvEffectTypes", "闪屏"), "Screen_blink",
            {f("r", 1), f("g", 1), f("b", 1), i("period", 50), i("duration", 20), i("gradual", 10)}),
        row(20, QT_TRANSLATE_NOOP("OvEffectTypes", "波浪"), "Wave", {i("period", 3000), f("x", 0.02), f("y", 0.02)}),
        row(21, QT_TRANSLATE_NOOP("OvEffectTypes", "自动缩放"), "Scale_shake", {i("period", 3000), f("intensity", 0.1)}),
        row(23, QT_TRANSLATE_NOOP("OvEffectTypes", "偏移"), "Offset", {f("offx", 0), f("offy", 0), f("blend", 0)}),
        row(24, QT_TRANSLATE_NOOP("OvEffectTypes", "羽化"), "Feather", {f("feather", 0.1)}),
        row(25, QT_TRANSLATE_NOOP("OvEffectTypes", "色度调整"), "Hsla", {f("alpha", 1), f("bright", 0.5), f("saturation", 0.5), f("contrast", 0.5)}),
        // Margins by pixels, as a list without "mode" reads.
        row(26, QT_TRANSLATE_NOOP("OvEffectTypes", "裁剪"), "Clip",
            {b("stretch", false), f("up", 0), f("down", 0), f("left", 0), f("right", 0), i("mode", 2)}),
        row(27, QT_TRANSLATE_NOOP("OvEffectTypes", "阴影"), "Shadow",
            {f("r", 0), f("g", 0), f("b", 0), f("a", 0.5), f("size", 1), i("gram", 10), i("angle", 45),
             i("distance", 10)}),
        // The colour strip the file draws from "singleLength" and
        // "colorList" is the fourth parameter.
        row(28, QT_TRANSLATE_NOOP("OvEffectTypes", "跑马灯"), "Horse_race_lamp",
            {i("period", 50), i("borderwidth", 10), b("clockwise", false), picture("coverImage"),
             i("singleLength", 600), P(QStringLiteral("colorList"), P::Float, QStringLiteral(",#ff0000,#00ff00,#0000ff"))}),
        row(29, QT_TRANSLATE_NOOP("OvEffectTypes", "高级RGB校色"), "Adjust_rgb2", seniorRgb()),
        row(30, QT_TRANSLATE_NOOP("OvEffectTypes", "颜色滤镜"), "Adjust_rgb3", {f("r", 0), f("g", 0), f("b", 0)}),
        row(31, QT_TRANSLATE_NOOP("OvEffectTypes", "循环滚动"), "Roll", {i("rollWay", 1), b("clockwise", true), i("period", 50)}),
    };
}

// The pairs the time line's key-frame kinds are written for.
QMap<E_RenderEffectType, int> timeLineKinds()
{
    return {{26, 4},  {25, 5},  {24, 7},  {10, 8},  {19, 9},  {20, 10}, {21, 11}, {1, 12},  {14, 13}, {13, 14}, {11, 15},
            {12, 16}, {9, 17},  {15, 18}, {23, 19}, {18, 20}, {16, 21}, {17, 22}, {27, 23}, {29, 24}, {28, 25}};
}

void fill(QList<OvEffectTypeEntry> &table, QMap<E_RenderEffectType, int> &timeLineMap)
{
    table = rows();
    timeLineMap = timeLineKinds();
}

} // namespace OvHostEffectTable
