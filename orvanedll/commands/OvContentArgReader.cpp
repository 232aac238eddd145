#include "commands/OvContentArgReader.h"

bool OvContentArgReader::hasNext() const
{
    return m_pack.isValid() && m_pack.contains(OvDataPack::positionalKey(m_index));
}

QVariant OvContentArgReader::next()
{
    const QVariant stored = m_pack.isValid() ? m_pack.value(OvDataPack::positionalKey(m_index)) : QVariant();
    ++m_index;
    return stored;
}

bool OvContentArgReader::takeNext(QVariant *stored)
{
    const QString key = OvDataPack::positionalKey(m_index++);
    // One look-up for the common unbound pack; a bound one asks its binder.
    if (m_pack.isValid() && !m_pack.isBound()) {
        const QVariant *found = m_pack.findStored(key);
        if (found)
            *stored = *found;
        return found != nullptr;
    }
    if (!m_pack.contains(key))
        return false;
    *stored = m_pack.value(key);
    return true;
}

bool OvContentArgReader::fail(const QString &what)
{
    if (m_fault.isEmpty())
        m_fault = QStringLiteral("%1 holds %2").arg(OvDataPack::positionalKey(m_index - 1), what);
    return false;
}

QString OvContentArgReader::text(const QString &fallback)
{
    QVariant stored;
    return takeNext(&stored) ? stored.toString() : fallback;
}

int OvContentArgReader::integer(int fallback)
{
    QVariant stored;
    return takeNext(&stored) ? stored.toInt() : fallback;
}

bool OvContentArgReader::boolean(bool fallback)
{
    QVariant stored;
    return takeNext(&stored) ? stored.toBool() : fallback;
}

QStringList OvContentArgReader::textList()
{
    QVariant stored;
    return takeNext(&stored) ? stored.toStringList() : QStringList();
}

qint64 OvContentArgReader::int64(qint64 fallback)
{
    QVariant stored;
    return takeNext(&stored) ? stored.toLongLong() : fallback;
}

QVariant OvContentArgReader::value(const QVariant &fallback)
{
    QVariant stored;
    return takeNext(&stored) ? stored : fallback;
}

QString OvContentArgReader::guid()
{
    return text();
}

bool OvContentArgReader::childOfNext(OvDataPack *child)
{
    const QVariant stored = next();
    bool isIndex = false;
    const int index = stored.toInt(&isIndex);
    if (!isIndex || index < 0 || index >= m_pack.childCount())
        return fail(QStringLiteral("no child index of the pack (%1 children)").arg(m_pack.childCount()));
    *child = m_pack.childAt(index);
    return true;
}

OvDataPack OvContentArgReader::record()
{
    OvDataPack child;
    if (!hasNext()) {
        skip();
        return child;
    }
    return childOfNext(&child) ? child : OvDataPack();
}

QVector<OvDataPack> OvContentArgReader::list(int most)
{
    if (!hasNext()) {
        skip();
        return {};
    }
    OvDataPack holder;
    if (!childOfNext(&holder))
        return {};
    if (holder.childCount() > most) {
        fail(QStringLiteral("%1 elements (at most %2)").arg(holder.childCount()).arg(most));
        return {};
    }
    return holder.children();
}

QVector<QVariantList> OvContentArgReader::tupleList(int width, int most)
{
    QVector<QVariantList> tuples;
    const QVector<OvDataPack> elements = list(most);
    tuples.reserve(elements.size());
    for (const OvDataPack &element : elements) {
        QVariantList tuple;
        for (int part = 0; part < width; ++part) {
            const QString key = OvDataPack::positionalKey(part);
            if (!element.contains(key)) {
                fail(QStringLiteral("an element without %1").arg(key));
                return {};
            }
            tuple.append(element.value(key));
        }
        tuples.append(tuple);
    }
    return tuples;
}

template <class Container, class Take>
bool OvContentArgReader::forEachScalar(int most, Container &into, Take take)
{
    // A tuple list of width one, read without the tuples in between.
    const QVector<OvDataPack> elements = list(most);
    into.reserve(elements.size());
    const QString key = OvDataPack::positionalKey(0);
    for (const OvDataPack &element : elements) {
        // One look-up for the common unbound element; a bound one asks its binder.
        const QVariant *stored = element.isBound() ? nullptr : element.findStored(key);
        if (!stored && !element.contains(key))
            return fail(QStringLiteral("an element without %1").arg(key));
        if (!take(stored ? *stored : element.value(key)))
            return false;
    }
    return true;
}

QVariantList OvContentArgReader::scalarList(int most)
{
    QVariantList scalars;
    const bool whole = forEachScalar(most, scalars, [&scalars](const QVariant &scalar) {
        scalars.append(scalar);
        return true;
    });
    return whole ? scalars : QVariantList();
}

QStringList OvContentArgReader::textScalarList(int most)
{
    QStringList texts;
    const bool whole = forEachScalar(most, texts, [this, &texts](const QVariant &scalar) {
        if (scalar.userType() != QMetaType::QString)
            return fail(QStringLiteral("an element that is not text"));
        texts.append(scalar.toString());
        return true;
    });
    return whole ? texts : QStringList();
}

QVector<qint64> OvContentArgReader::int64ScalarList(int most)
{
    QVector<qint64> numbers;
    const bool whole = forEachScalar(most, numbers, [&numbers](const QVariant &scalar) {
        numbers.append(scalar.toLongLong());
        return true;
    });
    return whole ? numbers : QVector<qint64>();
}

QVector<OvDataPack> OvContentArgReader::packList(int most)
{
    QVector<OvDataPack> packs;
    const QVector<OvDataPack> elements = list(most);
    packs.reserve(elements.size());
    for (const OvDataPack &element : elements) {
        if (element.childCount() < 1) {
            fail(QStringLiteral("an element without its pack"));
            return {};
        }
        packs.append(element.firstChild());
    }
    return packs;
}

QMap<QString, QString> OvContentArgReader::textMap(int most)
{
    QMap<QString, QString> entries;
    for (const QVariantList &pair : tupleList(2, most)) {
        if (pair.at(0).userType() != QMetaType::QString || pair.at(1).userType() != QMetaType::QString) {
            fail(QStringLiteral("an entry that is not a pair of texts"));
            return {};
        }
        entries.insert(pair.at(0).toString(), pair.at(1).toString());
    }
    return entries;
}

OvDataPack OvContentArgReader::wrapped()
{
    const OvDataPack holder = record();
    return holder.isValid() && holder.childCount() > 0 ? holder.firstChild() : OvDataPack();
}
