#pragma once
// One key-frame effect of one placed file: a kind (0..25) with one curve
// per parameter of the kind's table, stored as the "effectItem" pack
// ("type" and one "effectLine" child per line, in line order). Items are
// made through the kind registry (OvEffectKindRegistry.h) and owned by the
// file's time effect; the lines are shared with the panes that draw them
// and forget the item when it goes.
#include "timeline/OvEffectLine.h"

#include "datapack/OvDataBinder.h"

#include <QObject>
#include <QPair>
#include <QVector>

#include <memory>

class OvProgramFileItem;
class OvTimeLine;

class OvEffectItem : public QObject
{
    Q_OBJECT
public:
    using LinePtr = std::shared_ptr<OvEffectLine>;
    // Per line, its points near a pixel, and whether one of them is not
    // selected.
    struct LineHits
    {
        QVector<OvEffectLine::Position> points;
        bool unselected = false;
    };
    struct Hits
    {
        QVector<LineHits> lines;
        bool unselected = false;
    };
    static constexpr int nearPixels = 5;

    explicit OvEffectItem(OvProgramFileItem *fileItem);
    ~OvEffectItem() override;

    virtual int type() const = 0;
    virtual QString name() const = 0;

    OvProgramFileItem *fileItem() const { return m_fileItem; }
    // Called once, right after the item is made: one line per table entry,
    // each starting at its value.
    void buildLines(const QVector<_Attribute> &table, const QVector<double> &values);
    OvDataBinder &dataBinder() { return m_dataBinder; }
    OvDataPack pack() const { return m_dataBinder.pack(); }
    // Takes a stored "effectItem" pack back: it becomes the item's pack (in
    // the place of the old one in its parent), child i goes to line i; a
    // line without a child keeps its points and adds its pack.
    void restore(OvDataPack pack);

    LinePtr line(int index) const { return m_lines.value(index); }
    const QVector<LinePtr> &lines() const { return m_lines; }
    // The file's span on the program's time line (start, end) in ms.
    QPair<int, int> timeRange() const;
    QVector<double> valuesAt(int time) const;
    // 0 at the file's start rising to 100 after the duration, and back to 0
    // over its last duration, on every line.
    void fadeIn(int duration);
    void fadeOut(int duration);
    // Sets line index's value at the ruler's time: keyed when any line has
    // key points or when constantWhenUnkeyed is false, else as the line's
    // constant value.
    void setLineValue(int index, double value, bool constantWhenUnkeyed);
    Hits pointsNear(const OvTimeLine *ruler, int x) const;
    bool hasPointNear(const OvTimeLine *ruler, int x) const;

private:
    bool anyKeyPoints() const;
    int rulerTime() const;
    void keyAt(int time, double value);

    OvProgramFileItem *m_fileItem = nullptr;
    QVector<LinePtr> m_lines;
    OvDataBinder m_dataBinder;
};
