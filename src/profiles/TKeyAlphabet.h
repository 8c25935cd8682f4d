#pragma once

#include <QChar>
#include <QString>

// The characters that can be a profile's hotkey or a folder's key: 0-9, A-Z, a-z,
// in character-code order. Upper and lower case are different keys.
class TKeyAlphabet
{
public:
    static QString Keys();
    static bool IsKey(QChar Key);
    // NUL and the space both mean that no key is assigned.
    static bool IsNoKey(QChar Key) { return Key.isNull() || Key == QLatin1Char(' '); }
};
