#include "commands/OvContentArgWriter.h"

#include <type_traits>

OvContentArgWriter &OvContentArgWriter::put(const QVariant &value)
{
    m_pack.setValue(OvDataPack::positionalKey(m_index++), value);
    return *this;
}

int OvContentArgWriter::appendChild(const OvDataPack &child)
{
    const int index = m_pack.childCount();
    m_pack.appendChild(child);
    return index;
}

OvContentArgWriter &OvContentArgWriter::record(const OvDataPack &fields)
{
    return put(appendChild(fields));
}

OvContentArgWriter &OvContentArgWriter::list(const QVector<OvDataPack> &elements)
{
    OvDataPack holder;
    for (const OvDataPack &element : elements)
        holder.appendChild(element);
    return record(holder);
}

template <class Container>
OvContentArgWriter &OvContentArgWriter::scalars(const Container &elements)
{
    // A tuple list of width one, written without the tuples in between:
    // lists of a thousand elements are common.
    const QString key = OvDataPack::positionalKey(0);
    QVector<OvDataPack> singles = OvDataPack::newPacks(int(elements.size()));
    int i = 0;
    for (const auto &element : elements)
        singles[i++].setValue(key, QVariant(element));
    OvDataPack holder;
    holder.appendChildren(std::move(singles));
    return record(holder);
}

OvContentArgWriter &OvContentArgWriter::scalarList(const QVariantList &elements)
{
    return scalars(elements);
}

OvContentArgWriter &OvContentArgWriter::textScalarList(const QStringList &elements)
{
    return scalars(elements);
}

OvContentArgWriter &OvContentArgWriter::int64ScalarList(const QVector<qint64> &elements)
{
    static_assert(std::is_same_v<qint64, qlonglong>, "a 64-bit integer travels as a qlonglong");
    return scalars(elements);
}

OvContentArgWriter &OvContentArgWriter::tupleList(const QVector<QVariantList> &tuples)
{
    QVector<OvDataPack> elements;
    elements.reserve(tuples.size());
    for (const QVariantList &tuple : tuples) {
        OvDataPack element;
        for (int part = 0; part < tuple.size(); ++part)
            element.setValue(OvDataPack::positionalKey(part), tuple.at(part));
        elements.append(element);
    }
    return list(elements);
}

OvContentArgWriter &OvContentArgWriter::packList(const QVector<OvDataPack> &packs)
{
    QVector<OvDataPack> elements;
    elements.reserve(packs.size());
    for (const OvDataPack &pack : packs) {
        OvDataPack element;
        element.setValue(OvDataPack::positionalKey(0), 0);
        element.appendChild(pack.clone());
        elements.append(element);
    }
    return list(elements);
}

OvContentArgWriter &OvContentArgWriter::wrapped(const OvDataPack &pack)
{
    OvDataPack holder;
    holder.appendChild(pack.clone());
    return record(holder);
}
