#include "smalldialogs/OvContactDialog.h"

#include "smalldialogs/OvProductInfo.h"
#include "widgetart/OvWidgetArt.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QFrame *contactRow(QWidget *parent, const char *frameName, const char *layoutName, QLabel *title, QLabel *value)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(frameName));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFixedHeight(30);
    auto *row = new QHBoxLayout(frame);
    row->setObjectName(QString::fromLatin1(layoutName));
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    title->setParent(frame);
    value->setParent(frame);
    row->addWidget(title);
    row->addWidget(value);
    row->addStretch();
    return frame;
}
}

OvContactDialog::OvContactDialog(QWidget *parent) : OvDialogContentBase(parent)
{
    OvWidgetArt::ensureLoaded();
    setObjectName(QStringLiteral("OvContactDialog"));
    setWindowTitle(QStringLiteral("OvContactDialog"));
    resize(313, 386);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const OvProductInfo &info = OvProductInfo::current();
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(6);
    vertical->setContentsMargins(25, 10, 25, 10);

    const QString white = QStringLiteral("color:rgb(255,255,255);");
    // The titles take the width their text needs in the current language.
    auto *phoneTitle = new QLabel(tr("服务热线："));
    phoneTitle->setObjectName(QStringLiteral("label_2"));
    phoneTitle->setStyleSheet(white);
    auto *phones = new QLabel(info.supportPhones);
    phones->setObjectName(QStringLiteral("label_3"));
    phones->setStyleSheet(white);
    auto *webTitle = new QLabel(tr("公司网址："));
    webTitle->setObjectName(QStringLiteral("label_4"));
    webTitle->setStyleSheet(white);
    link = new QLabel;
    link->setObjectName(QStringLiteral("label_5"));
    link->setStyleSheet(white);
    link->setOpenExternalLinks(true);
    link->setText(QStringLiteral("<a href=\"%1\"><span style=\" font-size:12pt; text-decoration: underline; "
                                 "color:#2687fe;\">%1</span></a>")
                      .arg(info.webAddress.toHtmlEscaped()));
    vertical->addWidget(contactRow(this, "frame_2", "horizontalLayout", phoneTitle, phones));
    vertical->addWidget(contactRow(this, "frame_3", "horizontalLayout_2", webTitle, link));
    code = new QLabel(this);
    code->setObjectName(QStringLiteral("label_barCode"));
    code->setFixedSize(258, 258);
    code->setPixmap(QPixmap(info.qrPicture).scaled(code->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    vertical->addWidget(code);
}
