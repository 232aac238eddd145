#pragma once
// The base of the time line's rows: a header on the left, as wide as the
// time line's header column (TimeLineWidth), and a time area on the right
// whose x axis is the ruler's. Subclasses fill the header and draw in the
// time area.
#include <QFrame>

class OvRenderWidget : public QFrame
{
    Q_OBJECT
public:
    static constexpr int defaultColumnWidth = 260;
    static constexpr int minColumnWidth = 60;
    static constexpr int maxColumnWidth = 400;

    explicit OvRenderWidget(QWidget *parent = nullptr);

    QWidget *header() const { return m_header; }
    QWidget *timeArea() const { return m_timeArea; }
    void setHeaderWidth(int width);

    // The header column's width from TimeLineWidth: the designed width when
    // the setting is missing, else kept within the column line's range.
    static int columnWidth();
    static void storeColumnWidth(int width);

private:
    QWidget *m_header = nullptr;
    QWidget *m_timeArea = nullptr;
};
