#pragma once

#include <QChar>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TExtensionStore;
class TIniStorage;
class TProfile;

// One profile's section of the database ("Profile-0007"). A section is read and
// checked as a whole before any of it reaches a profile, so a bad line cannot
// leave a profile half loaded.
class TProfileSection
{
public:
    QString Name;
    QChar Key;
    QStringList Extensions;
    QList<QPair<QChar, QString>> Folders;
    QStringList Skipped; // lines left out, for the load report

    static QString SectionName(int ProfNum);
    static bool IsProfileSection(const QString &Section);
    // The number in a section name: up to four decimal digits after "Profile-".
    static int ParseNumber(const QString &Section);

    // Reads NAME, KEY and the EXT and DIR lines. Origin ("TProfileStore.dbLoad")
    // heads the error messages.
    static TProfileSection Read(const TIniStorage &Ini, const QString &Section, const QString &Origin,
                                const TExtensionStore &Catalog);
    // Replaces the profile's section by its current content.
    static void Write(TIniStorage &Ini, const TProfile &Profile);
};
