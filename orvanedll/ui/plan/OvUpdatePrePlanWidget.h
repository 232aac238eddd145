#pragma once
// The parent and translation context of the pre-plan overwrite question:
// callers make one, never show it, and pass it to askUpdatePrePlan.
#include <QWidget>

class OvPrePlanMediaItem;

class OvUpdatePrePlanWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OvUpdatePrePlanWidget(QWidget *parent = nullptr) : QWidget(parent) {}
};

// Asks (unless "NoUpdatePrePlanConfirmationTip" is set) whether the
// pre-plan is to take what the current stage shows, and posts the update
// when confirmed: type 0 pre-plan, 1 main KV, 2 picture KV.
void askUpdatePrePlan(QWidget *parent, OvPrePlanMediaItem *prePlan, int type);
