#include "uniquename/OvUniqueName.h"

#include "logging/OvLogging.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString decimalNumber(int n)
{
    return QString::number(n);
}

QStringList translatedWords(std::initializer_list<const char *> words)
{
    QStringList list;
    for (const char *word : words)
        list << QCoreApplication::translate("OvUniqueName", word);
    return list;
}

const QStringList &chineseDigitWords()
{
    static const QStringList words =
        translatedWords({"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"});
    return words;
}

// Index i is the tens word of i + 1 tens: 十 for 1, 一百 for 10.
const QStringList &chineseTensWords()
{
    static const QStringList words =
        translatedWords({"十", "二十", "三十", "四十", "五十", "六十", "七十", "八十", "九十", "一百"});
    return words;
}

} // namespace

QString chineseNumber(int n)
{
    if (n >= 0 && n <= 9)
        return chineseDigitWords().at(n);
    if (n >= 10 && n <= 100) {
        QString text = chineseTensWords().at(n / 10 - 1);
        if (n % 10 != 0)
            text += chineseDigitWords().at(n % 10);
        return text;
    }
    return QString::number(n);
}

OvUniqueName::OvUniqueName(const QString &baseName, NameTaken nameTaken, const QString &format,
                           QObject *parent)
    : QObject(parent)
    , m_baseName(baseName)
    , m_format(format)
    , m_numberText(&decimalNumber)
    , m_nameTaken(std::move(nameTaken))
{
}

OvUniqueName::OvUniqueName(const QString &baseName, TakenNames takenNames, const QString &format,
                           QObject *parent)
    : OvUniqueName(baseName,
                   NameTaken([takenNames = std::move(takenNames)](const QString &name) {
                       return takenNames && takenNames().contains(name);
                   }),
                   format, parent)
{
}

QString OvUniqueName::uniqueName() const
{
    for (int n = 1; n <= maxNumber; ++n) {
        // One pass, so a base name that contains "%2" stays as it is.
        const QString candidate = m_format.arg(m_baseName, m_numberText(n));
        if (!exists(candidate))
            return candidate;
    }
    qCWarning(lcOrvane, "OvUniqueName: every name of \"%s\" up to number %d is taken",
              qPrintable(m_baseName), maxNumber);
    return QString();
}

bool OvUniqueName::exists(const QString &name) const
{
    return m_nameTaken && m_nameTaken(name);
}

void OvUniqueName::setChineseNumbers()
{
    m_numberText = &chineseNumber;
}
