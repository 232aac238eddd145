#pragma once
// The OSC address pattern match: the incoming address is the pattern, a
// binding's address the subject, both compared as UTF-8 bytes without
// backtracking. "*" skips to the first occurrence of the pattern byte after
// it (compared as a plain byte); "?" takes one byte; "[x-y]", "[list]" and
// "[!...]" are byte sets (an empty one takes any byte); "{a,b}" takes the
// first alternative that matches. A "[" or "{" without its closing bracket
// matches nothing, and nothing is read past either text's end.
#include <QString>

bool oscAddressMatch(const QString &subject, const QString &pattern);
