#pragma once
// The picture-sequence item: a folder of numbered pictures the player core
// plays as video frames at a fixed rate. Changing folder or rate moves every
// program file item that shows it to a fresh core.
#include "media/OvFileMediaItem.h"
#include "media/st_SOFramesMediaStru.h"

#include <QStringList>

#include <memory>

class QWidget;

class OvSOFramesMediaItem : public OvFileMediaItem
{
    Q_OBJECT
public:
    OvSOFramesMediaItem(const QString &guid, const QString &folder, int fps);
    ~OvSOFramesMediaItem() override;

    static OvMediaItemBase *createFromPack(OvDataPack pack);
    // Made, appended to the group and initialised at once.
    static OvSOFramesMediaItem *create(OvMediaGroup *group, const QString &guid, const QString &folder, int fps);

    bool initialize() override;
    long openCore(IOrvaneRenderObject *core) override;
    void updateFromPack(const OvDataPack &pack) override;

    // Takes a new folder and rate. Applied on this station only: a change
    // received from a peer is not sent on again.
    void applySettings(const QString &folder, int fps);
    void applyRecord(const st_SOFramesMediaStru &record);
    // The folder page titled "设置序列帧" with the item's folder and rate;
    // confirmed values are applied. False when nothing was applied.
    bool editSettings(QWidget *parent);

    int fps() const { return m_frames->_iFps; }
    QString folder() const { return m_frames->path; }
    // The first picture of the folder matching the filters, or empty.
    QString firstPicture() const;

    static QStringList pictureFilters();
    // Why a folder cannot be a sequence (the tip shown), or empty when it can.
    static QString folderProblem(const QString &folder);

private:
    std::shared_ptr<st_SOFramesMediaStru> m_frames;
};
