#include "project/OvFileTransferProgressItem.h"

#include "shell/OvShellHelpers.h"

#include <QCoreApplication>
#include <QPainter>

namespace {
constexpr int textLeft = 61;
constexpr int textMargin = 113;
constexpr int progressWidth = 60;
}

OvFileTransferProgressItem::OvFileTransferProgressItem(OvFileTransferRecordPtr record, QWidget *parent)
    : QWidget(parent), m_record(std::move(record))
{
}

void OvFileTransferProgressItem::setRecord(OvFileTransferRecordPtr record)
{
    m_record = std::move(record);
    update();
}

QString OvFileTransferProgressItem::failureText(int state)
{
    // The page's own texts for the states.
    static const char *const texts[] = {
        QT_TRANSLATE_NOOP("OvFileTransferPage", "传输中"),   QT_TRANSLATE_NOOP("OvFileTransferPage", "传输完成"),
        QT_TRANSLATE_NOOP("OvFileTransferPage", "传输失败"), QT_TRANSLATE_NOOP("OvFileTransferPage", "空间不足"),
        QT_TRANSLATE_NOOP("OvFileTransferPage", "连接断开"), QT_TRANSLATE_NOOP("OvFileTransferPage", "目标创建失败"),
        QT_TRANSLATE_NOOP("OvFileTransferPage", "请求超时")};
    if (state >= 2 && state <= 6)
        return QCoreApplication::translate("OvFileTransferPage", texts[state]);
    return tr("传输失败");
}

void OvFileTransferProgressItem::paintEvent(QPaintEvent *event)
{
    if (!m_record) {
        QWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), QColor(QStringLiteral("#212733")));
    const QRect textArea(textLeft, 0, width() - textMargin, height());
    setToolTip(m_record->path);
    if (!m_record->failed) {
        const quint64 progress = m_record->progress;
        m_record->progressText = progress == 0 ? tr("未开始") : progress < 100 ? tr("%1%").arg(progress) : tr("已完成");
        painter.fillRect(QRect(0, 0, int(qint64(width()) * qint64(qMin<quint64>(progress, 100)) / 100), height()),
                         QColor(QStringLiteral("#4473AE")));
        painter.setPen(Qt::white);
        if (width() != textMargin)
            painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                             elideFileName(m_record->path, font(), textArea.width()));
        if (width() > textLeft) {
            const QRect progressArea(width() - textLeft, 0, progressWidth, height());
            painter.drawText(progressArea, Qt::AlignCenter, elideText(m_record->progressText, font(), progressWidth));
        }
    } else {
        painter.setPen(Qt::red);
        painter.drawText(textArea, Qt::AlignCenter, failureText(m_record->state));
    }
    if (!m_record->thumbnail.isNull()) {
        const QPixmap scaled = m_record->thumbnail.scaled(48, height(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap(5, qMax(0, (height() - scaled.height()) / 2), scaled);
    }
}
