#include "shell/window/OvTemplateItemWidget.h"

#include "shell/OvStartPageSource.h"
#include "shell/OvStartupHooks.h"

#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
const int newFromTemplateMessage = 1152;
// The built-in templates by name, as the template list names them (in the
// program's language) or by their source names.
bool isTemplate(const QString &name, const char *builtIn)
{
    return name == QString::fromUtf8(builtIn) || name == QCoreApplication::translate("OvStartPageSource", builtIn);
}
const char blankTemplate[] = "空白工程";
const char splitTemplate[] = "三分屏";
const char barStyle[] = "QFrame{background:%1;border-bottom-left-radius:4px;border-bottom-right-radius:4px;}";
}

OvTemplateItemWidget::OvTemplateItemWidget(QWidget *parent, OvStartPageSource *src)
    : QWidget(parent), source(src ? src : OvStartPageSource::shared())
{
    askDelete = [](QWidget *owner) {
        return OvTipDlg::question(owner, tr("删除模板"), tr("是否删除模板?"),
                                  OvTipDlg::StandardButtons(OvTipDlg::Yes | OvTipDlg::No))
               == OvTipDlg::Yes;
    };
    buildForm();
    connect(btnDelete, &QPushButton::clicked, this, &OvTemplateItemWidget::onDeleteTemplate);
}

void OvTemplateItemWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvTemplateItemWidget"));
    resize(200, 200);
    setMouseTracking(true);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    frameTop = new QFrame(this);
    frameTop->setObjectName(QStringLiteral("frame_2"));
    frameTop->setStyleSheet(
        QStringLiteral("background:#000000;border-top-left-radius:4px;border-top-right-radius:4px;"));
    auto *top = new QVBoxLayout(frameTop);
    top->setObjectName(QStringLiteral("verticalLayout_2"));
    top->setSpacing(6);
    top->setContentsMargins(25, 20, 25, 20);
    labelThumb = new QLabel(frameTop);
    labelThumb->setObjectName(QStringLiteral("label_thumb"));
    labelThumb->setStyleSheet(QStringLiteral("background:#000000;\ncolor:#333333;\nfont: 24px \"微软雅黑\";"));
    top->addWidget(labelThumb);
    column->addWidget(frameTop);

    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setMinimumHeight(40);
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->setContentsMargins(10, 0, 10, 0);
    labelName = new QLabel(tr("模板名称"), frame);
    labelName->setObjectName(QStringLiteral("label_name"));
    labelName->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    row->addWidget(labelName, 1);
    btnDelete = new OvUILIB::OvToolButton(frame);
    btnDelete->setObjectName(QStringLiteral("btn_delete"));
    btnDelete->setFixedSize(14, 14);
    btnDelete->setToolTip(tr("删除模板"));
    OvUILIB::setButtonImageFile(btnDelete,
                                QStringLiteral(":/monitoredit/Resources/monitoredit/btn_deleteping_dis_nor_hot_pre.png"));
    row->addWidget(btnDelete);
    column->addWidget(frame);
    setBarColour(false);
    labelThumb->installEventFilter(this);
    frame->installEventFilter(this);
}

QPushButton *OvTemplateItemWidget::deleteButton() const
{
    return btnDelete;
}

QWidget *OvTemplateItemWidget::bottomBar() const
{
    return frame;
}

void OvTemplateItemWidget::setTemplate(const QString &templateName)
{
    const OvTemplateRecord record = source->templateNamed(templateName);
    // A name the templates do not know leaves the tile unbound.
    if (record.name.isEmpty())
        return;
    screens = record.screens;
    btnDelete->setVisible(!record.builtIn);
    labelName->setText(record.name);
    name = record.name;
    labelThumb->update();
    setToolTip(name);
}

void OvTemplateItemWidget::paintLayout(QPainter &painter, const QSize &size, const QString &templateName,
                                       const QVector<QRectF> &screens)
{
    QRectF bounds(0, 0, 100, 100);
    if (!screens.isEmpty()) {
        bounds = screens.first();
        for (const QRectF &screen : screens)
            bounds = bounds.united(screen);
    }
    const float bw = float(bounds.width());
    const float bh = float(bounds.height());
    if (bw <= 0 || bh <= 0 || size.isEmpty())
        return;
    const float f = std::min(float(size.width()) / bw, float(size.height()) / bh);
    painter.scale(f, f);
    painter.translate(int((size.width() / f - bw) * 0.5f) - bounds.left(), int((size.height() / f - bh) * 0.5f) - bounds.top());
    const QVector<QColor> &colours = highlightColors();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < screens.size(); ++i) {
        const int index = isTemplate(templateName, splitTemplate) ? i % 2 : i % 7;
        painter.setBrush(colours.value(index, Qt::gray));
        const QRectF &s = screens.at(i);
        const QPointF corners[4] = {s.topLeft(), s.topRight(), s.bottomRight(), s.bottomLeft()};
        painter.drawPolygon(corners, 4);
    }
}

void OvTemplateItemWidget::paintThumbnail()
{
    QPainter painter(labelThumb);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isTemplate(name, blankTemplate)) {
        painter.setFont(labelThumb->font());
        painter.setPen(labelThumb->palette().color(QPalette::WindowText));
        painter.drawText(labelThumb->rect(), Qt::AlignCenter, name);
        return;
    }
    // The templates give their screens as shares of the canvas; drawn on a
    // canvas of 1920 x 1080 they keep its shape and centre by whole units.
    QVector<QRectF> onCanvas;
    for (const QRectF &share : qAsConst(screens))
        onCanvas.append(QRectF(share.x() * 1920, share.y() * 1080, share.width() * 1920, share.height() * 1080));
    paintLayout(painter, labelThumb->size(), name, onCanvas);
}

void OvTemplateItemWidget::setBarColour(bool hovered)
{
    frame->setStyleSheet(QString::fromLatin1(barStyle).arg(hovered ? QStringLiteral("#3f4040") : QStringLiteral("#2c2c2c")));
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
    if (watched != labelThumb && watched != frame)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        if (watched == labelThumb) {
            paintThumbnail();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        requestProject();
        break;
    case QEvent::Resize:
        if (watched == labelThumb)
            labelName->setText(labelName->fontMetrics().elidedText(name, Qt::ElideMiddle, labelThumb->width()));
        break;
    case QEvent::Enter:
        setBarColour(true);
        break;
    case QEvent::Leave:
        setBarColour(false);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void OvTemplateItemWidget::requestProject()
{
    if (name.isEmpty())
        return;
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(newFromTemplateMessage, name);
}

void OvTemplateItemWidget::onDeleteTemplate()
{
    if (name.isEmpty() || !(askDelete && askDelete(this)))
        return;
    source->removeTemplate(name);
}
