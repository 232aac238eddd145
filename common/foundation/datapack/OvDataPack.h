#pragma once
// The record in which the program keeps, saves and sends everything: a named
// tree node with an ordered table of values, a second ordered table of
// run-time values (never written to XML), child packs and a weak link to the
// parent. OvDataPack is a handle: copies share one node, so several owners see
// and change one tree. A live object may attach an OvDataBinder so that bound
// keys are served by its getters and setters instead of the tables.
//
// Forms: the data-stream record (values, run-time values, children, name) with
// its byte-array and Base64 wrappers, and the XML element (name, values as
// attributes, children nested). The plain readers never report errors and give
// whatever part of a damaged record they could read; the try* readers check
// the whole input against fixed limits and say what was wrong.
#include "datapack/OvOrderedMap.h"
#include "datapack/OvPositionalTraits.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class QDataStream;
class QXmlStreamReader;
class QXmlStreamWriter;
struct OvDataPackNode;

class OvDataPack
{
public:
    // A valid handle to a new pack named "unkown" with empty tables.
    OvDataPack();
    // A handle that holds no pack (isValid is false).
    static OvDataPack nullHandle();

    bool isValid() const { return bool(d); }
    bool isSame(const OvDataPack &other) const { return d == other.d; }
    void swap(OvDataPack &other) noexcept { d.swap(other.d); }
    // True for a null handle or a pack without values and children.
    bool isEmpty() const;

    QString name() const;
    void setName(const QString &name);

    // Values table; a live binder that binds the key serves it instead.
    QVariant value(const QString &key, const QVariant &fallback = QVariant()) const;
    void setValue(const QString &key, const QVariant &value);
    void setValues(const OvOrderedMap &table);
    QString valueText(const QString &key, const QString &defaultText = QString()) const;
    bool contains(const QString &key) const;
    void removeValue(const QString &key);
    const OvOrderedMap &values() const;
    template <typename Visitor>
    void forEachValue(Visitor &&visitor) const
    {
        values().forEach(std::forward<Visitor>(visitor));
    }
    // The stored value of the positional key of the index, without the binder.
    QVariant valueAt(int index) const;
    // The stored value of the key without the binder, or null when absent:
    // one look-up where contains and value take two.
    const QVariant *findStored(const QString &key) const;

    // Run-time table: as the values table, never written to XML.
    QVariant runtimeValue(const QString &key, const QVariant &fallback = QVariant()) const;
    void setRuntimeValue(const QString &key, const QVariant &value);
    const OvOrderedMap &runtimeValues() const;

    // Children and parent.
    QVector<OvDataPack> children() const;
    int childCount() const;
    // Out of range (and firstChild of a pack without children) gives a new
    // pack that belongs nowhere, so a bad index from outside data cannot crash.
    OvDataPack childAt(int index) const;
    OvDataPack firstChild() const;
    // The first child of that name, else a new pack that belongs nowhere.
    OvDataPack child(const QString &name) const;
    void appendChild(const OvDataPack &child);
    // Appends packs made for this one: each is linked as appendChild links
    // it, with room made once. Where a pack may already belong somewhere or
    // hold this one, it takes appendChild's way and its checks.
    void appendChildren(QVector<OvDataPack> fresh);
    void appendTo(OvDataPack parent);
    void insertChild(const OvDataPack &child, int index);
    void removeFromParent();
    // Takes every child of that name out of this pack in one pass, in their
    // order: the others keep theirs, the ones taken belong nowhere.
    QVector<OvDataPack> takeChildren(const QString &name);
    int indexInParent() const;
    OvDataPack parent() const;
    void clearChildren();
    void sortChildren(const std::function<bool(const OvDataPack &, const OvDataPack &)> &lessThan);

    // Deep copy of name, values and children (no run-time values, no binder).
    OvDataPack clone() const;
    // `count` new packs, each as OvDataPack() makes it, made in one piece
    // for a list built and dropped together (their memory goes when the
    // last of them goes).
    static QVector<OvDataPack> newPacks(int count);
    // Deep equality of values (in order) and children; names do not count.
    bool compare(const OvDataPack &other) const;
    bool differs(const OvDataPack &other) const { return !compare(other); }

    bool isBound() const;
    void refreshBoundValues(bool recursive);

    // Data-stream record. Write with the stream's version set by the caller
    // (QDataStream::Qt_5_12 for stored and sent forms).
    static void writeStream(QDataStream &stream, const OvDataPack &pack);
    static void readStream(QDataStream &stream, OvDataPack &pack);
    static bool tryReadStream(QDataStream &stream, OvDataPack &pack, QString *errorText = nullptr);
    static QByteArray toByteArray(const OvDataPack &pack);
    static OvDataPack fromByteArray(const QByteArray &bytes);
    // Fills `pack` only when the bytes hold exactly one sound record.
    static bool tryFromByteArray(const QByteArray &bytes, OvDataPack &pack, QString *errorText = nullptr);
    static QString toBase64(const OvDataPack &pack);
    static OvDataPack fromBase64(const QString &text);
    static bool tryFromBase64(const QString &text, OvDataPack &pack, QString *errorText = nullptr);

    // XML element form. The writer returns false (with a reason) when the
    // device fails or a name or value cannot be carried by XML; what it skips
    // keeps the document well-formed. The reader returns false when the XML
    // reader reports an error.
    static bool writeXml(QXmlStreamWriter &writer, const OvDataPack &pack, QString *errorText = nullptr);
    static bool readXml(OvDataPack &pack, QXmlStreamReader &reader);

    // Positional arguments: "_key0", "_key1", ...
    static QString positionalKey(int index);
    template <typename... Args>
    static void pack(OvDataPack &target, const Args &...args);
    template <typename... Args>
    static void unpack(const OvDataPack &source, Args &...variables);
    // Stores a map as the first positional argument.
    static void setArguments(OvDataPack &target, const QVariantMap &arguments);

private:
    explicit OvDataPack(std::shared_ptr<OvDataPackNode> node);
    // Fills `copy`, a new pack, as clone fills its copy.
    void copyInto(OvDataPack &copy) const;
    // The stream's way of writing a record, a node at a time.
    static void writeStreamNode(QDataStream &stream, const OvDataPack &pack);
    bool adoptChild(const OvDataPack &child);

    template <typename T>
    static void packArgument(OvDataPack &target, int index, const T &argument);
    template <typename T>
    static void unpackArgument(const OvDataPack &source, int index, T &variable);
    template <typename T>
    static QVariant toVariant(const T &argument);

    std::shared_ptr<OvDataPackNode> d;

    friend class OvDataBinder;
    friend class OvDataPackMemoryReader;
    friend class OvDataPackMemoryWriter;
    friend class OvDataPackStreamReader;
    friend class OvDataPackXml;
};

Q_DECLARE_TYPEINFO(OvDataPack, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(OvDataPack)

// The record form, so that a vector of packs streams as its children do.
QDataStream &operator<<(QDataStream &stream, const OvDataPack &pack);
QDataStream &operator>>(QDataStream &stream, OvDataPack &pack);

// ---- positional pack and unpack --------------------------------------------

template <typename... Args>
void OvDataPack::pack(OvDataPack &target, const Args &...args)
{
    int index = 0;
    (packArgument(target, index++, args), ...);
}

template <typename... Args>
void OvDataPack::unpack(const OvDataPack &source, Args &...variables)
{
    int index = 0;
    (unpackArgument(source, index++, variables), ...);
}

template <typename T>
QVariant OvDataPack::toVariant(const T &argument)
{
    if constexpr (std::is_same_v<T, QVariant>)
        return argument;
    else if constexpr (OvPositional::isCharText<T> || std::is_array_v<T>)
        return QVariant(QString::fromUtf8(argument));
    else if constexpr (OvPositional::isPlainEnum<T>)
        return QVariant(int(argument));
    else
        return QVariant::fromValue(argument);
}

template <typename T>
void OvDataPack::packArgument(OvDataPack &target, int index, const T &argument)
{
    const QString key = positionalKey(index);
    if constexpr (OvPositional::IsRecord<T>::value) {
        // The key records the child's actual index, so packing into a pack
        // that already has children still finds the right child.
        target.setValue(key, target.childCount());
        OvDataPack fields;
        argument.packFields(fields);
        target.appendChild(fields);
    } else if constexpr (OvPositional::RecordContainer<T>::value) {
        target.setValue(key, target.childCount());
        OvDataPack container;
        for (const auto &element : argument) {
            OvDataPack holder;
            pack(holder, element);
            container.appendChild(holder);
        }
        target.appendChild(container);
    } else {
        target.setValue(key, toVariant(argument));
    }
}

template <typename T>
void OvDataPack::unpackArgument(const OvDataPack &source, int index, T &variable)
{
    const QString key = positionalKey(index);
    if (!source.contains(key))
        return;
    const QVariant stored = source.value(key);
    if constexpr (OvPositional::IsRecord<T>::value) {
        variable.unpackFields(source.childAt(stored.toInt()));
    } else if constexpr (OvPositional::RecordContainer<T>::value) {
        const OvDataPack container = source.childAt(stored.toInt());
        for (const OvDataPack &holder : container.children()) {
            typename T::value_type element{};
            unpack(holder, element);
            variable.push_back(std::move(element));
        }
    } else if constexpr (OvPositional::isPlainEnum<T>) {
        variable = T(stored.toInt());
    } else if constexpr (std::is_same_v<T, QVariant>) {
        variable = stored;
    } else {
        // Exact type, else the variant's conversion, else T's default.
        variable = stored.value<T>();
    }
}
