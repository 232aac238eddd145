#pragma once
// The table item: a small table from the table editor shown as one picture.
// The editor's bytes travel with the project's side data under the item's
// GUID (message 1629 at save, 1630 after load), not in the item's pack. The
// picture is drawn on the main thread and handed to the core's thread under
// a lock, once per change.
#include "media/OvCoreImageMediaItemBase.h"

#include <QByteArray>
#include <QMutex>

#include <atomic>

class OvMediaGroup;

class OvTableMediaItem : public OvCoreImageMediaItemBase
{
    Q_OBJECT
public:
    static constexpr int collectMessage = 1629;
    static constexpr int restoreMessage = 1630;
    static constexpr qint64 durationMs = 60000;

    explicit OvTableMediaItem(const QString &guid, const QByteArray &data = QByteArray());
    ~OvTableMediaItem() override;

    static OvMediaItemBase *createFromPack(OvDataPack pack);
    static OvTableMediaItem *create(OvMediaGroup *group, const QString &guid);

    const QByteArray &tableData() const { return m_tableData; }
    void applyTableData(const QByteArray &data);
    // Opens the installed table editor; true when an edited table applied.
    bool editTable(QWidget *parent);
    void updateFromPack(const OvDataPack &pack) override;
    void pushImage(IOrvaneRenderObject *core, MemoryImageRequest *request) override;
    QImage currentImage(IOrvaneRenderObject *core, bool force) override;

protected:
    void customEvent(QEvent *event) override;

private:
    QByteArray m_tableData;
    mutable QMutex m_pictureMutex;
    QImage m_currentPicture;
    // Bumped on the main thread per change; the core's thread compares.
    std::atomic<int> m_generation{1};
    std::atomic<int> m_delivered{0};
};
