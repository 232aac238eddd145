#pragma once
// A pre-plan row of the media list: name with a picture composed of the
// pre-plan's using-state marks and its thumbnail, its shortcut, and an
// operation cell in the "操作" column whose buttons call ("调用") or insert
// ("插播") the pre-plan on the stage of the work mode. The row turns red
// when a program of the pre-plan plays a lost or failed media item.
#include "ui/medialibrary/OvMediaListItemWidget.h"

#include "library/OvPrePlanMediaItem.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QAbstractButton;

class OvPrePlanMediaListItemWidget : public OvMediaListItemWidget
{
    Q_OBJECT
public:
    enum PrePlanColumn { OperationColumn = 2, PrePlanColumnCount = 3 };
    static constexpr QSize composedSize{103, 32};
    static constexpr int markSize = 16;

    // The operation cell: "调用" (index 0) and "插播" (index 1) in a row
    // of 51 x 30, 15 pixels apart.
    class ThirdColumn : public QWidget
    {
    public:
        ThirdColumn();
        QAbstractButton *button(int index) const { return m_buttons.value(index); }

    private:
        QList<QAbstractButton *> m_buttons;
    };

    explicit OvPrePlanMediaListItemWidget(OvMediaContainerBase *container, QWidget *holder = nullptr);
    ~OvPrePlanMediaListItemWidget() override;

    bool setNode(OvMediaNode *node) override;
    void showShortCut(const QString &text) override;
    OvPrePlanMediaItem *prePlan() const { return m_prePlan; }
    ThirdColumn *operationCell() const { return m_cell; }
    // Makes the operation cell when the row has none and places it in the
    // "操作" column; the list's painter calls it.
    void createOperationCell();

    // The row's picture for the using-state bits and thumbnail.
    static QImage composeThumbnail(int usingFlags, const QPixmap &thumbnail);
    // Where each of that many using-state marks goes: 16-pixel marks with
    // equal gaps before the thumbnail; where 16 pixels do not fit (three or
    // four marks) they shrink, so no mark ever covers the thumbnail.
    static QList<QRect> markPlaces(int count);
    static constexpr int thumbnailLeft = 46;

public slots:
    void onMediaStateChanged() override;
    void onItemThumbChanged() override;
    void onUsingStateChanged();

private:
    void open(int invokeType);

    QPointer<ThirdColumn> m_cell;
    QPointer<OvPrePlanMediaItem> m_prePlan;
};
