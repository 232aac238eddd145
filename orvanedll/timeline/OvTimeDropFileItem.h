#pragma once
// The preview of library media dragged over a layer row: the file look at
// the time the drop would place it, hidden while the pointer is over a
// placed file (the drop then goes to that file).
#include "timeline/OvTimeCellItem.h"

#include <QImage>

class OvTimeLineDropFile;
class QMimeData;

class OvTimeDropFileItem : public OvTimeCellItem
{
    Q_OBJECT
public:
    OvTimeDropFileItem(const QMimeData *data, OvTimeLayerItem *row, QObject *parent = nullptr);
    ~OvTimeDropFileItem() override;

    OvTimeLineDropFile *node() const { return m_node; }
    bool isPreviewVisible() const { return m_visible; }
    void setPreviewVisible(bool visible);

    void paint(QPainter &painter, const OvTimeCellPaintContext &context) override;
    int startTime() const override { return m_start; }
    int duration() const override;
    void setStartTime(int time, bool follow) override;
    void moveToLayer(OvTimeLayerItem *) override {}
    OvDataPack toPack() const override { return OvDataPack(); }

private:
    OvTimeLineDropFile *m_node = nullptr;
    int m_start = 0;
    bool m_visible = true;
    QImage m_label;
};
