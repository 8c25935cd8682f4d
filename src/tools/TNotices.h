#pragma once

// The notices other parts of the program show through the document dialog, each
// with its "Don't Show This Again" mark in the settings file.
namespace TNotices {

// More than one file selected but not checked while moving or copying.
void SelVsCheckedNotice();
// Checked folders are left out of a move or copy.
void FoldersNotDoneNotice();
// Before a very large UTF-16 text file is loaded into the preview: true to load
// it (Ok, or ticked away earlier), false when the user cancelled.
bool LgFileSizeLoadWarning();
// A newer version is published; shown at most once in three days.
void UpdateAvailableNotice();

} // namespace TNotices
