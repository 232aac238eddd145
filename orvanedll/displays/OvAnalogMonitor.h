#pragma once
// A simulated monitor window: a top-level window that plays the part of an
// output's display and shows the views of the screens laid over that output
// (each a region of a real-stage canvas, drawn by the player core into the
// window). The output manager keeps a pool of them. This is the window the
// main window's widgets will dress; the manager needs only what is here.
#include <QList>
#include <QWidget>

#include <memory>

class OvCanvasItem;
class OvMonitorItem;
class OvMonitorManager;
class OvMonitorRenderWindow;
class OvRenderRectBase;

class OvAnalogMonitor : public QWidget
{
public:
    enum RefreshFlag { RefreshSize = 1, RefreshTitle = 2, RefreshViews = 4, RefreshLook = 8, RefreshAll = 15 };

    explicit OvAnalogMonitor(QWidget *parent = nullptr);
    ~OvAnalogMonitor() override;

    // Made on first use, so never null.
    OvMonitorRenderWindow *renderWindow();
    // Binds the window to the output (null: unbinds and hides) and rebuilds
    // its views.
    void bindOutput(OvMonitorItem *output);
    OvMonitorItem *boundOutput() const { return m_output; }
    // A view of the screen's region of the canvas, where the screen lies on
    // the bound output.
    OvRenderRectBase *addScreenView(OvCanvasItem *canvas, OvMonitorItem *screen);
    // The views this window shows now.
    QList<OvRenderRectBase *> screenViews() const;
    void refreshWindow(int flags);
    // The manager whose screens the window shows (set by its pool).
    void setManager(OvMonitorManager *manager) { m_manager = manager; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    QPaintEngine *paintEngine() const override { return nullptr; }

private:
    void applyLook(OvRenderRectBase *view) const;

    OvMonitorItem *m_output = nullptr;
    OvMonitorManager *m_manager = nullptr;
    std::unique_ptr<OvMonitorRenderWindow> m_renderWindow;
};
