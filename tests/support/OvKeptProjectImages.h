#pragma once
// The open project's pictures for tests: kept in memory by GUID, installed
// while the object lives. Header-only.
#include "library/OvProjectImages.h"

#include <QMap>
#include <QPixmap>

struct OvKeptProjectImages : OvProjectImages
{
    OvKeptProjectImages() { install(this); }
    ~OvKeptProjectImages() override { install(nullptr); }
    bool projectOpen() const override { return true; }
    QString dataFolder() const override { return QString(); }
    QPixmap projectImage(const QString &guid) const override { return kept.value(guid); }
    void setProjectImage(const QString &guid, const QPixmap &picture) override { kept.insert(guid, picture); }
    void removeProjectImage(const QString &guid) override { kept.remove(guid); }
    QMap<QString, QPixmap> kept;
};

// The same with a data folder, where pictures of the stage are taken.
struct OvFolderProjectImages : OvKeptProjectImages
{
    QString folder;
    QString dataFolder() const override { return folder; }
};
