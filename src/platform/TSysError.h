#pragma once

#include <QString>

// The one place that turns a system error number into text for the user.
class TSysError
{
public:
    // The system's message for Errno ("No such file or directory"); never empty.
    static QString Text(int Errno);
};
