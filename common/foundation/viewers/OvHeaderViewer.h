#pragma once
// A table header whose sections a closure can paint.
#include <QHeaderView>
#include <functional>

class OvHeaderViewer : public QHeaderView
{
    Q_OBJECT
public:
    using SectionPainter = std::function<void(QPainter *, const QRect &, int logicalIndex)>;

    explicit OvHeaderViewer(Qt::Orientation orientation, QWidget *parent = nullptr);

    void setSectionPainter(SectionPainter painter) { sectionPainter = std::move(painter); }
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    SectionPainter sectionPainter;
};
