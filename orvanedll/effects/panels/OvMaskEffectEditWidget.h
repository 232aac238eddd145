#pragma once
// The mask editor of the cover effect: a row to choose a mask picture file,
// a row with the vertex count and the selected vertex's coordinates, and the
// drawing area with the polygon to drag (RenderArea). Its owner (the cover
// panel) sets the mode and fills it, and reads the polygon or the file back
// whenever maskDataChangedSignal says something changed.
//
// Each announcement ends in a 1920 x 1080 mask made and handed to the player
// core, so a vertex drag announces at most once per frame and once more
// when the drag ends; a typed coordinate applies when its field is left or
// confirmed, not per keystroke. Showing a selected vertex never moves it. A
// chosen mask file that cannot be read from here (outside the project and
// media folders, too large, not a picture) is refused in the file row and
// changes nothing. Main thread only.
#include "dialogs/OvDialogContentBase.h"

#include <QPointF>
#include <QString>

#include <memory>

class OvFileChooser;
class QTimer;

namespace MaskEffectEditWidget_ {

class RenderArea;
struct OvMaskEffectEditForm;

class OvMaskEffectEditWidget : public OvDialogContentBase
{
    Q_OBJECT
public:
    // The time between two announcements during a drag: one display frame.
    static constexpr int dragAnnounceMs = 16;

    explicit OvMaskEffectEditWidget(QWidget *parent = nullptr);
    ~OvMaskEffectEditWidget() override;

    // True: the file row shows and the area draws the mask picture; false:
    // the vertex row shows and the area draws the polygon.
    void setImageMode(bool imageMode);
    void setMaskFilePath(const QString &path);
    QString maskFilePath() const;
    // Clamped to 3..40 in the spin box and the area alike.
    void setPointCount(int count);

    RenderArea *renderArea() const { return m_area; }
    const OvMaskEffectEditForm &form() const { return *m_form; }

public slots:
    void onPointNumChanged(int count);

signals:
    void maskDataChangedSignal();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildForm();
    void buildFileRow();
    void buildVertexRow();
    void connectArea();
    void showCurrentPoint(int index);
    void onCurrentPointMoved(const QPointF &widgetPoint);
    void onPointRemoved();
    void applyTypedCoordinate(bool x);
    void chooseMaskFile();
    void loadMaskImage(const QString &path);
    void announce();
    void announceDragStep();
    void finishDrag();

    std::unique_ptr<OvMaskEffectEditForm> m_form;
    std::unique_ptr<OvFileChooser> m_chooser;
    RenderArea *m_area = nullptr;
    QTimer *m_dragFrame = nullptr;
    bool m_dragChangePending = false;
};

} // namespace MaskEffectEditWidget_
