#pragma once
// The prize-draw item: a library entry of its own kind that program files
// show. The draw itself (its names, prizes and animation) belongs to the
// prize-draw editor; until that is installed the item shows one picture
// saying so, instead of an empty output.
#include "media/OvCoreImageMediaItemBase.h"

class OvLotteryMediaItem : public OvCoreImageMediaItemBase
{
    Q_OBJECT
public:
    static constexpr int pictureWidth = 1920;
    static constexpr int pictureHeight = 1080;

    explicit OvLotteryMediaItem(const QString &id);
    ~OvLotteryMediaItem() override;

    // Reads "resourceid" and "name".
    static OvMediaItemBase *createFromPack(OvDataPack pack);

    void updateFromPack(const OvDataPack &pack) override;
    QImage currentImage(IOrvaneRenderObject *core, bool wantPixels) override;
    bool hasAlpha() const override { return false; }

private:
    QImage m_picture;
    std::atomic<bool> m_delivered{false};
};
