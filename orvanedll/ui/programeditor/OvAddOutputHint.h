#pragma once
// A note laid over the real stage while the project has no output: nothing
// the stage holds is shown anywhere until an output exists, and a machine
// with one display gets no default output. It tells how to add one (the
// screen management's "显示口" list, whose add button opens the add-output
// dialog, with "无" for a machine without a second display) and opens the
// screen management when clicked. The stage's render area is a window of
// its own, so the note is one too, raised over it. Main thread only.
#include <QLabel>

class OvAddOutputHint : public QLabel
{
    Q_OBJECT
public:
    explicit OvAddOutputHint(QWidget *parent);
    // Whether the note is wanted now: a project is open, the real stage is
    // shown and the output manager lists no output.
    static bool wanted(bool realStageShown);
    // Shown centred over `area` (in the parent's coordinates) while wanted.
    void follow(bool realStageShown, const QRect &area);

Q_SIGNALS:
    // The operator clicked the note.
    void addOutputAsked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
