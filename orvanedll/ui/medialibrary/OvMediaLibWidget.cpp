#include "ui/medialibrary/OvMediaLibWidget.h"

#include <QDir>
#include <QLoggingCategory>
#include <QMetaObject>

Q_LOGGING_CATEGORY(lcMediaLibWidget, "orvane.ui.medialibrary")

namespace {

struct Walk
{
    QStringList filters;
    QList<QFileInfo> found;
    bool cut = false;
};

void walkFolder(Walk &walk, const QString &dir, int depth)
{
    QDir folder(dir);
    for (const QFileInfo &entry : folder.entryInfoList(walk.filters, QDir::AllEntries | QDir::NoDotAndDotDot,
                                                       QDir::Name | QDir::IgnoreCase)) {
        if (walk.found.size() >= OvMediaLibWidget::walkEntryLimit) {
            walk.cut = true;
            return;
        }
        walk.found.append(entry);
    }
    const QFileInfoList subFolders =
        folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &sub : subFolders) {
        // A link to a folder may lead out of the tree or round in a loop.
        if (sub.isSymLink())
            continue;
        if (depth >= OvMediaLibWidget::walkDepthLimit) {
            walk.cut = true;
            return;
        }
        walkFolder(walk, sub.absoluteFilePath(), depth + 1);
        if (walk.cut)
            return;
    }
}

void invokePanel(void *panel, const char *slot, int index)
{
    auto *object = static_cast<QObject *>(panel);
    if (!object || !QMetaObject::invokeMethod(object, slot, Q_ARG(int, index)))
        qCWarning(lcMediaLibWidget) << "The media library panel has no" << slot << "for button" << index;
}

} // namespace

QList<QFileInfo> OvMediaLibWidget::getFileList(const QString &dir, const QStringList &nameFilters, bool *cut)
{
    Walk walk;
    walk.filters = nameFilters;
    if (!dir.isEmpty())
        walkFolder(walk, dir, 0);
    if (cut)
        *cut = walk.cut;
    return walk.found;
}

void OvMediaLibWidget::resolverDir(const QString &dir, const QStringList &nameFilters, QList<QString> &out, bool *cut)
{
    if (dir.isEmpty()) {
        if (cut)
            *cut = false;
        return;
    }
    for (const QFileInfo &entry : getFileList(dir, nameFilters, cut))
        out.append(entry.absoluteFilePath());
}

void OvMediaLibWidget::CtrlGroupCallback(int index, void *panel)
{
    invokePanel(panel, "ctrlBtnClickFun", index);
}

void OvMediaLibWidget::FilterGroupCallback(int index, void *panel)
{
    invokePanel(panel, "filterBtnClickFun", index);
}
