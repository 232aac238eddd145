#pragma once
// The background-audio list: rows are reordered by dragging them inside
// the list (a line shows where they go) and files are added by dropping
// them from outside. A drag of rows carries only the mark
// "orvane/audioplay/viewitems"; the drop takes the rows from the list's
// own selection.
#include <QLine>
#include <QListView>
#include <QStringList>

class OvAudioPlayListView : public QListView
{
    Q_OBJECT
public:
    static const char *const rowsMimeType;

    explicit OvAudioPlayListView(QWidget *parent = nullptr);

    int dropRow() const { return m_dropRow; }
    QLine dropLine() const { return m_line; }

signals:
    // The selected rows, ascending, dropped before `dropRow`.
    void itemOrderChanged(int dropRow, QList<int> rows);
    void itemDropined(QStringList paths);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void autoScroll(const QPoint &at);

    QLine m_line;
    int m_dropRow = -1;
};
