#pragma once
// A transparent label with a cover picture, laid over the preview of a media
// player tile.
#include <QLabel>

class OvMaskWindget : public QLabel
{
    Q_OBJECT
public:
    explicit OvMaskWindget(QWidget *parent = nullptr);

    void setVisible(bool visible) override;

public slots:
    void hide();
};
