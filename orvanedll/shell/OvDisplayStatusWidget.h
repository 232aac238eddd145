#pragma once
// The status bar's display footer. The displays subsystem fills it with its
// outputs' states; on its own it holds an empty row for them.
#include <QWidget>

class QHBoxLayout;

class OvDisplayStatusWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OvDisplayStatusWidget(QWidget *parent = nullptr);

    // The row the display states are added to.
    QHBoxLayout *row() const { return statusRow; }

private:
    QHBoxLayout *statusRow = nullptr;
};
