#include "datapack/OvDataPack.h"

#include "datapack/OvDataPackMemoryWriter.h"
#include "datapack/OvDataPackNode.h"
#include "datapack/OvDataPackNodeArena.h"
#include "datapack/OvDataPackStreamReader.h"
#include "datapack/OvDataPackXml.h"
#include "datapack/OvVariantStreamWriter.h"
#include "logging/OvLogging.h"

#include <QDataStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

const OvOrderedMap &emptyDataPackTable()
{
    static const OvOrderedMap table;
    return table;
}

bool isRuntimeKey(const QString &key)
{
    return key.startsWith(QLatin1String("runtime_"));
}

// The binding of a key when a live binder binds it. The table is held for
// the duration of the call, so a binder destroyed meanwhile stays valid.
struct BoundKey
{
    std::shared_ptr<OvBindingTable> table;
    int position = -1;
    explicit operator bool() const { return position >= 0; }
};

BoundKey boundKey(const OvDataPackNode *node, const QString &key)
{
    BoundKey bound;
    if (!node)
        return bound;
    bound.table = node->binder.lock();
    if (bound.table)
        bound.position = bound.table->position(key);
    return bound;
}

QVariant readThroughBinder(const OvDataPackNode *node, const OvOrderedMap &table, const QString &key,
                           const QVariant &fallback)
{
    if (const BoundKey bound = boundKey(node, key))
        return bound.table->get(bound.position);
    return table.value(key, fallback);
}

// True when the binder took the value.
bool writeThroughBinder(const OvDataPackNode *node, const QString &key, const QVariant &value)
{
    if (const BoundKey bound = boundKey(node, key)) {
        bound.table->set(bound.position, value);
        return true;
    }
    return false;
}

void writeDataPackTable(QDataStream &stream, const OvOrderedMap &table)
{
    stream << quint64(table.size());
    for (const auto &entry : table) {
        stream << entry.key;
        QString problem;
        if (!OvVariantStreamWriter::write(stream, entry.value, &problem))
            qCWarning(lcOrvane).noquote() << "data pack: value" << entry.key << ":" << problem;
    }
}

bool dataPackFormatError(QString *errorText, const QString &problem)
{
    if (errorText)
        *errorText = problem;
    return false;
}

} // namespace

OvDataPack::OvDataPack() : d(std::make_shared<OvDataPackNode>()) {}

OvDataPack::OvDataPack(std::shared_ptr<OvDataPackNode> node) : d(std::move(node)) {}

OvDataPack OvDataPack::nullHandle()
{
    return OvDataPack(std::shared_ptr<OvDataPackNode>());
}

bool OvDataPack::isEmpty() const
{
    return !d || (d->values.isEmpty() && d->children.isEmpty());
}

QString OvDataPack::name() const
{
    return d ? d->name : QString();
}

void OvDataPack::setName(const QString &name)
{
    if (d)
        d->name = name;
}

QVariant OvDataPack::value(const QString &key, const QVariant &fallback) const
{
    if (!d)
        return fallback;
    return readThroughBinder(d.get(), d->values, key, fallback);
}

void OvDataPack::setValue(const QString &key, const QVariant &value)
{
    if (d && !writeThroughBinder(d.get(), key, value))
        d->values.insert(key, value);
}

void OvDataPack::setValues(const OvOrderedMap &table)
{
    for (const auto &entry : table)
        setValue(entry.key, entry.value);
}

QString OvDataPack::valueText(const QString &key, const QString &defaultText) const
{
    return value(key, defaultText).toString();
}

bool OvDataPack::contains(const QString &key) const
{
    return d && d->values.contains(key);
}

void OvDataPack::removeValue(const QString &key)
{
    if (d)
        d->values.remove(key);
}

const OvOrderedMap &OvDataPack::values() const
{
    return d ? d->values : emptyDataPackTable();
}

QVariant OvDataPack::valueAt(int index) const
{
    return d ? d->values.value(positionalKey(index)) : QVariant();
}

const QVariant *OvDataPack::findStored(const QString &key) const
{
    return d ? d->values.find(key) : nullptr;
}

QVariant OvDataPack::runtimeValue(const QString &key, const QVariant &fallback) const
{
    if (!d)
        return fallback;
    return readThroughBinder(d.get(), d->runtimeValues, key, fallback);
}

void OvDataPack::setRuntimeValue(const QString &key, const QVariant &value)
{
    if (d && !writeThroughBinder(d.get(), key, value))
        d->runtimeValues.insert(key, value);
}

const OvOrderedMap &OvDataPack::runtimeValues() const
{
    return d ? d->runtimeValues : emptyDataPackTable();
}

QVector<OvDataPack> OvDataPack::children() const
{
    return d ? d->children : QVector<OvDataPack>();
}

int OvDataPack::childCount() const
{
    return d ? d->children.size() : 0;
}

OvDataPack OvDataPack::childAt(int index) const
{
    if (d && index >= 0 && index < d->children.size())
        return d->children.at(index);
    qCDebug(lcOrvane) << "data pack: no child at" << index << "of" << childCount();
    return OvDataPack();
}

OvDataPack OvDataPack::firstChild() const
{
    return childAt(0);
}

OvDataPack OvDataPack::child(const QString &name) const
{
    if (d) {
        for (const OvDataPack &candidate : d->children) {
            if (candidate.d->name == name)
                return candidate;
        }
    }
    return OvDataPack();
}

// Detaches the child from its old parent and links it here, unless that would
// put a pack inside itself (the tree would own itself and never be freed, and
// every walk over it would recurse without end).
bool OvDataPack::adoptChild(const OvDataPack &child)
{
    if (!d || !child.d)
        return false;
    for (auto node = d; node; node = node->parent.lock()) {
        if (node == child.d) {
            qCWarning(lcOrvane) << "data pack: refused to put" << child.d->name << "inside itself";
            return false;
        }
    }
    OvDataPack(child).removeFromParent();
    child.d->parent = d;
    return true;
}

void OvDataPack::appendChild(const OvDataPack &child)
{
    if (!d || !child.d || child.d->parent.lock() == d)
        return;
    if (adoptChild(child))
        d->children.append(child);
}

void OvDataPack::appendChildren(QVector<OvDataPack> fresh)
{
    if (!d || fresh.isEmpty())
        return;
    d->children.reserve(d->children.size() + fresh.size());
    // A pack without a parent is its own tree's only ancestor, so a
    // parentless pack other than this one cannot hold it.
    const bool isRoot = d->parent.expired();
    for (OvDataPack &child : fresh) {
        if (isRoot && child.d && child.d != d && child.d->parent.expired()) {
            child.d->parent = d;
            d->children.append(std::move(child));
        } else {
            appendChild(child);
        }
    }
}

void OvDataPack::appendTo(OvDataPack parent)
{
    parent.appendChild(*this);
}

void OvDataPack::insertChild(const OvDataPack &child, int index)
{
    if (!adoptChild(child))
        return;
    // The index counts after the child left its old place.
    d->children.insert(std::clamp(index, 0, int(d->children.size())), child);
}

void OvDataPack::removeFromParent()
{
    if (!d)
        return;
    const auto parentNode = d->parent.lock();
    if (!parentNode)
        return;
    auto &siblings = parentNode->children;
    for (int i = 0; i < siblings.size(); ++i) {
        if (siblings.at(i).d == d) {
            siblings.remove(i);
            d->parent.reset();
            return;
        }
    }
}

QVector<OvDataPack> OvDataPack::takeChildren(const QString &name)
{
    QVector<OvDataPack> taken;
    if (!d)
        return taken;
    QVector<OvDataPack> &children = d->children;
    // The kept ones close up as the walk goes: no copy of the list, and
    // no shifting of the whole tail for each child taken.
    int kept = 0;
    for (int i = 0; i < children.size(); ++i) {
        const std::shared_ptr<OvDataPackNode> &node = children.at(i).d;
        if (!node || node->name != name) {
            if (kept != i)
                children[kept] = std::move(children[i]);
            ++kept;
            continue;
        }
        if (taken.isEmpty())
            taken.reserve(children.size() - i);
        children[i].d->parent.reset();
        taken.append(std::move(children[i]));
    }
    children.resize(kept);
    return taken;
}

int OvDataPack::indexInParent() const
{
    if (!d)
        return -1;
    const auto parentNode = d->parent.lock();
    if (!parentNode)
        return -1;
    const auto &siblings = parentNode->children;
    for (int i = 0; i < siblings.size(); ++i) {
        if (siblings.at(i).d == d)
            return i;
    }
    return -1;
}

OvDataPack OvDataPack::parent() const
{
    return OvDataPack(d ? d->parent.lock() : std::shared_ptr<OvDataPackNode>());
}

void OvDataPack::clearChildren()
{
    if (!d)
        return;
    for (const OvDataPack &child : qAsConst(d->children))
        child.d->parent.reset();
    d->children.clear();
}

void OvDataPack::sortChildren(const std::function<bool(const OvDataPack &, const OvDataPack &)> &lessThan)
{
    // A merge sort stays inside the vector even when a comparison closure is
    // not a strict weak order.
    if (d && lessThan)
        std::stable_sort(d->children.begin(), d->children.end(), lessThan);
}

OvDataPack OvDataPack::clone() const
{
    if (!d)
        return nullHandle();
    OvDataPack copy;
    copyInto(copy);
    return copy;
}

void OvDataPack::copyInto(OvDataPack &copy) const
{
    OvDataPack(*this).refreshBoundValues(false);
    copy.d->name = d->name;
    copy.d->values = d->values;
    copy.d->children.reserve(d->children.size());
    // The copies of a long list of children are made in one piece.
    OvDataPackNodeArena room(d->children.size());
    for (const OvDataPack &child : qAsConst(d->children)) {
        OvDataPack childCopy(room.make());
        child.copyInto(childCopy);
        childCopy.d->parent = copy.d;
        copy.d->children.append(std::move(childCopy));
    }
}

QVector<OvDataPack> OvDataPack::newPacks(int count)
{
    QVector<OvDataPack> packs;
    packs.reserve(count);
    OvDataPackNodeArena room(count);
    for (int i = 0; i < count; ++i)
        packs.append(OvDataPack(room.make()));
    return packs;
}

bool OvDataPack::compare(const OvDataPack &other) const
{
    if (d == other.d)
        return true;
    if (!d || !other.d)
        return false;
    const OvOrderedMap &mine = d->values;
    const OvOrderedMap &theirs = other.d->values;
    if (mine.size() != theirs.size())
        return false;
    for (int i = 0; i < mine.size(); ++i) {
        if (mine.at(i).key != theirs.at(i).key || mine.at(i).value != theirs.at(i).value)
            return false;
    }
    const auto &myChildren = d->children;
    const auto &theirChildren = other.d->children;
    if (myChildren.size() != theirChildren.size())
        return false;
    if (myChildren.constData() == theirChildren.constData())
        return true;
    for (int i = 0; i < myChildren.size(); ++i) {
        if (!myChildren.at(i).compare(theirChildren.at(i)))
            return false;
    }
    return true;
}

bool OvDataPack::isBound() const
{
    return d && !d->binder.expired();
}

void OvDataPack::refreshBoundValues(bool recursive)
{
    if (!d)
        return;
    if (const auto table = d->binder.lock()) {
        // By position: a getter may bind more keys.
        for (int i = 0; i < table->size(); ++i) {
            const QString key = table->keyAt(i);
            OvOrderedMap &target = isRuntimeKey(key) ? d->runtimeValues : d->values;
            target.insert(key, table->get(i));
        }
    }
    if (recursive) {
        for (OvDataPack child : qAsConst(d->children))
            child.refreshBoundValues(true);
    }
}

QString OvDataPack::positionalKey(int index)
{
    // The first keys are made once; most argument lists are short.
    static const QVector<QString> cached = [] {
        QVector<QString> keys;
        for (int i = 0; i < 32; ++i)
            keys.append(QStringLiteral("_key%1").arg(i));
        return keys;
    }();
    if (index >= 0 && index < cached.size())
        return cached.at(index);
    return QStringLiteral("_key%1").arg(index);
}

void OvDataPack::setArguments(OvDataPack &target, const QVariantMap &arguments)
{
    pack(target, arguments);
}

// ---- data-stream record -----------------------------------------------------

void OvDataPack::writeStream(QDataStream &stream, const OvDataPack &pack)
{
    if (!OvDataPackMemoryWriter::tryWrite(stream, pack))
        writeStreamNode(stream, pack);
}

void OvDataPack::writeStreamNode(QDataStream &stream, const OvDataPack &pack)
{
    if (!pack.d) {
        stream << quint64(0) << quint64(0) << quint32(0) << QString();
        return;
    }
    OvDataPack(pack).refreshBoundValues(false);
    writeDataPackTable(stream, pack.d->values);
    writeDataPackTable(stream, pack.d->runtimeValues);
    stream << quint32(pack.d->children.size());
    for (const OvDataPack &child : qAsConst(pack.d->children))
        writeStreamNode(stream, child);
    stream << pack.d->name;
}

void OvDataPack::readStream(QDataStream &stream, OvDataPack &pack)
{
    OvDataPackStreamReader reader(stream);
    if (!reader.read(pack))
        qCDebug(lcOrvane).noquote() << "data pack: partial record:" << reader.errorString();
}

bool OvDataPack::tryReadStream(QDataStream &stream, OvDataPack &pack, QString *errorText)
{
    OvDataPackStreamReader reader(stream);
    OvDataPack read;
    if (!reader.read(read))
        return dataPackFormatError(errorText, reader.errorString());
    pack = read;
    return true;
}

QByteArray OvDataPack::toByteArray(const OvDataPack &pack)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_12);
    writeStream(stream, pack);
    return bytes;
}

OvDataPack OvDataPack::fromByteArray(const QByteArray &bytes)
{
    OvDataPack pack;
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_12);
    readStream(stream, pack);
    return pack;
}

bool OvDataPack::tryFromByteArray(const QByteArray &bytes, OvDataPack &pack, QString *errorText)
{
    if (bytes.size() > OvDataPackStreamReader::MaxRecordBytes) {
        return dataPackFormatError(errorText, QStringLiteral("record larger than %1 bytes")
                                                  .arg(OvDataPackStreamReader::MaxRecordBytes));
    }
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_12);
    OvDataPack read;
    if (!tryReadStream(stream, read, errorText))
        return false;
    if (!stream.atEnd()) {
        return dataPackFormatError(errorText, QStringLiteral("%1 bytes follow the record")
                                                  .arg(bytes.size() - stream.device()->pos()));
    }
    pack = read;
    return true;
}

QString OvDataPack::toBase64(const OvDataPack &pack)
{
    return QString::fromLatin1(toByteArray(pack).toBase64());
}

OvDataPack OvDataPack::fromBase64(const QString &text)
{
    // Characters outside the Base64 alphabet (line breaks, spaces) are skipped.
    return fromByteArray(QByteArray::fromBase64(text.toLatin1()));
}

bool OvDataPack::tryFromBase64(const QString &text, OvDataPack &pack, QString *errorText)
{
    if (text.size() / 4 * 3 > OvDataPackStreamReader::MaxRecordBytes + 3) {
        return dataPackFormatError(errorText, QStringLiteral("record larger than %1 bytes")
                                                  .arg(OvDataPackStreamReader::MaxRecordBytes));
    }
    // Line breaks and spaces are allowed; anything else outside the alphabet is damage.
    QByteArray compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (c.isSpace())
            continue;
        compact.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
    }
    const auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return dataPackFormatError(errorText, QStringLiteral("the text is not Base64"));
    return tryFromByteArray(decoded.decoded, pack, errorText);
}

QDataStream &operator<<(QDataStream &stream, const OvDataPack &pack)
{
    OvDataPack::writeStream(stream, pack);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, OvDataPack &pack)
{
    OvDataPack::readStream(stream, pack);
    return stream;
}

// ---- XML element form -------------------------------------------------------

bool OvDataPack::writeXml(QXmlStreamWriter &writer, const OvDataPack &pack, QString *errorText)
{
    return OvDataPackXml::write(writer, pack, errorText);
}

bool OvDataPack::readXml(OvDataPack &pack, QXmlStreamReader &reader)
{
    return OvDataPackXml::read(reader, pack);
}
