#include "timeline/OvRenderWidget.h"

#include "ovconfig/OvConfiger.h"

#include <QHBoxLayout>

#include <algorithm>

namespace {
const QString columnKey = QStringLiteral("TimeLineWidth");
}

OvRenderWidget::OvRenderWidget(QWidget *parent) : QFrame(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("renderHeader"));
    m_header->setFixedWidth(columnWidth() - 2);
    m_timeArea = new QWidget(this);
    m_timeArea->setObjectName(QStringLiteral("renderTimeArea"));
    for (QWidget *part : {m_header, m_timeArea})
        part->setAttribute(Qt::WA_TranslucentBackground);
    layout->addWidget(m_header);
    layout->addWidget(m_timeArea, 1);
}

void OvRenderWidget::setHeaderWidth(int width) { m_header->setFixedWidth(std::max(width, 0)); }

int OvRenderWidget::columnWidth()
{
    OvConfiger *store = OvConfiger::instance();
    const int stored = store ? store->getConfigInt(columnKey) : 0;
    if (stored <= 0)
        return defaultColumnWidth;
    return std::clamp(stored, minColumnWidth, maxColumnWidth);
}

void OvRenderWidget::storeColumnWidth(int width)
{
    if (OvConfiger *store = OvConfiger::instance())
        store->setConfigValue(columnKey, std::clamp(width, minColumnWidth, maxColumnWidth));
}
