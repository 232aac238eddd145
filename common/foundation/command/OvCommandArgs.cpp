#include "command/OvCommandArgs.h"

#include "datapack/OvDataPack.h"

namespace OvCommandArgs {

void setTextList(OvDataPack &pack, int index, const QStringList &texts)
{
    // The entries are made in one piece and adopted at once: a layer list
    // holds thousands of GUIDs.
    const QString key = OvDataPack::positionalKey(0);
    QVector<OvDataPack> entries = OvDataPack::newPacks(int(texts.size()));
    for (int i = 0; i < texts.size(); ++i)
        entries[i].setValue(key, texts.at(i));
    OvDataPack list;
    list.appendChildren(std::move(entries));
    pack.setValue(OvDataPack::positionalKey(index), pack.childCount());
    pack.appendChild(list);
}

QStringList textList(const OvDataPack &pack, int index, int most, bool *ok)
{
    *ok = true;
    bool isIndex = false;
    const int child = pack.value(OvDataPack::positionalKey(index)).toInt(&isIndex);
    if (!isIndex || child < 0 || child >= pack.childCount())
        return {};
    const OvDataPack list = pack.childAt(child);
    if (list.childCount() > most) {
        *ok = false;
        return {};
    }
    QStringList texts;
    texts.reserve(list.childCount());
    for (const OvDataPack &entry : list.children()) {
        const QVariant text = entry.value(OvDataPack::positionalKey(0));
        if (text.userType() != QMetaType::QString) {
            *ok = false;
            return {};
        }
        texts.append(text.toString());
    }
    return texts;
}

} // namespace OvCommandArgs
