#include "datapack/OvVariantStreamWriter.h"

#include "datapack/OvStreamDateTime.h"
#include "datapack/OvStreamGuiForms.h"
#include "datapack/OvVariantStreamReader.h"

#include <QEasingCurve>
#include <QIODevice>

namespace {

void note(QString *problem, const QString &text)
{
    if (problem && problem->isEmpty())
        *problem = text;
}

QString typeNameOf(const QVariant &value)
{
    const char *name = value.typeName();
    return name ? QString::fromLatin1(name) : QString::number(value.userType());
}

// True when Qt has stream operators for a type from the user range.
bool hasStreamForm(const QVariant &value)
{
    QByteArray scratch;
    QDataStream out(&scratch, QIODevice::WriteOnly);
    return QMetaType::save(out, value.userType(), value.constData());
}

} // namespace

bool OvVariantStreamWriter::readsBack(const QVariant &value)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << value;
    }
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    OvVariantStreamReader reader(in);
    reader.setCheckOnly(true);
    QVariant unused;
    return reader.readVariant(unused) && in.atEnd();
}

template <typename Container>
QVariant OvVariantStreamWriter::writableItems(const QVariant &value, const Container &items, QString *problem)
{
    Container changed;
    bool anyChanged = false;
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        QString itemProblem;
        const QVariant item = writableForm(*it, &itemProblem);
        if (!itemProblem.isEmpty()) {
            note(problem, itemProblem);
            if (!anyChanged) {
                changed = items;
                anyChanged = true;
            }
        }
        if (anyChanged) {
            if constexpr (std::is_same_v<Container, QVariantList>)
                changed[int(it - items.cbegin())] = item;
            else
                changed[it.key()] = item;
        }
    }
    return anyChanged ? QVariant::fromValue(changed) : value;
}

QVariant OvVariantStreamWriter::writableForm(const QVariant &value, QString *problem)
{
    if (!value.isValid())
        return value;
    const int type = value.userType();
    switch (type) {
    case QMetaType::QVariant:
        return writableForm(value.value<QVariant>(), problem);
    case QMetaType::QVariantList:
        return writableItems(value, value.toList(), problem);
    case QMetaType::QVariantMap:
        return writableItems(value, value.toMap(), problem);
    case QMetaType::QVariantHash:
        return writableItems(value, value.toHash(), problem);
    case QMetaType::QDateTime: {
        bool changed = false;
        const QDateTime dateTime = OvStreamDateTime::writableForm(value.toDateTime(), &changed);
        if (!changed)
            return value;
        note(problem, dateTime.isValid() ? QStringLiteral("a date-time's time zone was written as its offset")
                                         : QStringLiteral("a date-time with an invalid time zone was left out"));
        return dateTime;
    }
    case QMetaType::QEasingCurve:
        if (value.value<QEasingCurve>().type() == QEasingCurve::Custom) {
            note(problem, QStringLiteral("an easing curve with a custom function was left out"));
            return QVariant();
        }
        return value;
    default:
        break;
    }
    const bool readable = OvVariantStreamReader::acceptsType(type)
        && (type < QMetaType::User || hasStreamForm(value))
        && (!OvStreamGuiForms::checks(type) || readsBack(value));
    if (readable)
        return value;
    note(problem, QStringLiteral("a value of type %1 that cannot be read back was left out").arg(typeNameOf(value)));
    return QVariant();
}

bool OvVariantStreamWriter::write(QDataStream &stream, const QVariant &value, QString *problem)
{
    QString found;
    stream << writableForm(value, &found);
    note(problem, found);
    return found.isEmpty();
}

bool OvVariantStreamWriter::writeMap(QDataStream &stream, const QVariantMap &map, QString *problem)
{
    bool whole = true;
    stream << quint32(map.size());
    // Qt writes a map from its last key to its first.
    for (auto it = map.cend(); it != map.cbegin();) {
        --it;
        stream << it.key();
        whole = write(stream, it.value(), problem) && whole;
    }
    return whole;
}
