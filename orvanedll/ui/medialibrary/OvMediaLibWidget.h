#pragma once
// The media library panel. What stands here so far is what the group tabs
// and the views need of it: the folder walk of dropped and chosen folders,
// and the two callbacks its button groups call.
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QWidget>

class OvMediaLibWidget : public QWidget
{
public:
    // Bounds of a folder walk: how deep below the folder it goes and how
    // many entries it lists at most.
    static inline int walkDepthLimit = 32;
    static inline int walkEntryLimit = 10000;

    // The entries of the folder tree matching the name filters (ignoring
    // case), depth first: a folder's own matches by name, then each
    // sub-folder's. Hidden entries and folders reached through a symbolic
    // link are left out; the walk stops at the bounds (`cut` tells).
    static QList<QFileInfo> getFileList(const QString &dir, const QStringList &nameFilters, bool *cut = nullptr);
    // Appends the absolute paths of getFileList's entries to `out`.
    static void resolverDir(const QString &dir, const QStringList &nameFilters, QList<QString> &out,
                            bool *cut = nullptr);

    // The button-group callbacks: run the panel's slot of the same role
    // with the index; `panel` is the panel that registered them.
    static void CtrlGroupCallback(int index, void *panel);
    static void FilterGroupCallback(int index, void *panel);
};
