#pragma once
// The abstract media item: one object per piece of media in a project's
// media library, one kind per E_MediaType bit. It holds the item's parameter
// record, thumbnail, type id, icon and colour, the split-parent link and the
// live thumbnails; it reacts to the states of its core objects, names and
// packs the item. Each kind supplies the core-object operations and
// updateFromPack.
#include "media/OvMediaNode.h"
#include "media/OvRenderRectOwner.h"
#include "media/st_MediaInfoStru.h"

#include <QColor>
#include <QPixmap>
#include <QString>

#include <memory>
#include <vector>

class QTimer;
class OvProgramFileItemBase;

class OvMediaItemBase : public OvMediaNode, public OvRenderRectOwner
{
    Q_OBJECT
public:
    static constexpr int maxNameLength = 128;

    OvMediaItemBase(int type, const QString &id, const QString &name);
    ~OvMediaItemBase() override;

    // Pushes the item's size to the program file items that show it.
    virtual void applyToProgramFileUsers(bool refit);
    // Writes the item into a pack named "file", with a "split" child pack
    // listing the parts split off this item.
    virtual void toPack(OvDataPack pack);
    virtual void updateFromPack(const OvDataPack &pack) = 0;
    virtual int mediaType() const;
    virtual QString path() const;
    virtual void resolution(int &width, int &height);
    virtual void setPath(const QString &path);
    // Names longer than maxNameLength characters are cut.
    virtual void setName(const QString &name, bool notify);
    // Gives every program file that plays the item this name (a web page's
    // files show its address).
    void renameProgramFileUsers(const QString &name);
    virtual void setThumbnail(const QPixmap &picture, bool notify);
    virtual QPixmap thumbnail() const;
    virtual void requestThumbnail();
    virtual QPixmap icon() const;
    // Whether the item keeps its own share of its core object open (kinds
    // with one shared core object answer; others never do).
    virtual bool alwaysOpenFlag() const { return false; }
    // Whether the item plays the media item of the GUID among its entries
    // (play lists answer).
    virtual bool holdsEntry(const QString &guid) const;

    // Core-object creator and user.
    void onCoreStateChanged(IOrvaneRenderObject *core, int &state) override;
    void notify(IOrvaneRenderObject *core, int &state) override;
    void onInitStateChanged(OvCoreMediaCreator *creator, int &state) override;
    void onSourceStateChanged(OvCoreMediaCreator *creator, int &state) override;
    // Also stores the GUID as the record's resource id.
    void setSafeId(const QString &guid) override;
    // Also hands the placement record to the first render rectangle.
    bool addRenderRect(OvRenderRectBase *rect) override;

    QString name() const { return m_record->name; }
    // The name the library shows: the stored name, but for items whose
    // stored name is the program's own (an effect's) and is shown in the
    // interface's language.
    virtual QString shownName() const { return name(); }
    std::shared_ptr<st_MediaInfoStru> record() const { return m_record; }
    QString typeName() const;
    QString typeId() const { return m_typeId; }
    QString iconPath() const { return m_iconPath; }
    QColor typeColor() const { return m_typeColor; }
    QPixmap displayThumbnail() const;

    // A split part's name as it stands in the "split" value: "%", "," and
    // ";" escaped as "%25", "%2C" and "%3B"; reading decodes only those, so
    // older names with other "%" sequences read unchanged.
    static QString escapeSplitName(const QString &name);
    static QString unescapeSplitName(const QString &text);
    void setSplitParent(OvMediaItemBase *parent);
    OvMediaItemBase *splitParent() const { return m_splitParent; }
    bool hasSplitParent() const { return m_splitParent != nullptr; }
    bool hasSplitChildren() const { return m_hasSplitChildren; }
    void setRegion(const PointRect &region);
    PointRect region() const { return m_record->region; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool hdrToSdr() const { return m_record->bHdrToSdr; }
    // Where a video or audio file starts playing when its core opens (ms);
    // 0 for the media's own start.
    virtual qint64 startPosition() const { return 0; }
    void setHdrToSdr(bool on);
    int interLacedMode() const { return m_record->interLacedMode; }
    void setInterlacedMode(int mode);

    // The placement record for the render item of the first render
    // rectangle; all zero unless the kind sets it.
    PointRect placement() const { return m_placement; }

    void setLiveThumbnail(bool on, int intervalMs);
    void setLiveThumbnailSize(int width, int height);
    void setLiveThumbnailNotify(bool on) { m_liveThumbnailNotify = on; }
    bool liveThumbnailNotify() const { return m_liveThumbnailNotify; }

signals:
    void thumbnailChangedSignal();
    void fileStateChangedSignal();
    void iconChangedSignal(const QString &iconPath);
    void pitureOptChangeSignal(bool on);
    void durationChangedSignal();
    void splitParentChanged();
    void enableChanged(bool enabled);
    void nameChanged();

protected:
    void setTypeId(const QString &typeId) { m_typeId = typeId; }
    void setIconPath(const QString &iconPath) { m_iconPath = iconPath; }
    void setTypeColor(const QColor &color) { m_typeColor = color; }
    void setPlacement(const PointRect &placement) { m_placement = placement; }
    // The program file items among the users of the item's core objects.
    template <class FileItem>
    QList<FileItem *> programFileUsers() const;
    // The record's width and height onto the file item's render rectangles.
    void applySizeTo(OvProgramFileItemBase *fileItem, bool refit);

private:
    void onOpened(IOrvaneRenderObject *core);
    void markPlayListsFailed();
    void notifySplitChildren(IOrvaneRenderObject *core, int state);
    QList<OvMediaItemBase *> splitChildren() const;
    void takeLiveThumbnail();

    OvMediaItemBase *m_splitParent = nullptr;
    std::shared_ptr<st_MediaInfoStru> m_record;
    QPixmap m_thumbnail;
    bool m_firstSizePending = true;
    PointRect m_placement{};
    QString m_typeId;
    QString m_iconPath;
    QColor m_typeColor;
    bool m_enabled = true;
    QTimer *m_liveThumbnailTimer = nullptr;
    int m_liveThumbnailWidth = 0;
    int m_liveThumbnailHeight = 0;
    std::vector<uchar> m_liveThumbnailBuffer;
    bool m_liveThumbnailNotify = false;
    bool m_hasSplitChildren = false;
};

template <class FileItem>
QList<FileItem *> OvMediaItemBase::programFileUsers() const
{
    QList<FileItem *> found;
    for (OvCoreMediaUser *user : allCoreUsers())
        if (auto *fileItem = dynamic_cast<FileItem *>(user))
            found.append(fileItem);
    return found;
}
