#pragma once
// One card of a video processor: a column of four port buttons, 0 to 3.
#include <QWidget>

namespace OvUILIB {

class OvCardInOutPortControl;

class OvCardWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OvCardWidget(QWidget *parent = nullptr);

    bool isPortSelected(int index) const;
    void clearSelection();
    void setPortPicture(const QString &path, int count);
    void setPortPicture(int index, const QString &path, int count);
    void setPortSelected(int index, bool selected);
    void setPortVariant(int index, int variant);
    OvCardInOutPortControl *port(int index) const;

signals:
    void onControlClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OvCardInOutPortControl *ports[4];
};

}
