#include "runner/UrlLineEdit.h"

#include "runner/TabWidget.h"
#include "runner/WebView.h"

#include <QApplication>
#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

UrlIconLabel::UrlIconLabel(QWidget *parent) : QLabel(parent)
{
    setMinimumWidth(16);
    setMinimumHeight(16);
}

void UrlIconLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        dragStartPos = event->pos();
    QLabel::mousePressEvent(event);
}

void UrlIconLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::LeftButton
        || (event->pos() - dragStartPos).manhattanLength() <= QApplication::startDragDistance())
        return;
    WebView *view = tabWidget ? tabWidget->currentView() : nullptr;
    if (!view)
        return;
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setText(view->url());
    data->setUrls({QUrl(view->url())});
    drag->setMimeData(data);
    drag->exec();
}

UrlLineEdit::UrlLineEdit(QWidget *parent) : ExLineEdit(parent), iconLabel(new UrlIconLabel(this))
{
    setFrameShape(QFrame::NoFrame);
    setObjectName(QStringLiteral("UrlLineEdit"));
    setStyleSheet(QStringLiteral("QLabel,QPushButton,QLineEdit{background:transparent; color:#333333; border:0px;}"
                                 ".UrlLineEdit{ background:#ffffff; border-radius:3px; border:1px solid #b6b6b6;}"));
    iconLabel->setFixedSize(16, 16);
    iconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setLeftWidget(iconLabel);
}

void UrlLineEdit::showView(WebView *view)
{
    lineEdit()->setText(view->url());
    iconLabel->setPixmap(view->icon().pixmap(16, 16));
}

void UrlLineEdit::setTabWidget(TabWidget *tabs)
{
    tabWidget = tabs;
    connect(tabs, &TabWidget::loadProgress, this, &UrlLineEdit::setProgress);
    connect(tabs, &TabWidget::loadProgress, this, [this] { update(); });
    connect(tabs, &TabWidget::urlChanged, this, &UrlLineEdit::webViewUrlChanged);
    connect(tabs, &TabWidget::favIconChanged, this, &UrlLineEdit::webViewIconChanged);
    connect(tabs, &TabWidget::currentViewChanged, this, [this](WebView *view) {
        if (view)
            showView(view);
    });
    if (WebView *view = tabs->currentView()) {
        showView(view);
        iconLabel->setTabWidget(tabs);
    }
}

void UrlLineEdit::webViewUrlChanged(const QUrl &url)
{
    lineEdit()->setText(url.toDisplayString());
    lineEdit()->setCursorPosition(0);
}

void UrlLineEdit::webViewIconChanged(const QIcon &icon)
{
    iconLabel->setPixmap(icon.pixmap(16, 16));
}

void UrlLineEdit::setProgress(int value)
{
    progress = value;
}

void UrlLineEdit::focusOutEvent(QFocusEvent *event)
{
    if (lineEdit()->text().isEmpty() && tabWidget && tabWidget->currentView())
        lineEdit()->setText(tabWidget->currentView()->url());
    ExLineEdit::focusOutEvent(event);
}

QRect UrlLineEdit::progressBar() const
{
    if (hasFocus())
        return QRect();
    const QRect c = contentsArea();
    return QRect(c.topLeft(), QSize(int(float(c.width()) / 100.0f * float(progress)), c.height()));
}

void UrlLineEdit::paintEvent(QPaintEvent *event)
{
    ExLineEdit::paintEvent(event);
    const QRect bar = progressBar();
    if (bar.isEmpty())
        return;
    QPainter painter(this);
    painter.setBrush(QColor(QLatin1String(progressColour)));
    painter.setPen(Qt::transparent);
    painter.drawRect(bar);
}
