#pragma once
// The grid's tile until the library's own thumbnail tile takes its place
// through OvMediaPlayContainer::tileFactory: it paints the item's
// thumbnail, name, pre-plan number and selection mark, reports left and
// right releases, starts drags of the selection and opens its pre-plan when
// the grid names it (bus message 1013).
#include "ui/medialibrary/OvMediaDisplayWidget.h"

#include <QPoint>

class OvMediaTileStandIn : public OvMediaDisplayWidget
{
    Q_OBJECT
public:
    enum Message { StartPrePlan = 1013, ReplaceCanvasMedia = 1282 };

    explicit OvMediaTileStandIn(OvMediaContainerBase *container);

    bool setNode(OvMediaNode *node) override;
    void refreshState() override { update(); }
    void refreshName() override { update(); }
    void setDisplayFlag(int flag) override;
    void setPrePlanNumber(int number) override;
    int prePlanNumber() const { return m_number; }

signals:
    void playSignal();
    void itemMouseReleaseSignal(bool left);

public slots:
    void onItemThumbChanged() override { update(); }
    void onMediaStateChanged() override { update(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    int m_number = 0;
    QPoint m_pressPoint;
};
