#include "programs/OvEffectImage.h"

#include <QHash>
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

} // namespace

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
