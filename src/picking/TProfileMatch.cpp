/*
 * Decides which profiles can take a set of picked files. The constructor collects each distinct
 * extension once and scans every profile slot. Each offered profile that holds at least one safe
 * extension of the pick is kept, in slot order. Files whose extension no profile holds are
 * recorded as unmatched. Outcome turns these findings into the next step, and the static text
 * helpers give the messages and heading for that step.
 */
#include "picking/TProfileMatch.h"

#include "common/TExtensionText.h"
#include "common/TFileName.h"
#include "profiles/TProfileStore.h"

#include <QHash>

#include <algorithm>

TProfileMatch::TProfileMatch(const QList<TPickedFile> &Files, const TProfileStore &Store)
{
    // Many files share few extensions: each extension is looked up once.
    QHash<QString, bool> Matched;
    for (const TPickedFile &File : Files) {
        if (!Matched.contains(File.Ext)) {
            Matched.insert(File.Ext, false);
            // Kept in first-seen order until the sort at the end.
            fExtensions.append(File.Ext);
        }
    }
    for (int Slot = 0; Slot < Store.RawCount(); ++Slot) {
        TProfile *Profile = Store.GetProfile(Slot);
        // Null slots, deleted profiles and blank names are skipped by Offered.
        if (!Offered(Profile))
            continue;
        for (const QString &Ext : std::as_const(fExtensions)) {
            // An extension that fails IsSafe is never matched, even when a profile lists it.
            if (!TExtensionText::IsSafe(Ext) || Profile->GetExtension(Ext) < 0)
                continue;
            Matched[Ext] = true;
            // A profile matching several extensions is added once, so fProfiles keeps slot order.
            if (!fProfiles.contains(Profile))
                fProfiles.append(Profile);
        }
    }
    for (const TPickedFile &File : Files) {
        // Every extension was inserted above, so a missing key cannot occur; false means no
        // profile holds it.
        if (!Matched.value(File.Ext))
            fUnmatched.append(File);
    }
    // Sorted only after matching, so the order of fProfiles does not depend on it.
    fExtensions.sort();
}

bool TProfileMatch::Offered(const TProfile *Profile)
{
    return Profile && Profile->ChangeType() != ctDelete && !Profile->Name().trimmed().isEmpty();
}

TProfileMatch::TOutcome TProfileMatch::Outcome() const
{
    // No profile gives NoMatch; one unmatched file gives Confirm even with a single profile; all
    // matched with one profile gives PickAtOnce, and with several ShowPicker.
    if (fProfiles.isEmpty())
        return TOutcome::NoMatch;
    if (!fUnmatched.isEmpty())
        return TOutcome::Confirm;
    return fProfiles.size() == 1 ? TOutcome::PickAtOnce : TOutcome::ShowPicker;
}

QList<TProfile *> TProfileMatch::ProfilesByName() const
{
    QList<TProfile *> Sorted = fProfiles;
    // Stable, so names equal apart from case keep their slot order.
    std::stable_sort(Sorted.begin(), Sorted.end(), [](const TProfile *A, const TProfile *B) {
        return A->Name().compare(B->Name(), Qt::CaseInsensitive) < 0;
    });
    return Sorted;
}

QString TProfileMatch::ConfirmationText(const QList<TPickedFile> &Unmatched)
{
    QStringList Lines{
        QStringLiteral("You have picked one or more files whose file types have not been assigned to a profile (so"),
        QStringLiteral("Tidymoor doesn't know where to move/copy them to). Would you still like to proceed?"),
        QStringLiteral("In the next dialog, you can either create a new profile for all of the files you're"),
        QStringLiteral("moving/copying, or pick an existing profile. If you pick an existing profile, all of the"),
        QStringLiteral("files you've selected will be moved/copied to one of the folders previously set up in "),
        QStringLiteral("that profile. Here are the unmatched files:"),
        QString(),
    };
    // The unmatched paths follow the empty line, one per line.
    for (const TPickedFile &File : Unmatched)
        Lines << File.Path;
    return Lines.join(QLatin1Char('\n'));
}

QString TProfileMatch::NoMatchText()
{
    return QStringList{
        QStringLiteral("You don't have any profiles set up for the files you are moving or copying. Would"),
        QStringLiteral("you like to create one?  (All the file types you have selected will be assigned to"),
        QStringLiteral("that new profile. If you don't want that, you can select files of fewer types.)"),
    }
        .join(QLatin1Char('\n'));
}

QString TProfileMatch::Heading(TPickerAgentMoveOrCopySet Kind, const QList<TPickedFile> &Files)
{
    // Any kind other than mcMove reads "Copying ".
    QString Text = Kind == TPickerAgentMoveOrCopySet::mcMove ? QStringLiteral("Moving ") : QStringLiteral("Copying ");
    if (Files.size() == 1) {
        const TPickedFile &File = Files.first();
        return Text + TFileName::Stem(File.Path) + QStringLiteral(" (") + File.Ext + QLatin1Char(')');
    }
    // Three files being copied give "Copying 3 files...".
    return Text + QString::number(Files.size()) + QStringLiteral(" files...");
}
