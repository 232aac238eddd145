#pragma once
// The settings page of an office item: automatic page turning and its
// interval; for Word and PDF documents inverted pages; for presentations the
// preferred mode (animations captured from the show, or page pictures) and
// the capture resolution. Built for one item and showing its values; the
// item's settings handler reads the accessors after OK.
#include "dialogs/OvDialogContentBase.h"

#include <QSize>

class OvOfficeMedia;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

class OvOfficePropertyDialog : public OvDialogContentBase
{
    Q_OBJECT
public:
    OvOfficePropertyDialog(OvOfficeMedia *item, QWidget *parent = nullptr);

    bool autoPlayChecked() const;
    int intervalMs() const;
    bool invertChecked() const;
    // 1 animation (capture) mode, 2 picture mode.
    int playMode() const;
    QSize captureSize() const;

private:
    QWidget *line(const QString &name, const QString &label, const QList<QWidget *> &widgets);
    void buildPresentationLines(OvOfficeMedia *item);
    void fillResolutions(const QSize &size);
    void applyModeRule();
    bool customSelected() const;

    QCheckBox *m_autoPlay;
    QSpinBox *m_spaceTime;
    QWidget *m_invertPane;
    QCheckBox *m_invert;
    QWidget *m_pptMode = nullptr;
    QRadioButton *m_captureMode = nullptr;
    QRadioButton *m_imageMode = nullptr;
    QButtonGroup *m_modes = nullptr;
    QWidget *m_pixPane = nullptr;
    QComboBox *m_pix = nullptr;
    QWidget *m_frameCustom = nullptr;
    QSpinBox *m_spinBoxW = nullptr;
    QSpinBox *m_spinBoxH = nullptr;
    QLabel *m_note = nullptr;
};
