#pragma once
// What the media library needs of the open project: whether one is open, its
// data folder, and the pictures it keeps by GUID (the thumbnails of
// pre-plans). The projects area installs its implementation; until then no
// project counts as open and no picture is kept.
#include <QPixmap>
#include <QString>

class OvProjectImages
{
public:
    virtual ~OvProjectImages() = default;

    // The installed implementation, or null.
    static OvProjectImages *instance();
    // Null uninstalls; the caller keeps ownership.
    static void install(OvProjectImages *images);

    static bool isProjectOpen();

    virtual bool projectOpen() const = 0;
    virtual QString dataFolder() const = 0;
    // A null picture when none is kept under the GUID.
    virtual QPixmap projectImage(const QString &guid) const = 0;
    virtual void setProjectImage(const QString &guid, const QPixmap &picture) = 0;
    virtual void removeProjectImage(const QString &guid) = 0;
};
