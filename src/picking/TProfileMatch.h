#pragma once

#include "picking/TPickerAgent.h"

#include <QList>
#include <QStringList>

class TProfile;
class TProfileStore;

// Which profiles can take a set of picked files, by extension, and what the
// profile stage does with the result.
class TProfileMatch
{
public:
    enum class TOutcome {
        PickAtOnce, // one profile takes every file
        ShowPicker, // several profiles take every file
        Confirm,    // some files fit no profile: ask, then show the picker
        NoMatch,    // no profile fits: offer a new profile
    };

    // Profiles are taken in slot order; a profile marked for deletion or without a
    // name is not offered, and an extension that is not a safe key matches nothing.
    TProfileMatch(const QList<TPickedFile> &Files, const TProfileStore &Store);

    TOutcome Outcome() const;
    // In slot order; the picker sorts them by name (ProfilesByName).
    const QList<TProfile *> &Profiles() const { return fProfiles; }
    QList<TProfile *> ProfilesByName() const;
    const QList<TPickedFile> &Unmatched() const { return fUnmatched; }
    // The distinct extensions of all files, sorted.
    const QStringList &Extensions() const { return fExtensions; }

    static QString ConfirmationText(const QList<TPickedFile> &Unmatched);
    static QString NoMatchText();
    // "Moving photo (JPG)" or "Copying 3 files..." above the picker rows.
    static QString Heading(TPickerAgentMoveOrCopySet Kind, const QList<TPickedFile> &Files);

private:
    static bool Offered(const TProfile *Profile);

    QList<TProfile *> fProfiles;
    QList<TPickedFile> fUnmatched;
    QStringList fExtensions;
};
