#pragma once
// The interface language of the assistant: `Language` in the product's
// per-user settings ("Orvane Y4", written by the main program), lower-cased,
// "zh_cn" when absent; and the translation file it names.
#include <QString>

class QTranslator;

namespace OvAssistantLanguage {
QString language();
// The file below the program's folder: the English or Russian file, else
// Qt's own Chinese one.
QString translationFile(const QString &programFolder, const QString &language);
// Loads and installs the language's file (a missing one leaves the Chinese texts).
void install(QTranslator *translator, const QString &programFolder);
} // namespace OvAssistantLanguage
