#include "timeline/OvTimeClipboardPack.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace {
// The reasons are shown to the operator in the window.
QString text(const char *source) { return QCoreApplication::translate("OvTimeClipboardPack", source); }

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
        *why = text(QT_TRANSLATE_NOOP("OvTimeClipboardPack", "复制的单元没有整数的 layerIndex 或 offsettime"));
        return false;
    }
    if (entry->offsetTime < 0) {
        *why = text(QT_TRANSLATE_NOOP("OvTimeClipboardPack", "复制的单元早于节目开始"));
        return false;
    }
    entry->pack = child;
    entry->isControl = child.name() == controlName;
    if (entry->isControl) {
        int kind = -1;
        if (!intValue(child, QStringLiteral("type"), &kind) || kind < 0 || kind > lastControlKind) {
            *why = text(QT_TRANSLATE_NOOP("OvTimeClipboardPack", "复制的指令类型未知"));
            return false;
        }
        return true;
    }
    if (child.name() != fileName) {
        *why = text(QT_TRANSLATE_NOOP("OvTimeClipboardPack", "复制的单元既不是文件也不是指令"));
        return false;
    }
    const QString media = child.valueText(QStringLiteral("resourceid"));
    if (media.isEmpty() || !knownMedia || !knownMedia(media)) {
        *why = text(QT_TRANSLATE_NOOP("OvTimeClipboardPack", "复制的文件所用的媒体不在媒体库中"));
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
        *why = text(QT_TRANSLATE_NOOP("OvTimeClipboardPack", "复制的内容无法读取：%1")).arg(error);
        return false;
    }
    const int count = root.childCount();
    if (count == 0) {
        *why = text(QT_TRANSLATE_NOOP("OvTimeClipboardPack", "剪贴板中没有复制的单元"));
        return false;
    }
    if (count > mostCells) {
        *why = text(QT_TRANSLATE_NOOP("OvTimeClipboardPack", "剪贴板中有 %1 个单元，超过 %2 个")).arg(count).arg(mostCells);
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
