#pragma once
// The list of the program rows of one stage: one entry per program, newest
// at the top, each holding a "programShell" container with the row.
#include <QListWidget>

class OvTimeLineCanvas;
class OvTimeLineProgram;
class OvTimeProgramWidget;

class OvTimeCanvasWidget : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int entryHeight = 375;
    // The pointer's step per wheel notch with Ctrl held, ms.
    static constexpr int wheelStepMs = 100;

    explicit OvTimeCanvasWidget(OvTimeLineCanvas *canvas, QWidget *parent = nullptr);

    OvTimeLineCanvas *canvas() const { return m_canvas; }
    void addProgramRow(OvTimeLineProgram *node);
    void removeProgramRow(OvTimeLineProgram *node);
    void swapProgramRows(OvTimeLineProgram *a, OvTimeLineProgram *b);
    void updateRowLayouts();
    OvTimeProgramWidget *rowAt(int index) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showHiddenRowsLayers(bool visible);

    OvTimeLineCanvas *m_canvas = nullptr;
};
