#pragma once

#include <QString>

// Where the history lines of file operations go: the program's history log, or
// what a test records.
class THistoryWriter
{
public:
    virtual ~THistoryWriter() = default;
    virtual void Write(const QString &Text, const QString &Category, bool Success, bool AlwaysLog,
                       const QString &ErrorText) = 0;
};
