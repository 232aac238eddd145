#pragma once
// The runner's pages, one WebView per tab. Views come from the view creator
// registry by view type; the tab texts, tool tips, icons and data follow
// what each view reports, and the current view's reports come out as the
// tab widget's own signals.
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QTabWidget>

#include <functional>
#include <QUrl>

class QMenu;
class WebView;

class TabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit TabWidget(QWidget *parent = nullptr);

    WebView *currentView() const;
    WebView *viewAt(int index) const;
    QStringList tabUrls() const;
    QString currentUrl() const;
    void setPageSize(const QSize &size);
    QSize pageSize() const { return size; }
    void setDefaultViewType(int type) { defaultType = type; }
    int defaultViewType() const { return defaultType; }
    // The current page and, once it is drawn, the header of a whole frame
    // of the page size; the pixels stay as they were without a current view.
    void fillFrame(uchar *frame);
    // Whether a frame drawn now would be read (the window's frame memory
    // says); a parked view draws nothing no one reads.
    void setFrameWanted(std::function<bool()> wanted) { frameWantedCheck = std::move(wanted); }
    bool frameWanted() const { return !frameWantedCheck || frameWantedCheck(); }
    void removeCurrentTab();
    void showDevTools();

    // Reports of the views.
    bool isCurrentView(const WebView *view) const;
    void setViewTitle(WebView *view, const QString &title);
    void setViewUrl(WebView *view, const QString &url);
    void setViewIcon(WebView *view, const QIcon &icon);
    void setViewProgress(WebView *view, int progress);
    void setViewActionEnabled(WebView *view, int action, bool enable);
    WebView *createTabLike(WebView *view);

    // The context menu of the tab bar at `pos`, as it would be shown.
    QMenu *contextMenuAt(const QPoint &pos);

Q_SIGNALS:
    void loadProgress(int progress);
    void titleChanged(const QString &title);
    void urlChanged(const QUrl &url);
    void favIconChanged(const QIcon &icon);
    void loadFinished(bool success);
    void actionEnableChanged(int action, bool enable);
    void currentViewChanged(WebView *currentView);
    void viewUpdate(int x, int y, const QImage &image);
    void totalUpdate();

public Q_SLOTS:
    void setUrl(const QUrl &url);
    WebView *createTab();
    WebView *newTab(int mode);
    void closeTab(int index);
    void nextTab();
    void previousTab();
    void forward();
    void back();
    void reload();

private Q_SLOTS:
    void handleCurrentChanged(int index);
    void handleContextMenuRequested(const QPoint &pos);
    void cloneTab(int index);
    void closeOtherTabs(int index);
    void reloadAllTabs();
    void reloadTab(int index);

protected:
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    int indexOfView(const WebView *view) const;
    void takeTab(int index, bool quietly);

    QSize size;
    std::function<bool()> frameWantedCheck;
    int defaultType = 1;
};
