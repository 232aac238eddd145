#include "smalldialogs/OvMediaErrorDialog.h"

#include "smalldialogs/OvMediaItemInfo.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

OvMediaErrorDialog::OvMediaErrorDialog(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvMediaErrorDialog"));
    setWindowTitle(QStringLiteral("OvMediaErrorDialog"));
    resize(405, 161);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    QLabel *typeTitle = label("label", tr("媒体类型："));
    QLabel *errorTitle = label("label_2", tr("错误原因："));
    errorTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel *pathTitle = label("label_3", tr("文件路径"));
    pathTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pathTitle->setWordWrap(true);
    type = label("type", QString());
    error = label("error", QString());
    error->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    error->setWordWrap(true);
    path = label("path", QString());
    path->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    path->setWordWrap(true);
    copy = new QPushButton(tr("复制"), this);
    copy->setObjectName(QStringLiteral("copy"));
    copy->setFixedWidth(40);
    grid->addWidget(typeTitle, 0, 0);
    grid->addWidget(type, 0, 1);
    grid->addWidget(errorTitle, 1, 0);
    grid->addWidget(error, 1, 1);
    grid->addWidget(pathTitle, 2, 0);
    grid->addWidget(path, 2, 1);
    grid->addWidget(copy, 2, 2);
    connect(copy, &QPushButton::clicked, this, &OvMediaErrorDialog::on_copy_clicked);
}

void OvMediaErrorDialog::setParam(void *param)
{
    item = static_cast<OvMediaItemInfo *>(param);
    if (!item)
        return;
    type->setText(item->mediaTypeName());
    error->setText(item->errorText());
    path->setText(item->path());
}

void OvMediaErrorDialog::on_copy_clicked()
{
    // The item's path at the moment of the click.
    if (item)
        QApplication::clipboard()->setText(item->path(), QClipboard::Clipboard);
}
