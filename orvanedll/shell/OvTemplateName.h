#pragma once
// Names of user templates: white space simplified, at most 32 characters,
// and nothing that could leave the template folder or confuse a file name
// (path separators, "..", control characters).
#include <QString>

class OvTemplateName
{
public:
    static constexpr int maxLength = 32;
    // The cleaned name, or an empty string with `error` set when refused.
    static QString clean(const QString &name, QString *error = nullptr);
};
