#pragma once
// The main window's tool bar. Its buttons belong to the window's widget
// set, which installs its builder when it is part of the process; until then
// the bar stays empty.
#include <QToolBar>
#include <functional>

class OvToolBar : public QToolBar
{
    Q_OBJECT
public:
    using Builder = std::function<void(QToolBar *toolBar)>;

    explicit OvToolBar(QWidget *parent = nullptr);

    // Installs the builder that fills the bar (empty: none).
    static void installBuilder(const Builder &builder);
    static void build(QToolBar *toolBar);
};

// Fills the main window's tool bar with its actions.
inline void buildMainToolBar(QToolBar *toolBar)
{
    OvToolBar::build(toolBar);
}
