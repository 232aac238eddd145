#pragma once
// The edit dialog of one timed task: instruction text, pre-plan, time of day,
// and the optional date range and weekdays. Its parameter and result are an
// st_TaskTimeStru.
#include "dialogs/OvDialogContentBase.h"

#include <array>

struct st_TaskTimeStru;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QTimeEdit;

class OvAddTaskItemWidget : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int bodyWidth = 397;
    static constexpr int bodyHeight = 223;
    static constexpr int preplanType = 0x20000;

    explicit OvAddTaskItemWidget(QWidget *parent = nullptr);

    void getFixedSize(int &width, int &height) override;
    void setParam(void *param) override;
    void getParam(void *result) override;

public Q_SLOTS:
    void onDateNoLimiteRadioButtonClicked(bool checked);
    void onDateFixedRadioButtonClicked(bool checked);
    void onWeekNoLimiteRadioButtonClicked(bool checked);
    void onWeekFixedRadioButtonClicked(bool checked);

private:
    QWidget *buildTaskRows();
    QWidget *buildDateGroup();
    QWidget *buildWeekGroup();
    void setDateFieldsEnabled(bool enabled);
    void setWeekdaysEnabled(bool enabled);
    void fillPreplans();

    QLineEdit *content = nullptr;
    QComboBox *preplans = nullptr;
    QTimeEdit *time = nullptr;
    QRadioButton *dateNoLimit = nullptr;
    QRadioButton *dateFixed = nullptr;
    QDateEdit *startDate = nullptr;
    QDateEdit *endDate = nullptr;
    QRadioButton *weekNoLimit = nullptr;
    QRadioButton *weekFixed = nullptr;
    std::array<QCheckBox *, 7> weekdays{};
};
