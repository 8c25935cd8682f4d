#pragma once

#include <QFlags>
#include <QString>

#include <functional>

class TIniStorage;

// How one call of DialogGenerator behaves.
enum class TDialogOption {
    ForceShow = 0x01,     // show even when already shown
    ShowLink = 0x02,      // the home-page link
    AcceptMode = 0x04,    // the result is true only when the user accepts
    ShowDontShow = 0x08,  // the "Don't Show This Again" check box
    ShowAppHeader = 0x10, // bitness, system and version above the text
    DateMode = 0x20,      // counts as shown for three days, recorded as a date
};
Q_DECLARE_FLAGS(TDialogOptions, TDialogOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDialogOptions)

// The settings file that holds the marks of documents and notices already shown,
// and how it is written to disk (a second instance writes these marks too).
// Until it is bound, everything counts as not shown and nothing is recorded.
void BindDialogSettings(TIniStorage *Settings, std::function<void()> WriteToDisk);

// Shows a built-in document ("ABOUT", "EULA", "WHATSNEW") or a notice named
// "Section=Key" in the document dialog, unless the settings file says it was
// already shown, and records that it was. Returns false only when the user
// declined in accept mode or the document could not be shown.
bool DialogGenerator(const QString &Caption, const QString &DocName, const QString &Text, TDialogOptions Options);

// The settings key of a built-in document for a product version "a.b.c.d": the
// licence is due again for every minor version ("a.b-EULA"), What's New for
// every release ("a.b.c-WHATSNEW"), About never counts as shown.
QString DocumentKey(const QString &DocName, const QString &Version);

// The 1-based position of the N-th occurrence of Find in Text (occurrences do not
// overlap); 0 when there are fewer, when N < 1 or Find is empty.
int GetPositionOfNthOccurence(const QString &Find, const QString &Text, int N);
