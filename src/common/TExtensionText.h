#pragma once

#include <QString>

// Rules for extension texts (JPG, MP+, (NOEXT)), shared by everything that
// produces or compares them.
class TExtensionText
{
public:
    // Longest text accepted as an extension; real ones stay far below it.
    static constexpr int MaxLength = 64;

    // Upper-cases an extension without regard to the user's locale, so that a
    // Turkish locale cannot turn "gif" into a text that matches nothing.
    static QString ToUpper(const QString &Text);

    // True when the text can be stored as (the start of) an INI key and as a
    // profile value: a valid INI key, not too long, without blanks or control
    // characters.
    static bool IsSafe(const QString &Text);
};
