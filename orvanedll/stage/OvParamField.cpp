#include "stage/OvParamField.h"

#include <algorithm>

void OvParamField::setValue(int value)
{
    value = std::clamp(value, m_minimum, m_maximum);
    if (value == m_value)
        return;
    m_value = value;
    if (m_shown)
        m_shown();
    emit valueChanged(value);
}

void OvParamField::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
    setValue(m_value);
}
