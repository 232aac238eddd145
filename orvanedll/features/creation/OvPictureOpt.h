#pragma once
// The picture-optimisation page: the size large pictures of the library are
// reduced to, as a width and a height; a value below 20 comes back as 20.
// Shown in a framed dialog titled "启动图片优化" with OK and Cancel by the
// media library panel; getParam fills a QSize.
#include "dialogs/OvDialogContentBase.h"

class QLabel;
class QSpinBox;

class OvPictureOpt : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int minimumSide = 20;
    static constexpr int maximumSide = 9999;

    explicit OvPictureOpt(QWidget *parent = nullptr);

    void getFixedSize(int &width, int &height) override;
    // A QSize to start from (null keeps 3840 x 2160).
    void setParam(void *param) override;
    // Fills the QSize the pointer names.
    void getParam(void *result) override;
    // The texts for optimising one picture.
    void useSingleItemTexts();

    QSpinBox *widthBox() const { return m_width; }
    QSpinBox *heightBox() const { return m_height; }
    QLabel *sizeLabel() const { return m_sizeLabel; }
    QLabel *infoLabel() const { return m_info; }

private:
    QLabel *m_sizeLabel = nullptr;
    QLabel *m_info = nullptr;
    QSpinBox *m_width = nullptr;
    QSpinBox *m_height = nullptr;
};
