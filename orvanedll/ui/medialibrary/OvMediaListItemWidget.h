#pragma once
// A row of the media list: the display widget of one media item or folder
// and, at once, the tree item the list draws. Its five columns show name
// and picture, type, resolution, duration and path; the text colours tell
// lost or failed (red), disabled (grey) and optimised pictures (teal), and
// column 0 turns a loading animation while the item opens. The widget part
// is never shown.
#include "ui/medialibrary/OvMediaDisplayWidget.h"

#include <QColor>
#include <QPixmap>
#include <QTreeWidgetItem>

class OvMediaListContainer;
class QTimer;
struct PointRect;

class OvMediaListItemWidget : public OvMediaDisplayWidget, public QTreeWidgetItem
{
    Q_OBJECT
public:
    enum Column { NameColumn, TypeColumn, ResolutionColumn, DurationColumn, PathColumn, ColumnCount };
    static constexpr int loadingFrames = 12;
    static constexpr int loadingStepMs = 200;
    static constexpr QSize listThumbSize{48, 28};
    // PowerPoint, Word, PDF and Excel: rows whose pages the keys turn.
    static constexpr int officeKinds = 0x40 | 0x2000 | 0x4000 | 0x8000;
    static inline const QColor white{255, 255, 255, 255};
    static inline const QColor red{255, 0, 0, 255};

    // The row of a tree item, or null for any other item.
    static OvMediaListItemWidget *ofItem(QTreeWidgetItem *item) { return dynamic_cast<OvMediaListItemWidget *>(item); }

    // The tree item's meaning of the names both bases have.
    using QTreeWidgetItem::isHidden;
    using QTreeWidgetItem::parent;
    using QTreeWidgetItem::setHidden;
    using QTreeWidgetItem::setToolTip;

    // `holder` is the parent of the never-shown widget part (the container
    // when null).
    explicit OvMediaListItemWidget(OvMediaContainerBase *container, QWidget *holder = nullptr);
    // Lets go of its child rows first: the rows own each other in no way.
    ~OvMediaListItemWidget() override;

    bool setNode(OvMediaNode *node) override;
    void refreshState() override;
    void refreshName() override;
    void refreshGroupName() override;
    void beginRename() override;
    bool isLoading() const;

    // The crop of a split part's region (1920 x 1080 space) out of a
    // picture of size W x H.
    static QRect splitCrop(const QSize &picture, const PointRect &region);

public slots:
    void onMediaStateChanged() override;
    void onItemThumbChanged() override;
    void onPictureOptChange(bool on);
    static QPixmap getLoadingIcon(int index);
    QString getMediaListItemGuid() const;
    void setShow(bool show);
    bool isShow() const { return m_shown; }
    OvMediaListContainer *getContainer() const;

protected:
    bool refreshesAfterSettings() const override { return true; }
    bool offersZoomLevels() const override { return false; }
    void setTextColour(const QColor &colour, int columns = ColumnCount);
    // Runs a change of texts without the tree announcing it.
    template <class Change>
    void quietly(Change change);

private:
    void fillMediaColumns(OvMediaItemBase *item);
    void connectItem(OvMediaItemBase *item);
    void startLoading();
    void showIcon(const QPixmap &picture);
    void showScaledIcon(const QPixmap &picture);
    QString resolutionText(OvMediaItemBase *item) const;
    void nextLoadingFrame();

    bool m_shown = true;
    QTimer *m_loadingTimer = nullptr;
    // The picture whose scaled copy column 0 shows (its cache key), or 0.
    qint64 m_scaledFrom = 0;
};
