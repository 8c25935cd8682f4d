/*
 * Holds one catalog entry whose change state decides what the next save does. Setters move an
 * entry to ctUpdate unless it is still ctNew, and Delete marks it ctDelete. StageSave writes or
 * removes its INI lines, keyed by the extension text plus the type digit. CommitSave marks the
 * entry unchanged once the file is written. Built-in entries can never be deleted or lose their
 * original flag.
 */
#include "profiles/TExtension.h"

#include "common/TContractError.h"
#include "platform/TIniStorage.h"
#include "profiles/TDbValue.h"
#include "common/TExtensionText.h"

namespace {
const QString Section = QStringLiteral("Extensions");
} // namespace

// Built-in entries start matching the database; others start as ctNew.
TExtension::TExtension(const QString &TheExtension, TExtType TheExtType,
                       const QString &TheDescription, bool IsOriginal)
    : fChangeType(IsOriginal ? ctUnchanged : ctNew)
    , fExtension(TheExtension)
    , fDescription(TheDescription)
    , fOriginal(IsOriginal)
    , fType(TheExtType)
{
    // The text becomes an INI key and a profile value; refuse what would break either.
    if (!TExtensionText::IsSafe(TheExtension))
        throw TContractError(QStringLiteral("(TExtension.Create) Invalid extension passed: ")
                             + TheExtension);
}

void TExtension::Delete()
{
    if (fOriginal)
        throw TContractError(QStringLiteral(
            "(TExtension.Delete) Deleting an original extension is not allowed."));
    fChangeType = ctDelete;
}

// Only clearing is allowed; passing true throws.
void TExtension::SetChanged(bool Value)
{
    if (Value)
        throw TContractError(QStringLiteral(
            "(TExtension.SetChanged) You cannot directly change the Changed value to True"));
    fChangeType = ctUnchanged;
}

void TExtension::SetDescription(const QString &Value)
{
    if (Value == fDescription)
        return;
    fDescription = Value;
    MarkUpdated();
}

void TExtension::SetExtType(TExtType Value)
{
    if (Value == fType)
        return;
    fType = Value;
    MarkUpdated();
}

// Original can go from false to true but never back, and setting it also marks the entry
// unchanged.
void TExtension::SetOriginal(bool Value)
{
    if (fOriginal && !Value)
        throw TContractError(QStringLiteral(
            "(TExtension.SetOriginal) You cannot change Original to False after the fact"));
    fOriginal = Value;
    fChangeType = ctUnchanged;
}

void TExtension::MarkUpdated()
{
    // An entry that was never saved stays ctNew, so its first save still creates it.
    if (fChangeType != ctNew)
        fChangeType = ctUpdate;
}

void TExtension::Revive()
{
    // Whether or not it was ever saved, an update writes its line afresh.
    if (fChangeType == ctDelete)
        fChangeType = ctUpdate;
}

void TExtension::StageSave(TIniStorage &Ini)
{
    if (!Changed())
        return;
    // A blank description gets a default, for example "PNG" becomes "PNG File"; this also runs for
    // an entry being deleted.
    if (fDescription.trimmed().isEmpty())
        fDescription = fExtension + QStringLiteral(" File");
    // A changed type leaves the line under the old type digit behind unless it goes.
    for (int Digit = etImage; Digit <= etNotSet; ++Digit) {
        // Example: PNG changed from type 0 to 3 removes PNG0, PNG1, PNG2 and PNG4 to PNG7, then
        // writes PNG3. A delete removes every digit.
        if (fChangeType == ctDelete || Digit != fType)
            Ini.DeleteValue(Section, KeyFor(Digit));
    }
    // A failed write throws, so the save stops before anything is committed.
    if (fChangeType != ctDelete && !Ini.WriteString(Section, KeyFor(fType), TDbValue::Escape(fDescription)))
        throw TContractError(QStringLiteral("(TExtension.dbSave) Can't store the description of ") + fExtension);
}

void TExtension::CommitSave()
{
    // Deleted entries stay ctDelete so the store can free them after commit.
    if (fChangeType != ctDelete)
        fChangeType = ctUnchanged;
}

void TExtension::Load(TExtType TheType, const QString &TheDescription)
{
    // The original flag is left as it is.
    fType = TheType;
    fDescription = TheDescription;
    fChangeType = ctUnchanged;
}

QString TExtension::KeyFor(int TypeDigit) const
{
    // For example "PNG" with digit 0 gives the key "PNG0".
    return fExtension + QString::number(TypeDigit);
}
