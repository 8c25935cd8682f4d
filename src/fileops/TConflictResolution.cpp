/*
 * Decides what happens when an incoming file's name is already taken. It checks a name the user
 * typed, forms numbered names, and turns a Yes from the conflict dialog into the next step. The
 * existence test is passed in as a function. Folder is joined to names as it is, so it must
 * already end with the separator. AfterYes ties the parts together: it checks the typed name
 * again, then goes through TargetWithoutDialog and FreeNumberedTarget when Append is set, and
 * otherwise uses Overwrite once.
 */
#include "fileops/TConflictResolution.h"

#include "common/TFileName.h"
#include "preview/decoders/TPhotoFormats.h"

namespace {

// Counted in UTF-8 bytes, the usual limit for a single name component on Linux file systems.
constexpr int MaxNameBytes = 255;

const QString InvalidCharactersText = QStringLiteral("Invalid characters used");
const QString ChangedExtensionText = QStringLiteral(
    "You cannot change the extension here. Please do it outside of the file/copy operation");
const QString NotANameText = QStringLiteral("The new name is not a valid file name");

// Refused even where Linux would allow them, so that the name also works on the
// FAT and NTFS volumes that files are often sorted onto.
bool HasInvalidCharacter(const QString &Name)
{
    // Control characters are refused along with these.
    static const QString Forbidden = QStringLiteral("\"<>:/\\|?*");
    for (const QChar Character : Name) {
        if (Character.category() == QChar::Other_Control || Forbidden.contains(Character))
            return true;
    }
    return false;
}

TConflictResolution::TNameCheck Refused(const QString &Message, const QString &Corrected)
{
    return {false, Message, Corrected};
}

} // namespace

TImageType TConflictResolution::ImageTypeFor(const QString &UpperExt, bool CatalogSaysImage)
{
    // UpperExt is compared with upper-case extensions written without a dot. These three get their
    // own types whatever the catalog says.
    if (UpperExt == QLatin1String("WEBP"))
        return itWebP;
    if (UpperExt == QLatin1String("GIF"))
        return itGIF;
    if (UpperExt == QLatin1String("PCX"))
        return itPCX;
    // Today's photo formats show as pictures although the catalog leaves them unsettled.
    const bool Photo = TPhotoFormats::OfExtension(UpperExt) != TPhotoFormat::None;
    return CatalogSaysImage || Photo ? itTheRest : itNotAnImage;
}

QString TConflictResolution::Caption(const QString &FileName)
{
    return QStringLiteral("Tidymoor - ") + FileName + QStringLiteral(" already ")
        + QStringLiteral("exists in the destination folder");
}

bool TConflictResolution::IsUsableFileName(const QString &Name)
{
    // This counts UTF-8 bytes, not characters: 128 two-byte characters make 256 bytes and are
    // refused.
    return !Name.isEmpty() && Name != QLatin1String(".") && Name != QLatin1String("..")
        && !Name.contains(QLatin1Char('/')) && !Name.contains(QChar(0))
        && Name.toUtf8().size() <= MaxNameBytes;
}

TConflictResolution::TNameCheck TConflictResolution::CheckNewName(const QString &Typed,
                                                                  const QString &OriginalName)
{
    // The incoming file's own name is always fine, whatever it contains.
    if (Typed == OriginalName)
        return {};
    // Only the trimmed name is judged, so whitespace-only input ends up empty and is refused as
    // not a name.
    const QString Name = Typed.trimmed();
    if (HasInvalidCharacter(Name))
        return Refused(InvalidCharactersText, OriginalName);
    if (Name.isEmpty() || Name == QLatin1String(".") || Name == QLatin1String(".."))
        return Refused(NotANameText, OriginalName);
    const QString Extension = TFileName::DottedExtension(OriginalName);
    // The comparison ignores case, so changing only the case of the extension passes.
    if (TFileName::DottedExtension(Name).toUpper() != Extension.toUpper()) {
        const QString Corrected = TFileName::Stem(Name) + Extension;
        // The suggestion keeps the typed stem with the original extension, unless that name would
        // be unusable too, for instance too long.
        return Refused(ChangedExtensionText, IsUsableFileName(Corrected) ? Corrected : OriginalName);
    }
    if (!IsUsableFileName(Name))
        return Refused(NotANameText, OriginalName);
    return {};
}

QString TConflictResolution::NumberedName(const QString &Name, int Counter)
{
    // Counter 3 puts _0003 between stem and extension. From 10000 on, the number simply grows to
    // five digits.
    return TFileName::Stem(Name) + QLatin1Char('_')
        + QStringLiteral("%1").arg(Counter, 4, 10, QLatin1Char('0')) + TFileName::DottedExtension(Name);
}

QString TConflictResolution::FreeNumberedTarget(const QString &Folder, const QString &Name,
                                                const TExistsFunction &Exists)
{
    QString Target;
    int Counter = 1;
    // Counting starts at 1 and goes on until Exists reports a free path, so Exists is asked at
    // least once.
    do
        Target = Folder + NumberedName(Name, Counter++);
    while (Exists(Target));
    return Target;
}

TConflictResolution::TStep TConflictResolution::AfterYes(const QString &Folder,
                                                          const QString &FileName,
                                                          const QString &Typed,
                                                          TConflictOptions &Options,
                                                          const TExistsFunction &Exists)
{
    // Checked again here: whatever reaches the file system stays in Folder.
    const bool Renamed = Typed != FileName && CheckNewName(Typed, FileName).Accepted;
    // A typed name that fails the check falls back to the original name instead of stopping the
    // command.
    const QString Name = Renamed ? Typed.trimmed() : FileName;

    if (Options.Append()) {
        // Numbered only while the name is taken: a free name is used as it is.
        const QString Target = TargetWithoutDialog(Folder, Name, Exists);
        // A numbered name can pass the byte limit even when Name did not. In that case the user is
        // asked again with the unnumbered path.
        if (IsUsableFileName(Target.mid(Folder.size())))
            return {TStep::Transport, Target};
        return {TStep::AskAgain, Folder + Name};
    }
    const QString Target = Folder + Name;
    if (Options.Overwrite()) {
        // Cleared before the existence check, so Overwrite covers one answer even when the target
        // turns out to be free.
        Options.ClearOverwrite();
        if (Exists(Target))
            return {TStep::Overwrite, Target};
    }
    // With neither option set, a taken name means another question, and a free one means the file
    // is moved there.
    return {Exists(Target) ? TStep::AskAgain : TStep::Transport, Target};
}

QString TConflictResolution::TargetWithoutDialog(const QString &Folder, const QString &FileName,
                                                 const TExistsFunction &Exists)
{
    const QString Target = Folder + FileName;
    // Only a taken name gets a number.
    return Exists(Target) ? FreeNumberedTarget(Folder, FileName, Exists) : Target;
}
