#pragma once

#include <QString>

#include <stdexcept>

// A broken contract of the data model. The message starts with the class and the
// operation in parentheses, so a report points straight at the caller's mistake.
class TContractError : public std::runtime_error
{
public:
    explicit TContractError(const QString &Message);

    QString Message() const { return QString::fromUtf8(what()); }
    // The kind shown in load reports ("Error: <kind> - <message>").
    static QString Kind() { return QStringLiteral("Exception"); }
};
