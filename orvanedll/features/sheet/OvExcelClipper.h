#pragma once
// The spreadsheet's page settings: page size (or the size the item has on
// its canvas), inverted colours, page or scroll mode with automatic page
// turning or scroll speed and the gap before the sheet starts again,
// margins and background, with a page-by-page preview that scrolls in
// scroll mode while shown. Nothing reaches the item here: the host reads
// the settings after Ok (getParam or the accessors) and applies them with
// the spreadsheet setting command.
#include "media/OvSheetPages.h"

#include "dialogs/OvDialogContentBase.h"

#include <QPointer>

class OvImageViewer;
class OvOfficeMedia;
class QButtonGroup;
class QLabel;
class QSpinBox;
class QTimer;

namespace OvUILIB {
class OvToolButton;
}

class OvExcelClipper : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int previewPeriodMs = 16;

    OvExcelClipper(const ExcelSheetImage &sheet, const ExcelClipInfo &clip, OvOfficeMedia *item,
                   QWidget *parent = nullptr);
    ~OvExcelClipper() override;

    ExcelClipInfo clipInfo() const;
    bool isAutoPlay() const;
    bool isInverted() const;
    int timeInterval() const;

    // setParam(OvExcelMediaItem *) loads the item's sheet and settings;
    // getParam(ExcelClipSetting *) gives what the form shows.
    void setParam(void *param) override;
    void getParam(void *result) override;
    void getFixedSize(int &width, int &height) override;
    // Refuses (and says so in the form) while the page size is not set.
    bool onOk() override;

    const ExcelPager &pager() const { return m_pager; }
    QImage shownImage() const { return m_shown; }
    bool isPreviewRunning() const;
    // One step of the scroll preview, as its timer runs it.
    void previewStep();

public slots:
    void resplitImage();
    void slot_turn_toggled(bool turn);
    void slot_currPage_valueChanged(int page);
    void on_pickWidth_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildControls();
    void loadClip(const ExcelClipInfo &clip);
    void loadItem(OvOfficeMedia *item);
    void connectControls();
    void showFrame(double at);
    void updatePreviewTimer();
    int pageHeight() const;

    ExcelSheetImage m_sheet;
    ExcelPager m_pager;
    QPointer<OvOfficeMedia> m_item;
    QTimer *m_timer = nullptr;
    int m_position = 0;
    QImage m_shown;

    QSpinBox *width = nullptr;
    QSpinBox *height = nullptr;
    OvUILIB::OvToolButton *pickWidth = nullptr;
    OvUILIB::OvToolButton *invert = nullptr;
    OvUILIB::OvToolButton *turn = nullptr;
    OvUILIB::OvToolButton *scroll = nullptr;
    QButtonGroup *modeGroup = nullptr;
    QWidget *turnPage = nullptr;
    OvUILIB::OvToolButton *checkPlay = nullptr;
    QSpinBox *space = nullptr;
    QWidget *scrollPage = nullptr;
    QSpinBox *speed = nullptr;
    QSpinBox *endLength = nullptr;
    QSpinBox *top = nullptr;
    QSpinBox *bottom = nullptr;
    QSpinBox *left = nullptr;
    QSpinBox *right = nullptr;
    OvUILIB::OvToolButton *backColor = nullptr;
    QSpinBox *currPage = nullptr;
    QLabel *totalPage = nullptr;
    QLabel *notice = nullptr;
    OvImageViewer *widget = nullptr;
};
