#pragma once
// The picture-optimisation page: the size that large pictures of the
// library are reduced to, as a width and a height of at least 20 pixels.
// Shown in a framed dialog with OK and Cancel by the media library panel;
// getParam fills a QSize.
#include "dialogs/OvDialogContentBase.h"

class QSpinBox;

class OvPictureOpt : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int minimumSide = 20;
    static constexpr int maximumSide = 16384;

    explicit OvPictureOpt(QWidget *parent = nullptr);

    void getFixedSize(int &width, int &height) override;
    // A QSize to start from (null keeps 1920 x 1080).
    void setParam(void *param) override;
    // Fills the QSize the pointer names.
    void getParam(void *result) override;

    QSpinBox *widthBox() const { return m_width; }
    QSpinBox *heightBox() const { return m_height; }

private:
    QSpinBox *m_width = nullptr;
    QSpinBox *m_height = nullptr;
};
