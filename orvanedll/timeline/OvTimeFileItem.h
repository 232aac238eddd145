#pragma once
// The cell of a placed file on its layer row: the file's span on the time
// axis with its picture and name, moved and trimmed through the file node's
// play property.
#include "timeline/OvTimeCellItem.h"

#include <QImage>

class OvTimeLineFile;

class OvTimeFileItem : public OvTimeCellItem
{
    Q_OBJECT
public:
    // The widest a name is drawn before it is elided.
    static constexpr int widestName = 400;

    OvTimeFileItem(OvTimeLineFile *file, OvTimeLayerItem *row, QObject *parent = nullptr);

    OvTimeLineFile *node() const { return m_file; }

    void paint(QPainter &painter, const OvTimeCellPaintContext &context) override;
    int startTime() const override;
    int duration() const override;
    void trimStart(int time, bool follow) override;
    void trimEnd(int time) override;
    void setStartTime(int time, bool follow) override;
    void moveToLayer(OvTimeLayerItem *row) override;
    void commitTime() override;
    OvDataPack toPack() const override;

    // The file look shared with the drop preview: the label (picture and
    // name) repeats along the cell from x0 to x1 of a band `height` high.
    // `label` caches the label image between paints.
    static void paintFileLook(QPainter &painter, const OvTimeCellPaintContext &context, int x0, int x1,
                              const QImage &label);
    // The label of a name and picture for a band of that height.
    static QImage labelImage(const QString &name, const QImage &thumbnail, int height, const QFont &base);

signals:
    void offsetChanged();

private:
    const QImage &label(int height, const QFont &base);

    OvTimeLineFile *m_file = nullptr;
    QImage m_label;
    QString m_labelName;
    qint64 m_labelPicture = 0;
};
