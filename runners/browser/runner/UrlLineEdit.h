#pragma once
// The runner window's address line: the current page's icon (the address
// can be dragged from it), its address, and its load progress as a light
// bar behind the text while the line has no focus. It follows the current
// tab of its tab widget.
#include "runner/ExLineEdit.h"

#include <QIcon>
#include <QLabel>
#include <QUrl>

class TabWidget;
class WebView;

class UrlIconLabel : public QLabel
{
public:
    explicit UrlIconLabel(QWidget *parent = nullptr);
    void setTabWidget(TabWidget *tabs) { tabWidget = tabs; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    TabWidget *tabWidget = nullptr;
    QPoint dragStartPos;
};

class UrlLineEdit : public ExLineEdit
{
    Q_OBJECT
public:
    static constexpr const char *progressColour = "#F1F9FF";

    explicit UrlLineEdit(QWidget *parent = nullptr);
    void setTabWidget(TabWidget *tabs);
    int loadProgress() const { return progress; }
    // The progress bar's rectangle as it is drawn now; empty while focused.
    QRect progressBar() const;

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private Q_SLOTS:
    void webViewUrlChanged(const QUrl &url);
    void webViewIconChanged(const QIcon &icon);
    void setProgress(int value);

private:
    void showView(WebView *view);

    UrlIconLabel *iconLabel;
    int progress = 0;
    TabWidget *tabWidget = nullptr;
};
