#include "runner/TabWidget.h"

#include "runner/BrowserFrameHeader.h"
#include "runner/WebView.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTabBar>

namespace {

const char *tabBarStyle =
    "QTabBar{background:#ffffff; padding-left:10px;}"
    "QTabBar::tab{color:#333333; font-size: 14px; font-weight: normal; background: transparent; border: 0px;"
    " border-radius:11px; min-height:24px; margin-right:1px; margin-top:5px; margin-bottom:5px;"
    " padding-left:15px; padding-right:8px;}"
    "QTabBar::tab:selected, QTabBar::tab:hover{background: #f5f5f5;}";

} // namespace

TabWidget::TabWidget(QWidget *parent) : QTabWidget(parent)
{
    QTabBar *bar = tabBar();
    bar->setStyleSheet(QLatin1String(tabBarStyle));
    bar->setTabsClosable(false);
    bar->setSelectionBehaviorOnRemove(QTabBar::SelectPreviousTab);
    bar->setMovable(true);
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QTabBar::customContextMenuRequested, this, &TabWidget::handleContextMenuRequested);
    connect(bar, &QTabBar::tabCloseRequested, this, &TabWidget::closeTab);
    connect(bar, &QTabBar::tabBarDoubleClicked, this, [this](int index) {
        if (index == -1)
            createTab();
    });
    connect(this, &QTabWidget::currentChanged, this, &TabWidget::handleCurrentChanged);
    setDocumentMode(true);
    setElideMode(Qt::ElideRight);
}

WebView *TabWidget::currentView() const
{
    return currentIndex() < 0 ? nullptr : viewAt(currentIndex());
}

WebView *TabWidget::viewAt(int index) const
{
    return qobject_cast<WebView *>(widget(index));
}

QStringList TabWidget::tabUrls() const
{
    QStringList urls;
    for (int i = 0; i < count(); ++i) {
        if (WebView *view = viewAt(i))
            urls << view->url();
    }
    return urls;
}

QString TabWidget::currentUrl() const
{
    WebView *view = currentView();
    return view ? view->url() : QString();
}

void TabWidget::setPageSize(const QSize &pageSize)
{
    size = clampedPageSize(pageSize);
    for (int i = 0; i < count(); ++i) {
        if (WebView *view = viewAt(i))
            view->resizePage(size);
    }
}

void TabWidget::fillFrame(uchar *frame)
{
    if (WebView *view = currentView())
        view->renderTo(BrowserFrameHeader::pixels(frame));
    BrowserFrameHeader::markWhole(frame, size);
}

void TabWidget::removeCurrentTab()
{
    if (currentIndex() < 0 || !currentView())
        return;
    takeTab(currentIndex(), true);
}

void TabWidget::showDevTools()
{
    WebView *view = currentView();
    if (view && view->viewType() == 2)
        QMetaObject::invokeMethod(view, "showDevTools");
}

int TabWidget::indexOfView(const WebView *view) const
{
    for (int i = 0; i < count(); ++i) {
        if (widget(i) == view)
            return i;
    }
    return -1;
}

bool TabWidget::isCurrentView(const WebView *view) const
{
    return view && view == currentView();
}

void TabWidget::setViewTitle(WebView *view, const QString &title)
{
    const int index = indexOfView(view);
    if (index < 0)
        return;
    setTabText(index, title);
    setTabToolTip(index, title);
    if (index == currentIndex())
        emit titleChanged(title);
}

void TabWidget::setViewUrl(WebView *view, const QString &url)
{
    const int index = indexOfView(view);
    if (index < 0)
        return;
    tabBar()->setTabData(index, url);
    if (index == currentIndex())
        emit urlChanged(QUrl(url));
}

void TabWidget::setViewIcon(WebView *view, const QIcon &icon)
{
    const int index = indexOfView(view);
    if (index < 0)
        return;
    setTabIcon(index, icon);
    if (index == currentIndex())
        emit favIconChanged(icon);
}

void TabWidget::setViewProgress(WebView *view, int progress)
{
    if (isCurrentView(view))
        emit loadProgress(progress);
}

void TabWidget::setViewActionEnabled(WebView *view, int action, bool enable)
{
    if (isCurrentView(view))
        emit actionEnableChanged(action, enable);
}

WebView *TabWidget::createTabLike(WebView *view)
{
    return newTab(view ? view->viewType() : defaultType);
}

void TabWidget::setUrl(const QUrl &url)
{
    if (WebView *view = currentView()) {
        view->load(url.toString());
        view->setFocus();
    }
}

WebView *TabWidget::createTab()
{
    return newTab(defaultType);
}

WebView *TabWidget::newTab(int mode)
{
    // A type without a back end gets the engine every runner has.
    auto &creators = webViewCreators();
    auto found = creators.find(mode);
    if (found == creators.end() || !found->second)
        found = creators.find(qtViewType);
    if (found == creators.end() || !found->second)
        return nullptr;
    WebView *view = found->second(this);
    if (!view)
        return nullptr;
    view->resizePage(size);
    const int index = addTab(view, tr("新建标签"));
    setCurrentIndex(index);
    return view;
}

void TabWidget::takeTab(int index, bool quietly)
{
    WebView *view = viewAt(index);
    const bool hadFocus = view->hasFocus() || view->isAncestorOf(QApplication::focusWidget());
    if (quietly) {
        const bool wasBlocked = blockSignals(true);
        removeTab(index);
        blockSignals(wasBlocked);
    } else {
        removeTab(index);
    }
    if (hadFocus && count() > 0 && currentView())
        currentView()->setFocus();
    view->hide();
    view->deleteLater();
}

void TabWidget::closeTab(int index)
{
    if (!viewAt(index))
        return;
    takeTab(index, false);
    if (count() == 0)
        newTab(defaultType);
}

void TabWidget::nextTab()
{
    if (count() > 0)
        setCurrentIndex(currentIndex() + 1 >= count() ? 0 : currentIndex() + 1);
}

void TabWidget::previousTab()
{
    if (count() > 0)
        setCurrentIndex(currentIndex() - 1 < 0 ? count() - 1 : currentIndex() - 1);
}

void TabWidget::forward()
{
    if (WebView *view = currentView())
        view->forward();
}

void TabWidget::back()
{
    if (WebView *view = currentView())
        view->back();
}

void TabWidget::reload()
{
    if (WebView *view = currentView())
        view->reload();
}

void TabWidget::handleCurrentChanged(int index)
{
    emit currentViewChanged(index < 0 ? nullptr : viewAt(index));
    emit loadFinished(true);
}

QMenu *TabWidget::contextMenuAt(const QPoint &pos)
{
    auto *menu = new QMenu;
    QAction *add = menu->addAction(tr("添加新标签页(&T)"), this, &TabWidget::createTab);
    add->setShortcut(QKeySequence::AddTab);
    const int index = tabBar()->tabAt(pos);
    if (index < 0) {
        menu->addSeparator();
    } else {
        menu->addAction(tr("克隆标签页"), this, [this, index] { cloneTab(index); });
        if (count() > 1) {
            menu->addSeparator();
            menu->addAction(tr("关闭标签页(&C)"), this, [this, index] { closeTab(index); })
                ->setShortcut(QKeySequence::Close);
            menu->addAction(tr("关闭其他标签页(&O)"), this, [this, index] { closeOtherTabs(index); });
        }
        menu->addSeparator();
        menu->addAction(tr("重新加载"), this, [this, index] { reloadTab(index); })
            ->setShortcut(QKeySequence::Refresh);
    }
    menu->addAction(tr("重新加载所有标签页"), this, &TabWidget::reloadAllTabs)->setShortcut(QKeySequence());
    return menu;
}

void TabWidget::handleContextMenuRequested(const QPoint &pos)
{
    QMenu *menu = contextMenuAt(pos);
    menu->exec(QCursor::pos());
    delete menu;
}

void TabWidget::cloneTab(int index)
{
    WebView *source = viewAt(index);
    if (!source)
        return;
    const QString address = source->url();
    if (WebView *view = newTab(defaultType))
        view->load(address);
}

void TabWidget::closeOtherTabs(int index)
{
    if (!viewAt(index))
        return;
    for (int i = count() - 1; i > index; --i)
        closeTab(i);
    for (int i = index - 1; i >= 0; --i)
        closeTab(i);
}

void TabWidget::reloadAllTabs()
{
    for (int i = 0; i < count(); ++i) {
        if (WebView *view = viewAt(i))
            view->reload();
    }
}

void TabWidget::reloadTab(int index)
{
    if (WebView *view = viewAt(index))
        view->reload();
}

void TabWidget::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    tabBar()->setTabsClosable(count() > 1);
}

void TabWidget::tabRemoved(int index)
{
    QTabWidget::tabRemoved(index);
    tabBar()->setTabsClosable(count() > 1);
}
