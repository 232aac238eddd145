#pragma once
// The body of the dialog that sets one key point exactly: its time, its
// value and whether it is smooth. Every edit reaches the point at once;
// Cancel puts back what the point had when the dialog opened.
//
// The dialog runs modally while peers' commands and undo keep running on
// the main thread: it closes itself, touching nothing, when its point, its
// line or the line's effect goes meanwhile.
#include "timeline/OvEffectLine.h"

#include "dialogs/OvDialogContentBase.h"

#include <QPointer>

class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QTime;
class QTimeEdit;

namespace OvUILIB {
class OvToolButton;
}

class OvEffectPointSetDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int dayMs = 86400000;

    OvEffectPointSetDlg(OvEffectLine *line, OvEffectLine::Position point, QWidget *parent = nullptr);

    void onCancel() override;
    // Whether the point is still there to edit.
    bool targetAlive() const;

    QTimeEdit *timeEdit() const { return m_time; }
    QDoubleSpinBox *valueEdit() const { return m_value; }
    OvUILIB::OvToolButton *typeButton() const { return m_pointType; }

private slots:
    void on_time_timeChanged(const QTime &time);
    void on_value_valueChanged(double value);
    void on_pointType_toggled(bool checked);

private:
    void setupForm();
    void closeWhenGone();

    QPointer<OvEffectLine> m_line;
    QPointer<QObject> m_item;
    bool m_hadItem = false;
    int m_loadCount = 0;
    OvEffectLine::Position m_point;
    int m_savedTime = 0;
    int m_savedType = 0;
    double m_savedValue = 0;
    QGridLayout *m_grid = nullptr;
    QLabel *m_labelTime = nullptr;
    QTimeEdit *m_time = nullptr;
    QLabel *m_labelValue = nullptr;
    QDoubleSpinBox *m_value = nullptr;
    QLabel *m_labelPoint = nullptr;
    OvUILIB::OvToolButton *m_pointType = nullptr;
};
