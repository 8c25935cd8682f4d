/*
 * Writes a damaged file's bytes to the first free name of the form path.damaged-N, for N from 1 to
 * 999. Each name is created exclusively, so an existing copy is never touched.
 */
#include "platform/TKeptAside.h"

#include "platform/TSafeFileOps.h"

#include <QFile>

namespace {

constexpr int MaxCopies = 999;

TResult CannotKeep(const QString &Path, const QString &Reason)
{
    return TResult::Failure(QStringLiteral("Can't keep a copy of %1: %2").arg(Path, Reason));
}

} // namespace

TResult TKeptAside::Keep(const QString &Path, const QByteArray &Bytes, QString &KeptName)
{
    for (int Number = 1; Number <= MaxCopies; ++Number) {
        const QString Name = Path + QStringLiteral(".damaged-") + QString::number(Number);
        QFile Copy(Name);
        // NewOnly: a copy kept by an earlier run (or a link put there) stays as it is.
        if (!Copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A name already taken moves on to the next number, so with -1 and -2 present the copy
            // becomes -3. Any other open failure ends the search.
            if (TSafeFileOps::Exists(Name))
                continue;
            return CannotKeep(Path, Copy.errorString());
        }
        Copy.write(Bytes);
        Copy.close();
        if (Copy.error() != QFileDevice::NoError) {
            const QString Reason = Copy.errorString();
            // A copy that failed to write is removed, so its number stays free.
            Copy.remove();
            return CannotKeep(Path, Reason);
        }
        KeptName = Name;
        return TResult::Success();
    }
    return CannotKeep(Path, QStringLiteral("%1 copies are kept already").arg(MaxCopies));
}
