/*
 * Returns the key characters as one string, and tests a single character against the same three
 * ASCII ranges.
 */
#include "profiles/TKeyAlphabet.h"

QString TKeyAlphabet::Keys()
{
    return QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

bool TKeyAlphabet::IsKey(QChar Key)
{
    const char16_t C = Key.unicode();
    return (C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z');
}
