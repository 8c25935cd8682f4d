/*
 * Each notice makes one DialogGenerator call with a caption, a settings key, the text and options.
 * The key names the settings entry that holds the notice's "Don't Show This Again" mark. Only
 * LgFileSizeLoadWarning passes the call's result on.
 */
#include "tools/TNotices.h"

#include "tools/DialogGenerator.h"

namespace TNotices {

void SelVsCheckedNotice()
{
    // ShowDontShow lets the user tick this notice away under the key Warnings=SelVsCheckedShown.
    DialogGenerator(QStringLiteral("Tidymoor - Checked vs Selected Notice"), QStringLiteral("Warnings=SelVsCheckedShown"),
                    QStringLiteral("We noticed that you have more than one file selected but not checked. Please keep in "
                                   "mind that most operations only affect files that are checked, not selected."),
                    TDialogOption::ShowDontShow);
}

void FoldersNotDoneNotice()
{
    DialogGenerator(QStringLiteral("Tidymoor - Folder Movement Notice"), QStringLiteral("Warnings=FoldersNotDoneShown"),
                    QStringLiteral("Please note that, as of now, Tidymoor cannot be used to move or copy folders. (You "
                                   "*can* however, delete folders.) We are always evaluating new features for future "
                                   "releases..."),
                    TDialogOption::ShowDontShow);
}

bool LgFileSizeLoadWarning()
{
    // AcceptMode together with ShowDontShow gives a question whose answer is returned. Per the
    // header, a warning ticked away earlier counts as "load".
    return DialogGenerator(QStringLiteral("Tidymoor - Load Warning"), QStringLiteral("Warnings=LgFileSizeLoadWarning"),
                           QStringLiteral("Loading a very large text file with UTF-16 encoding may take a very long "
                                          "time, or even make the app unresponsive. Are you sure you want to load this?"),
                           TDialogOption::AcceptMode | TDialogOption::ShowDontShow);
}

void UpdateAvailableNotice()
{
    // This notice uses the Notices section rather than Warnings, and it passes ShowAppHeader and
    // DateMode in place of ShowDontShow.
    DialogGenerator(QStringLiteral("Tidymoor - Update Availability Notice"), QStringLiteral("Notices=UpdateAvailable"),
                    QStringLiteral("There's an update to Tidymoor available!\n\n"
                                   "Install the new version the way you installed this one, for example through your "
                                   "package manager or from the program's download page, like any other application. "
                                   "Your profiles, settings and history in the folder Tidymoor of your Documents "
                                   "folder are kept."),
                    TDialogOption::ShowAppHeader | TDialogOption::DateMode);
}

} // namespace TNotices
