#pragma once
// The Spout item: a live texture from a sender on this machine, named by the
// sender (the record's path). Its one shared core opens on the sender; the
// size, aspect and sound channels come from the core once it has opened.
#include "media/OvCoreSingleCoreMediaItemBase.h"

class OvMediaGroup;

class OvSpoutMediaItem : public OvCoreSingleCoreMediaItemBase
{
    Q_OBJECT
public:
    static constexpr qint64 durationMs = 60000;

    OvSpoutMediaItem(const QString &guid, const QString &sender, int width, int height, bool keepOpen);
    ~OvSpoutMediaItem() override;

    static OvMediaItemBase *createFromPack(OvDataPack pack);
    // Made with the creation page's values, kept open, and appended.
    static OvSpoutMediaItem *create(OvMediaGroup *group, const QString &guid, const QString &sender,
                                    const QString &name, int width, int height);
    // The first free "Spout-<n>" among the Spout items of the library.
    static QString defaultName();
    static QString defaultName(const QStringList &taken);

    long openCore(IOrvaneRenderObject *core) override;
    void updateFromPack(const OvDataPack &pack) override;

    QString sender() const { return record()->path; }
};
