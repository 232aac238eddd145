#include "programs/OvPackStringList.h"

void OvPackStringList::packList(OvDataPack parent, const QStringList &list)
{
    const QStringList texts = list;
    parent.setValue(listKey(), parent.childCount());
    OvDataPack holder;
    appendStringChildren(texts, holder);
    parent.appendChild(holder);
}

void OvPackStringList::appendStringChildren(const QStringList &list, OvDataPack pack)
{
    for (const QString &text : list) {
        OvDataPack child;
        child.setValue(listKey(), text);
        pack.appendChild(child);
    }
}

QStringList OvPackStringList::unpackList(const OvDataPack &parent)
{
    QStringList texts;
    bool ok = false;
    const int index = parent.value(listKey()).toInt(&ok);
    if (!ok || index < 0 || index >= parent.childCount())
        return texts;
    for (const OvDataPack &child : parent.childAt(index).children())
        texts.append(child.valueText(listKey()));
    return texts;
}
