#pragma once
// The body of a video media item's "设置" dialog: its de-interlace mode and
// whether its HDR picture is turned into SDR. setParam takes the media item
// (OvMediaItemBase), getParam writes the two fields of an st_MediaInfoStru.
#include "dialogs/OvDialogContentBase.h"

class OvComboBox;
namespace OvUILIB {
class OvToolButton;
}

class OvVideoSetWidget : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvVideoSetWidget(QWidget *parent = nullptr);

    void setParam(void *item) override;
    void getParam(void *record) override;

    // De-interlace mode (2 automatic, 0 top field first, 1 bottom field
    // first) and the row that shows it; -1 for a mode or row outside.
    static int rowOfMode(int mode);
    static int modeOfRow(int row);

private:
    OvComboBox *deMode = nullptr;
    OvUILIB::OvToolButton *Chk_hdrConvertToSdr = nullptr;
};
