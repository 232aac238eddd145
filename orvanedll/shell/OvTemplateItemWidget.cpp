#include "shell/OvTemplateItemWidget.h"

#include "shell/OvStartPageSource.h"
#include "shell/OvStartupHooks.h"

#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const int newFromTemplateMessage = 1152;
const QSize pictureSize(220, 168 - OvTemplateItemWidget::barHeight);

// The template's screens on a dark canvas, the i-th in the i-th highlight
// colour, keeping the canvas's 16:9 shape inside the picture.
QPixmap layoutPicture(const QVector<QRectF> &screens)
{
    QPixmap pixmap(pictureSize);
    pixmap.fill(QColor(0x26, 0x26, 0x26));
    QPainter painter(&pixmap);
    const qreal canvasHeight = pictureSize.height() - 24;
    const qreal canvasWidth = qMin<qreal>(pictureSize.width() - 24, canvasHeight * 16 / 9);
    const QRectF canvas((pictureSize.width() - canvasWidth) / 2, 12, canvasWidth, canvasHeight);
    painter.fillRect(canvas, QColor(0x0b, 0x0b, 0x0b));
    const QVector<QColor> &colours = highlightColors();
    for (int i = 0; i < screens.size(); ++i) {
        const QRectF &s = screens.at(i);
        const QRectF area(canvas.x() + s.x() * canvas.width(), canvas.y() + s.y() * canvas.height(),
                          s.width() * canvas.width(), s.height() * canvas.height());
        QColor fill = colours.value(i % qMax(1, colours.size()), Qt::gray);
        painter.setPen(fill);
        fill.setAlpha(90);
        painter.setBrush(fill);
        painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    return pixmap;
}
}

OvTemplateItemWidget::OvTemplateItemWidget(QWidget *parent, OvStartPageSource *src)
    : QWidget(parent), source(src ? src : OvStartPageSource::shared())
{
    askDelete = [](QWidget *owner) {
        return OvTipDlg::question(owner, tr("删除模板"), tr("是否删除模板?"),
                                  OvTipDlg::StandardButtons(OvTipDlg::Yes | OvTipDlg::No))
               == OvTipDlg::Yes;
    };
    setObjectName(QStringLiteral("OvTemplateItemWidget"));
    setAttribute(Qt::WA_Hover);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("labelPicture"));
    picture->setFixedSize(pictureSize);
    picture->installEventFilter(this);
    column->addWidget(picture);

    bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("bottomBar"));
    bar->setFixedHeight(barHeight);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->installEventFilter(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 0, 6, 0);
    nameLabel = new QLabel(bar);
    nameLabel->setObjectName(QStringLiteral("labelName"));
    nameLabel->setStyleSheet(QStringLiteral("color:white;font-size:14px;background:transparent;"));
    row->addWidget(nameLabel, 1);
    btnDelete = new QPushButton(QStringLiteral("×"), bar);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnDelete->setFixedSize(24, 24);
    btnDelete->setToolTip(tr("删除模板"));
    btnDelete->setStyleSheet(QStringLiteral("QPushButton{color:#abafb2;background:transparent;border:0px;"
                                            "font-size:16px;}QPushButton:hover{color:white;}"));
    row->addWidget(btnDelete);
    column->addWidget(bar);
    setBarColour(false);
    connect(btnDelete, &QPushButton::clicked, this, &OvTemplateItemWidget::deleteTemplate);
}

void OvTemplateItemWidget::setTemplate(const QString &templateName)
{
    name = templateName;
    const OvTemplateRecord record = source->templateNamed(name);
    const int room = pictureSize.width() - 10 - 6 - btnDelete->width() - 6;
    nameLabel->setText(nameLabel->fontMetrics().elidedText(name, Qt::ElideMiddle, room));
    nameLabel->setToolTip(name);
    setToolTip(name);
    picture->setPixmap(layoutPicture(record.screens));
    btnDelete->setVisible(!record.builtIn);
}

void OvTemplateItemWidget::setBarColour(bool hovered)
{
    bar->setStyleSheet(hovered ? QStringLiteral("QWidget#bottomBar{background:#3f4040;}")
                               : QStringLiteral("QWidget#bottomBar{background:#2c2c2c;}"));
}

void OvTemplateItemWidget::enterEvent(QEvent *event)
{
    setBarColour(true);
    QWidget::enterEvent(event);
}

void OvTemplateItemWidget::leaveEvent(QEvent *event)
{
    setBarColour(false);
    QWidget::leaveEvent(event);
}

bool OvTemplateItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == picture || watched == bar) && event->type() == QEvent::MouseButtonRelease)
        requestProject();
    return QWidget::eventFilter(watched, event);
}

void OvTemplateItemWidget::requestProject()
{
    if (name.isEmpty())
        return;
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(newFromTemplateMessage, name);
}

void OvTemplateItemWidget::deleteTemplate()
{
    if (name.isEmpty() || !(askDelete && askDelete(this)))
        return;
    source->removeTemplate(name);
}
