#pragma once

#include <QString>

class TdMod;

// Keeps the profile database as it was at the last three starts: ".BK1" the
// latest, ".BK2" the one before, ".DEL" the oldest (deleted at the next start).
class TIniBackups
{
public:
    // Rotates the backups of the file at DatabasePath. A step that cannot be
    // done is left undone, which holds back the steps behind it until the
    // next start. Returns the text to show the user, empty when all is well.
    static QString Rotate(const QString &DatabasePath);

    // Binds the profile database and rotates its backups, telling the user
    // when that failed or the database could not be read (then nothing rotates). Once per run, at the first activation.
    static void UpdateINIBackups(TdMod &Module);

private:
    // The database was not loaded: says so, and names only backups that exist.
    static QString UnreadableText(const QString &DatabasePath, const QString &Reason);
    static QString FailureText(const QString &DatabasePath, const QString &Reason, int ErrorNumber);
};
