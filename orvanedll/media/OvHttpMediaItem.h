#pragma once
// The item of a live network stream given by its address (HTTP or HTTPS
// media, RTSP, RTMP). All programs that show it share one core object, so the
// stream is received and decoded once.
//
// Addresses are parsed as URLs and accepted only with a scheme of the
// allow-list; the player core opens each scheme with its own protocol
// whitelist, so a stream cannot lead the reader to local files. An address
// that is not accepted (from an old project, say) is never handed to the
// player core: opening it fails.
#include "media/OvCoreSingleCoreMediaItemBase.h"

class OvMediaGroup;

class OvHttpMediaItem : public OvCoreSingleCoreMediaItemBase
{
    Q_OBJECT
public:
    static constexpr int defaultWidth = 960;
    static constexpr int defaultHeight = 540;

    OvHttpMediaItem(const QString &id, const QString &address);
    ~OvHttpMediaItem() override;

    static OvHttpMediaItem *create(OvMediaGroup *group, const QString &id, const QString &address);
    static OvMediaItemBase *createFromPack(OvDataPack pack);
    // Whether the address is a URL with one of the schemes the item plays.
    // The caller tells the user when it is not.
    static bool isSupportedUrl(const QString &address);
    static const QStringList &allowedSchemes();

    long openCore(IOrvaneRenderObject *core) override;
    // A stream item keeps its address, name and size.
    void updateFromPack(const OvDataPack &pack) override;
    // The stream's size is not known ahead: (-1, -1).
    void resolution(int &width, int &height) override;
};
