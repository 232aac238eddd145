// The kinds' names, parameter tables and registrations. The registry is
// defined here too, so a program that makes items through it always links
// the registrations with it.
#include "timeline/OvEffectItemDefine.h"

#include "timeline/OvEffectKindRegistry.h"
#include "timeline/OvEffectKindValues.h"

namespace __EFfectItemDefine {

namespace {

constexpr int minOnly = _Attribute::MinBinds;
constexpr int unbounded = 0;

_Attribute param(const char *name, const char *format, double min, double max, int flags = _Attribute::BothBind)
{
    return {QString::fromUtf8(name), QString::fromUtf8(format), flags, min, max, true};
}

_Attribute decimal(const char *name, const char *format, double min, double max)
{
    _Attribute attribute = param(name, format, min, max);
    attribute.integer = false;
    return attribute;
}

QVector<_Attribute> seniorRgbTable()
{
    QVector<_Attribute> table;
    for (const char *point : {"中心点", "左上角", "右上角", "左下角", "右下点"}) {
        for (const char *channel : {"%1-红", "%1-绿", "%1-蓝"}) {
            const QString label = QString::fromUtf8(channel).arg(QString::fromUtf8(point));
            table.append({label, QStringLiteral("%1"), _Attribute::BothBind, 0, 100, true});
        }
    }
    return table;
}

struct KindDef
{
    const char *name;
    QVector<_Attribute> table;
};

const QVector<KindDef> &kindDefs()
{
    static const QVector<KindDef> defs{
        {"位置", {param("X", "%1", 0, 1000, unbounded), param("Y", "%1", 0, 1000, unbounded)}},
        {"大小", {param("W", "%1px", 1, 1000, minOnly), param("H", "%1px", 1, 1000, minOnly)}},
        {"旋转", {param("旋转", "%1°", 0, 360, minOnly)}},
        {"音量", {param("音量", "%1%", 0, 100)}},
        {"裁剪", {param("上", "%1%", 0, 100), param("下", "%1%", 0, 100), param("左", "%1%", 0, 100),
                  param("右", "%1%", 0, 100)}},
        {"色度调整", {param("亮度", "%1", -100, 100), param("饱和度", "%1", -100, 100), param("对比度", "%1", -100, 100)}},
        {"透明度", {param("透明度", "%1%", 0, 100)}},
        {"羽化", {param("羽化", "%1", 0, 100)}},
        {"边框", {decimal("宽度", "%1", 0, 40), param("红", "%1", 0, 255), param("绿", "%1", 0, 255),
                  param("蓝", "%1", 0, 255), param("透明度", "%1", 0, 100)}},
        {"闪屏", {param("红", "%1", 0, 255), param("绿", "%1", 0, 255), param("蓝", "%1", 0, 255),
                  param("频率", "%1", 0, 100), param("持续", "%1", 0, 100), param("渐变", "%2", 0, 50)}},
        {"抖动", {param("频率", "%1", 0, 50), param("X偏移", "%2", 0, 100), param("Y偏移", "%2", 0, 100)}},
        {"自动缩放", {param("频率", "%1", 0, 50), decimal("倍数", "%1", 0, 1)}},
        {"抠像", {param("红", "%1", 0, 255), param("绿", "%1", 0, 255), param("蓝", "%1", 0, 255),
                  decimal("容差", "%1", 0, 1)}},
        {"RGB校色", {param("红", "%1", -100, 100), param("绿", "%1", -100, 100), param("蓝", "%1", -100, 100)}},
        {"万花筒", {param("中心点X", "%2", 0, 100), param("中心点Y", "%2", 0, 100), param("段角度", "%1°", 0, 360),
                    param("偏移角度", "%1°", 0, 360)}},
        {"鱼眼", {param("中心点X", "%2", 0, 100), param("中心点Y", "%2", 0, 100), param("半径", "%1", 0, 50),
                  decimal("数量", "%1", 0, 5)}},
        {"旋涡", {param("中心点X", "%2", 0, 100), param("中心点Y", "%2", 0, 100), param("半径", "%1", 0, 50),
                  param("角度", "%1°", 0, 360, unbounded)}},
        {"马赛克", {param("X", "%1", 0, 100), param("Y", "%1", 0, 100), param("宽", "%1", 0, 100),
                    param("高", "%1", 0, 100), param("水平块数", "%1", 0, 200), param("垂直块数", "%1", 0, 200)}},
        {"放大", {param("中心点X", "%2", 0, 100), param("中心点Y", "%2", 0, 100), param("半径", "%1", 0, 50),
                  decimal("倍数", "%1", 0, 6), param("羽化", "%1", 0, 100)}},
        {"偏移", {param("X偏移", "%2", 0, 100), param("Y偏移", "%2", 0, 100), param("融合", "%1", 0, 100)}},
        {"模糊", {param("程度", "%1", 0, 100)}},
        {"缩放模糊", {param("中心点X", "%2", 0, 100), param("中心点Y", "%2", 0, 100), param("程度", "%1", 0, 100)}},
        {"旋转模糊", {param("中心点X", "%2", 0, 100), param("中心点Y", "%2", 0, 100), param("程度", "%1", 0, 100)}},
        {"阴影", {param("红", "%1", 0, 255), param("绿", "%1", 0, 255), param("蓝", "%1", 0, 255),
                  param("透明度", "%1", 0, 100), decimal("大小", "%1", 0, 2), param("虚化值", "%1", 0, 100),
                  param("旋转角度", "%1", 0, 359), param("距离", "%1", 0, 200)}},
        {"高级RGB校色", seniorRgbTable()},
        {"跑马灯", {param("灯带长度", "%1", 0, 1000), param("灯带宽度", "%1", 0, 500), param("速度", "%1", 0, 100)}},
    };
    return defs;
}

bool isPropertyKind(int kind)
{
    return kind == PositionKind || kind == ZoomKind || kind == RotateKind || kind == VolumnKind
           || kind == TransKind;
}

template <class Item>
EffectKindEntry entryOf()
{
    constexpr int kind = Item::key;
    EffectKindEntry entry;
    entry.creator = [](OvProgramFileItem *file) -> OvEffectItem * { return new Item(file); };
    entry.attributes = [kind]() -> const QVector<_Attribute> & { return kindDefs().at(kind).table; };
    entry.currentValues = [kind](OvProgramFileItem *file) {
        if (isPropertyKind(kind))
            return OvEffectKindValues::propertyValues(kind, file);
        return OvEffectKindValues::renderEffectValues(kind, file, kindDefs().at(kind).table.size());
    };
    return entry;
}

template <class Item>
struct Registration
{
    Registration()
    {
        effectKindRegistry().insert(Item::key, entryOf<Item>());
    }
};

const Registration<Position> positionRegistration;
const Registration<Zoom> zoomRegistration;
const Registration<Rotate> rotateRegistration;
const Registration<Volumn> volumnRegistration;
const Registration<Cut> cutRegistration;
const Registration<Chroma> chromaRegistration;
const Registration<Trans> transRegistration;
const Registration<Feather> featherRegistration;
const Registration<Border> borderRegistration;
const Registration<Splash> splashRegistration;
const Registration<Shake> shakeRegistration;
const Registration<AutoCut> autoCutRegistration;
const Registration<Keyer> keyerRegistration;
const Registration<RGBGlue> rgbGlueRegistration;
const Registration<Kaleido> kaleidoRegistration;
const Registration<FishEye> fishEyeRegistration;
const Registration<Vortex> vortexRegistration;
const Registration<Mosaic> mosaicRegistration;
const Registration<Amplification> amplificationRegistration;
const Registration<Offset> offsetRegistration;
const Registration<Blurry> blurryRegistration;
const Registration<ZoomBlur> zoomBlurRegistration;
const Registration<RotateBlur> rotateBlurRegistration;
const Registration<OvShaow> shadowRegistration;
const Registration<OvSeniorRGB> seniorRgbRegistration;
const Registration<OvMarquee> marqueeRegistration;

} // namespace

QString kindName(int kind)
{
    return kind >= 0 && kind < KindCount ? QString::fromUtf8(kindDefs().at(kind).name) : QString();
}

} // namespace __EFfectItemDefine

QMap<int, EffectKindEntry> &effectKindRegistry()
{
    static QMap<int, EffectKindEntry> registry;
    return registry;
}
