/*
 * Translates between one profile's INI section and a profile. Section names are "Profile-" plus a
 * number zero-padded to four digits. Read gathers NAME, KEY and the EXT and DIR lines into a plain
 * value, checking each extension against the catalog before anything reaches a profile. Write goes
 * the other way: it erases the section and writes back the name, the hotkey, the extensions
 * renumbered from zero and one line per folder. Every failure surfaces as a TContractError, either
 * from Put for a failed write or from Fail with the caller's Origin in parentheses.
 */
#include "profiles/TProfileSection.h"

#include "common/TContractError.h"
#include "platform/TIniStorage.h"
#include "profiles/TDbValue.h"
#include "profiles/TExtensionStore.h"
#include "profiles/TKeyAlphabet.h"
#include "profiles/TProfile.h"

namespace {
const QString Prefix = QStringLiteral("Profile-");
const QString NameKey = QStringLiteral("NAME");
const QString HotkeyKey = QStringLiteral("KEY");
const QString DirPrefix = QStringLiteral("DIR-");
constexpr int NumberDigits = 4;

// Builds "(Origin) Message", so errors raised by Read name the context the caller passed in.
[[noreturn]] void Fail(const QString &Origin, const QString &Message)
{
    throw TContractError(QLatin1Char('(') + Origin + QStringLiteral(") ") + Message);
}

// Only ASCII digits pass, so signs, blanks and other Unicode digits are refused before toInt runs;
// the text comes back unchanged for the caller to convert.
QString ParseDigits(const QString &Text)
{
    if (Text.isEmpty())
        throw TContractError(QStringLiteral("Value is blank"));
    for (const QChar Ch : Text) {
        if (Ch < QLatin1Char('0') || Ch > QLatin1Char('9'))
            throw TContractError(QLatin1Char('\'') + Text + QStringLiteral("' is not a valid integer value"));
    }
    return Text;
}

// Turns a failed storage write into an exception, so Write stops at the first line that cannot be
// stored instead of going on silently.
void Put(TIniStorage &Ini, const QString &Section, const QString &Key, const QString &Value)
{
    if (!Ini.WriteString(Section, Key, Value))
        throw TContractError(QStringLiteral("(TProfile.dbSave) Can't store the value of ") + Key + QStringLiteral(" in ")
                             + Section);
}
} // namespace

QString TProfileSection::SectionName(int ProfNum)
{
    // Profile 7 gives "Profile-0007"; arg only pads and never truncates, so 12345 gives
    // "Profile-12345".
    return Prefix + QStringLiteral("%1").arg(ProfNum, NumberDigits, 10, QLatin1Char('0'));
}

bool TProfileSection::IsProfileSection(const QString &Section)
{
    return Section.startsWith(Prefix, Qt::CaseSensitive);
}

int TProfileSection::ParseNumber(const QString &Section)
{
    // At most four characters after the prefix are read: "Profile-0007" yields 7, "Profile-00071"
    // also yields 7 because the fifth digit is never read, and "Profile-" yields blank text and an
    // error.
    const QString Text = Section.mid(Prefix.size(), NumberDigits);
    try {
        return ParseDigits(Text).toInt();
    } catch (const TContractError &Error) {
        // Rewraps the digit error with the loading context and the fetched text between slashes.
        throw TContractError(
            QStringLiteral("(TProfileStore.dbLoad) ERROR fetching the profile number from the database. Value fetched: /")
            + Text + QStringLiteral("/. Error: ") + TContractError::Kind() + QStringLiteral(" - ") + Error.Message());
    }
}

TProfileSection TProfileSection::Read(const TIniStorage &Ini, const QString &Section, const QString &Origin,
                                      const TExtensionStore &Catalog)
{
    TProfileSection Result;
    // A missing NAME key fails, but a NAME line with an empty value is accepted.
    if (!Ini.ValueExists(Section, NameKey))
        Fail(Origin, QStringLiteral("No name found for profile in INI file"));
    Result.Name = TDbValue::Unescape(Ini.ReadString(Section, NameKey));
    const QString Hotkey = Ini.ReadString(Section, HotkeyKey);
    // The hotkey is the first character of the stored value; an empty value or one starting with
    // '=' counts as no key. Write stores a space for no key, so " " passes here and yields a
    // space.
    if (Hotkey.isEmpty() || Hotkey.startsWith(QLatin1Char('=')))
        Fail(Origin, QStringLiteral("No assigned key found for profile in INI file"));
    Result.Key = Hotkey.at(0);

    // Lines whose key starts with neither EXT nor DIR, NAME and KEY among them, fall through both
    // branches and are ignored.
    for (const QString &Key : Ini.Keys(Section)) {
        const QString Value = TDbValue::Unescape(Ini.ReadString(Section, Key));
        if (Key.startsWith(QLatin1String("EXT"))) {
            if (Value.isEmpty())
                Fail(Origin, QStringLiteral("No extension in database record in INI file"));
            // A value of blanks only skips the lookup and fails as unknown; an extension the
            // catalog holds but has marked for deletion fails as well.
            const int Index = Value.trimmed().isEmpty() ? -1 : Catalog.GetExtension(Value);
            if (Index < 0 || Catalog.GetExtension(Index)->ChangeType() == ctDelete)
                Fail(Origin, QStringLiteral("Can't find extension in extension store."));
            Result.Extensions << Value;
        } else if (Key.startsWith(QLatin1String("DIR"))) {
            // The folder key is the one character of the key name after "DIR-".
            if (Key.size() != DirPrefix.size() + 1 || !Key.startsWith(DirPrefix)
                || !TKeyAlphabet::IsKey(Key.back())) {
                // A malformed DIR line is not an error: it is recorded as "Section/Key" for the
                // load report and the rest of the section still loads.
                Result.Skipped << Section + QLatin1Char('/') + Key;
                continue;
            }
            if (Value.isEmpty())
                Fail(Origin, QStringLiteral("No path found in database record in INI file"));
            Result.Folders.append({Key.back(), Value});
        }
    }
    return Result;
}

void TProfileSection::Write(TIniStorage &Ini, const TProfile &Profile)
{
    const QString Section = SectionName(Profile.ProfNum());
    // Erasing first drops the lines of extensions and folders the profile no longer holds; without
    // it, stale EXT or DIR lines would survive the rewrite.
    Ini.EraseSection(Section);
    Put(Ini, Section, NameKey, TDbValue::Escape(Profile.Name()));
    // NUL means "no key" as the space does, but cannot stand in a text file.
    const QChar Hotkey = Profile.AssignedKey().isNull() ? QLatin1Char(' ') : Profile.AssignedKey();
    Put(Ini, Section, HotkeyKey, QString(Hotkey));
    // Number counts only filled extension slots, so the keys stay contiguous: slots holding a,
    // nothing, b are written as EXT-000 and EXT-001.
    int Number = 0;
    for (int I = 0; I < Profile.RawExtCount(); ++I) {
        if (const TExtension *Entry = Profile.GetExtension(I))
            Put(Ini, Section, QStringLiteral("EXT-%1").arg(Number++, 3, 10, QLatin1Char('0')),
                TDbValue::Escape(Entry->Extension()));
    }
    for (int I = 0; I < Profile.FolderCount(); ++I) {
        const QString Entry = Profile.GetFolderByIdx(I);
        // Each folder becomes "DIR-" plus its one-character key, with the escaped path as the
        // value.
        Put(Ini, Section, DirPrefix + TProfile::FolderKeyOf(Entry), TDbValue::Escape(TProfile::FolderPathOf(Entry)));
    }
}
