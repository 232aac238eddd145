#pragma once
// One cell of the settings dialog's cover grid: the cover of the cell's
// first file, "#2a2a2b" for a cell without a cover, "#b46764" while a named
// cover is missing or loading, and a 4-pixel ring while selected.
#include <QFrame>
#include <QImage>

class OvDemandDataLayoutThumbFrame : public QFrame
{
    Q_OBJECT
public:
    explicit OvDemandDataLayoutThumbFrame(const QString &coverPath, QWidget *parent = nullptr);

    QString path;
    QImage image;
    bool selected = false;

protected:
    void paintEvent(QPaintEvent *event) override;
};
