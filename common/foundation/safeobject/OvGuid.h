#pragma once
#include <QString>

// A new random GUID as 38 characters of text: "{8-4-4-4-12}" lower-case hex.
QString createGuid();
