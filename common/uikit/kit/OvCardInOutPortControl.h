#pragma once
// One port button of a video processor card. It draws itself from a picture
// that holds several variants of a four-frame strip side by side; the owner
// gives each port a variant, marks it selected (variant 2) or leaves it
// unavailable (state 3).
#include <QImage>
#include <QPushButton>

namespace OvUILIB {

class OvCardInOutPortControl : public QPushButton
{
    Q_OBJECT
public:
    explicit OvCardInOutPortControl(QWidget *parent = nullptr);

    void setPicture(const QString &path, int variantCount);
    void setSelected(bool selected);
    void clearSelected();
    void setVariant(int variant);

    int portState() const { return state; }
    bool isPortSelected() const { return selected; }
    int shownVariant() const { return selected ? 2 : variant; }
    // The frame that the current state paints (null for an unknown state).
    QImage currentFrame() const;

signals:
    void onClicked(int index);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void cutVariants();
    void buildFrames(bool selected);
    void setState(int next);

    QImage picture;
    QImage variants[4];
    int variant = 1;
    int variantCount = 4;
    QImage frames[4];
    QRect frameRect;
    int state = 3;
    bool selected = false;
};

}
