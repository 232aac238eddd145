#include "timeline/OvTimeClipboardPack.h"

#include <algorithm>

namespace {
const QString fileName = QStringLiteral("file");
const QString controlName = QStringLiteral("ctrl");

// The integer under the key, as long as it is stored as one and fits.
bool intValue(const OvDataPack &pack, const QString &key, int *out)
{
    const QVariant value = pack.value(key);
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return false;
        *out = int(number);
        return true;
    }
    default:
        return false;
    }
}
} // namespace

bool OvTimeClipboardPack::isCloneId(const QString &id)
{
    return !id.isEmpty() && id != QLatin1String("null") && id != QLatin1String("{nullptr_guid}");
}

bool OvTimeClipboardPack::readEntry(const OvDataPack &child, const std::function<bool(const QString &)> &knownMedia,
                                    Entry *entry, QString *why)
{
    if (!intValue(child, QStringLiteral("layerIndex"), &entry->layerIndex) ||
        !intValue(child, QStringLiteral("offsettime"), &entry->offsetTime)) {
        *why = QStringLiteral("a copied cell has no whole-number layerIndex or offsettime");
        return false;
    }
    if (entry->offsetTime < 0) {
        *why = QStringLiteral("a copied cell starts before the program");
        return false;
    }
    entry->pack = child;
    entry->isControl = child.name() == controlName;
    if (entry->isControl) {
        int kind = -1;
        if (!intValue(child, QStringLiteral("type"), &kind) || kind < 0 || kind > lastControlKind) {
            *why = QStringLiteral("a copied instruction is of no known kind");
            return false;
        }
        return true;
    }
    if (child.name() != fileName) {
        *why = QStringLiteral("a copied cell is neither a placed file nor an instruction");
        return false;
    }
    const QString media = child.valueText(QStringLiteral("resourceid"));
    if (media.isEmpty() || !knownMedia || !knownMedia(media)) {
        *why = QStringLiteral("a copied file names media the library does not hold");
        return false;
    }
    return true;
}

bool OvTimeClipboardPack::read(const QByteArray &bytes, const std::function<bool(const QString &)> &knownMedia,
                               QList<Entry> *entries, QString *why)
{
    entries->clear();
    OvDataPack root;
    QString error;
    if (!OvDataPack::tryFromByteArray(bytes, root, &error) || !root.isValid()) {
        *why = QStringLiteral("the copied cells do not read: %1").arg(error);
        return false;
    }
    const int count = root.childCount();
    if (count == 0) {
        *why = QStringLiteral("the clipboard holds no copied cell");
        return false;
    }
    if (count > mostCells) {
        *why = QStringLiteral("the clipboard holds %1 cells, more than %2").arg(count).arg(mostCells);
        return false;
    }
    for (const OvDataPack &child : root.children()) {
        Entry entry;
        if (!readEntry(child, knownMedia, &entry, why)) {
            entries->clear();
            return false;
        }
        entries->append(entry);
    }
    return true;
}

QByteArray OvTimeClipboardPack::write(QList<QPair<int, OvDataPack>> cells)
{
    std::stable_sort(cells.begin(), cells.end(),
                     [](const QPair<int, OvDataPack> &a, const QPair<int, OvDataPack> &b) { return a.first < b.first; });
    OvDataPack root;
    for (const auto &cell : qAsConst(cells)) {
        OvDataPack copy = cell.second.clone();
        copy.setValue(QStringLiteral("layerIndex"), cell.first);
        root.appendChild(copy);
    }
    return OvDataPack::toByteArray(root);
}
