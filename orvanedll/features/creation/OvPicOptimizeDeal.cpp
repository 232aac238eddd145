#include "features/creation/OvPicOptimizeDeal.h"

#include "media/OvPictureOptimize.h"

OvPicOptimizeDeal::OvPicOptimizeDeal(const QString &path, const QString &name, int width, int height,
                                     const QString &itemId)
    : m_explicitSize(true), m_width(width), m_height(height), m_path(path), m_name(name), m_itemId(itemId)
{
    setAutoDelete(true);
}

OvPicOptimizeDeal::OvPicOptimizeDeal(const QString &path, const QString &name, bool explicitSize)
    : m_explicitSize(explicitSize), m_path(path), m_name(name)
{
    setAutoDelete(true);
}

void OvPicOptimizeDeal::setSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void OvPicOptimizeDeal::run()
{
    OvPictureOptimize *optimiser = OvPictureOptimize::instance();
    QStringList result = m_explicitSize ? optimiser->optimizeFile(m_path, m_name, m_width, m_height)
                                        : optimiser->optimizeFile(m_path, m_name);
    result.append(m_itemId);
    emit optimizeFinish(result);
}
