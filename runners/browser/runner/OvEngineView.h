#pragma once
// The Qt WebEngine view inside a type-1 page: a short context menu, and new
// windows the page asks for go through the function its page view sets.
#include <QWebEngineView>
#include <functional>

class OvEngineView : public QWebEngineView
{
    Q_OBJECT
public:
    using NewWindow = std::function<QWebEngineView *(QWebEnginePage::WebWindowType)>;

    explicit OvEngineView(QWidget *parent = nullptr);
    void setNewWindow(NewWindow function) { newWindow = std::move(function); }
    // The entries of the context menu for the page's context-menu data.
    void fillContextMenu(QMenu *menu);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    QWebEngineView *createWindow(QWebEnginePage::WebWindowType type) override;

private:
    NewWindow newWindow;
};
