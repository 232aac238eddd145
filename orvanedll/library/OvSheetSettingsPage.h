#pragma once
// The settings page of a spreadsheet item: pages or scrolling, the page
// size, the margins, the scroll speed and gap, the background colour,
// inverted colours and automatic page turning with its interval in seconds.
// It shows the values it is given; OK is refused while the background is
// not a colour.
#include "dialogs/OvDialogContentBase.h"

#include "media/OvSheetPages.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

class OvSheetSettingsPage : public OvDialogContentBase
{
    Q_OBJECT
public:
    struct Values
    {
        OvSheetSettings sheet;
        bool inverted = false;
        bool autoPlay = false;
        int intervalMs = 10000;
    };

    explicit OvSheetSettingsPage(const Values &values, QWidget *parent = nullptr);

    Values values() const;
    // Whether the entered values can be taken (the background is a colour).
    bool isAcceptable() const;
    bool onOk() override;

    // The widgets, for the dialog's callers and tests.
    QComboBox *modeBox() const { return m_mode; }
    QSpinBox *pageWidthBox() const { return m_pageWidth; }
    QSpinBox *pageHeightBox() const { return m_pageHeight; }
    QSpinBox *leftBox() const { return m_left; }
    QSpinBox *topBox() const { return m_top; }
    QSpinBox *rightBox() const { return m_right; }
    QSpinBox *bottomBox() const { return m_bottom; }
    QSpinBox *speedBox() const { return m_speed; }
    QSpinBox *gapBox() const { return m_gap; }
    QLineEdit *backgroundEdit() const { return m_background; }
    QCheckBox *invertedBox() const { return m_inverted; }
    QCheckBox *autoPlayBox() const { return m_autoPlay; }
    QSpinBox *intervalBox() const { return m_interval; }

private:
    QSpinBox *spinBox(int minimum, int maximum, int value);

    QComboBox *m_mode;
    QSpinBox *m_pageWidth, *m_pageHeight, *m_left, *m_top, *m_right, *m_bottom, *m_speed, *m_gap;
    QLineEdit *m_background;
    QCheckBox *m_inverted, *m_autoPlay;
    QSpinBox *m_interval;
};
