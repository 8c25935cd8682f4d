/*
 * Checks an extension typed into the new-extension dialog before it is added to the catalog. Run
 * first normalises the input in place and then applies its checks in a fixed order: missing
 * fields, characters a file name cannot hold, an existing catalog entry, and the reserved
 * no-extension key. The first failure is returned as the message shown to the user.
 */
#include "profiles/TNewExtensionCheck.h"

#include "common/TExtensionText.h"
#include "common/TExtType.h"
#include "common/TFileName.h"
#include "common/TFileNameRules.h"
#include "profiles/OneLine.h"
#include "profiles/TExtensionStore.h"

namespace {

// A period is refused on top of the file-name rules and the TExtensionText::IsSafe test.
bool HasIllegalChars(const QString &Extension)
{
    return TFileNameRules::ContainsInvalidFileNameChars(Extension) || Extension.contains(QLatin1Char('.'))
           || !TExtensionText::IsSafe(Extension);
}

} // namespace

TResult TNewExtensionCheck::Run(TNewExtensionInput &Input, const TExtensionStore &Catalog)
{
    Input.Extension = TExtensionText::ToUpper(Input.Extension).trimmed();
    Input.Description = OneLine(Input.Description).trimmed();
    // TypeIndex must be a type ordinal below etNotSet, so both -1 (nothing chosen) and etNotSet
    // itself fail here.
    if (Input.Extension.isEmpty() || Input.Description.isEmpty() || Input.TypeIndex < 0
        || Input.TypeIndex >= int(etNotSet))
        return TResult::Failure(QStringLiteral("You are missing one or more fields (or Extension Type must be set)."));
    if (HasIllegalChars(Input.Extension))
        return TResult::Failure(QStringLiteral("The entered extension contains characters that are illegal to use in "
                                               "a filename (or you have entered the period character - please omit "
                                               "that)."));
    // The lookup runs on the upper-cased text, so typing "pdf" is caught when "PDF" already
    // exists.
    if (Catalog.GetExtension(Input.Extension) >= 0)
        return TResult::Failure(QStringLiteral("An extension with that code already exists."));
    if (Input.Extension == TFileName::NoExtensionKey)
        return TResult::Failure(QStringLiteral("You cannot use that extension. It is used internally to represent a "
                                               "filename that doesn't have an extension."));
    return TResult::Success();
}
