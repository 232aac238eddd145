#include "programs/OvEffectImage.h"

#include "media/OvEffectTypes.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct Table
{
    QMutex lock;
    QHash<quint64, std::weak_ptr<OvEffectImage>> images;
    quint64 next = 1;
};

Table &table()
{
    static Table shared;
    return shared;
}

const QSet<QString> &effectKeysNotParameters()
{
    static const QSet<QString> keys{QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("enable"),
                                    QStringLiteral("lineEdit")};
    return keys;
}

// The parameter keys of an effect pack, in order.
QStringList parameterKeys(const OvDataPack &effect)
{
    QStringList keys;
    effect.forEachValue([&keys](const QString &key, const QVariant &) {
        if (!effectKeysNotParameters().contains(key))
            keys.append(key);
    });
    return keys;
}

int stripEffect(OvDataPack effect)
{
    const int index = OvEffectImage::imageParameterIndex(effect.value(QStringLiteral("type")).toInt());
    if (index < 0)
        return 0;
    // The table names the parameter; without an entry, its place among
    // the pack's parameters does.
    QString key;
    const int type = effect.value(QStringLiteral("type")).toInt();
    for (const OvEffectTypeEntry &entry : g_EffectStringList()) {
        if (entry.type == type && index < entry.params.size())
            key = entry.params.at(index).name;
    }
    if (key.isEmpty()) {
        const QStringList keys = parameterKeys(effect);
        if (index >= keys.size())
            return 0;
        key = keys.at(index);
    }
    if (!effect.contains(key))
        return 0;
    const QString text = effect.valueText(key);
    bool number = false;
    text.toULongLong(&number);
    if (!number && !OvEffectImage::isHandleText(text))
        return 0;
    // The cover keeps its shape's text there, and a shape of no picture is
    // the bare kind "12": a kind is a shape, only a larger number is an
    // address of another run.
    if (number && type == 2 && text.toULongLong() <= 13)
        return 0;
    effect.removeValue(key);
    return 1;
}

} // namespace

int OvEffectImage::imageParameterIndex(int type)
{
    if (type == 2)
        return 1;    // the cover's mask
    if (type == 28)
        return 3;    // the marquee's colour strip
    return -1;
}

int OvEffectImage::stripReferences(OvDataPack effects)
{
    if (!effects.isValid())
        return 0;
    if (effects.name() == QLatin1String("effect"))
        return stripEffect(effects);
    int stripped = 0;
    for (const OvDataPack &effect : effects.children())
        stripped += stripEffect(effect);
    return stripped;
}

std::shared_ptr<OvEffectImage> OvEffectImage::make(const QImage &image)
{
    Table &t = table();
    QMutexLocker locker(&t.lock);
    const quint64 id = t.next++;
    std::shared_ptr<OvEffectImage> made(new OvEffectImage(image, id));
    t.images.insert(id, made);
    return made;
}

OvEffectImage::~OvEffectImage()
{
    Table &t = table();
    QMutexLocker locker(&t.lock);
    t.images.remove(m_id);
}

bool OvEffectImage::isHandleText(const QString &text)
{
    return text.startsWith(QLatin1String(handlePrefix));
}

std::shared_ptr<OvEffectImage> OvEffectImage::find(const QString &text)
{
    if (!isHandleText(text))
        return nullptr;
    bool ok = false;
    const quint64 id = text.mid(int(qstrlen(handlePrefix))).toULongLong(&ok);
    if (!ok)
        return nullptr;
    Table &t = table();
    QMutexLocker locker(&t.lock);
    return t.images.value(id).lock();
}

QString OvEffectImage::handleText() const
{
    return QLatin1String(handlePrefix) + QString::number(m_id);
}
