#pragma once
// The item of a still picture. A very large picture can be played through an
// optimised copy in its MD5 cache folder (made by OvPictureOptimize): while
// optimisation is on and the copy exists, the item opens the copy and reports
// its size.
#include "media/OvFileMediaItem.h"
#include "media/st_ImageMediaStru.h"

#include <QSize>

class OvImageMediaItem : public OvFileMediaItem
{
    Q_OBJECT
public:
    OvImageMediaItem(const QString &id, const QString &path);
    ~OvImageMediaItem() override;

    // A negative size takes the file's own size. With the setting
    // "ImageOptimize" on, a picture that needs it is optimised at once.
    static OvImageMediaItem *create(OvMediaGroup *group, const QString &id, const QString &path, qint64 size);
    static OvMediaItemBase *createFromPack(OvDataPack pack);

    bool initialize() override;
    long openCore(IOrvaneRenderObject *core) override;

    bool pictureOptEnabled() const { return m_image->bPictureOpt; }
    void setPictureOptRaw(bool on) { m_image->bPictureOpt = on; }
    QSize optSize() const { return QSize(m_image->optWidth, m_image->optHeight); }
    void setOptSize(int width, int height);
    // Switches optimisation with its consequences: the size of the chosen
    // file, message 1626, pitureOptChangeSignal and new core objects for the
    // program files that show the picture.
    void setPictureOpt(bool on);

    // The optimised copy's path for the current target size (it may not
    // exist), and the file the item plays now.
    QString optimizedPath() const;
    QString playedPath() const;

private:
    // Message 1626 with the item, delivered on the main thread.
    void announceOptChange();
    std::shared_ptr<st_ImageMediaStru> m_image;
};
