/*
 * Escape replaces each "=" with "{eq}" and Unescape reverses that, for example "a=b" to "a{eq}b"
 * and back. A value that already holds "{eq}" would read back with "=", which RoundTrips reports.
 */
#include "profiles/TDbValue.h"

namespace {
const QString Equals = QStringLiteral("=");
const QString Escaped = QStringLiteral("{eq}");
} // namespace

QString TDbValue::Escape(const QString &Value)
{
    return QString(Value).replace(Equals, Escaped);
}

QString TDbValue::Unescape(const QString &Value)
{
    return QString(Value).replace(Escaped, Equals);
}

bool TDbValue::RoundTrips(const QString &Value)
{
    return !Value.contains(Escaped);
}
