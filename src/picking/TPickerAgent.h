#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TProfile;

enum class TPickerAgentMoveOrCopySet { mcMove, mcCopy, mcNeither };

// What a picker button reports: the text it stands for (a profile name or a folder
// path, empty for the editor), the number of its row (profile number, or -1 for
// the profile editor) and, for the editor, the extensions a new profile starts with.
using TPickerAgentCallback = std::function<void(const QString &Text, int Number, const QStringList &ExtList)>;

// One gathered file: its real path and the extension it is matched by (upper
// case, without the dot; "(NOEXT)" for a name without a dot). The pseudo-extension
// never becomes part of a path.
struct TPickedFile
{
    QString Path;
    QString Ext;

    bool operator==(const TPickedFile &Other) const { return Path == Other.Path; }
};

// The state of one move or copy interaction: which command started it, the files
// it carries, the profiles offered, and the handlers through which the buttons of
// the current stage report a click.
class TPickerAgent
{
public:
    TPickerAgentMoveOrCopySet MovingOrCopying() const { return fMovingOrCopying; }
    void SetMovingOrCopying(TPickerAgentMoveOrCopySet Value) { fMovingOrCopying = Value; }

    // True while a batch of files is being transported.
    bool Transporting() const { return fTransporting; }
    void SetTransportingStatus(bool Value);
    // Told of every change of Transporting (the window locks its left half).
    void SetTransportingChanged(std::function<void(bool)> Handler) { fTransportingChanged = std::move(Handler); }

    // Sorted by path, without exact duplicates.
    const QList<TPickedFile> &PickedFiles() const { return fPickedFiles; }
    void SetPickedFiles(QList<TPickedFile> Files);
    void RemovePickedFile(const QString &Path);
    QStringList PickedPaths() const;

    const QList<TProfile *> &MatchingProfiles() const { return fMatchingProfiles; }
    void SetMatchingProfiles(const QList<TProfile *> &Profiles) { fMatchingProfiles = Profiles; }

    // The distinct extensions of the last pick; a new profile starts with them.
    const QStringList &PickExtensions() const { return fPickExtensions; }
    void SetPickExtensions(const QStringList &Extensions) { fPickExtensions = Extensions; }

    const TPickerAgentCallback &SelectionMadeCallBack() const { return fSelectionMadeCallBack; }
    void SetSelectionMadeCallBack(TPickerAgentCallback Callback) { fSelectionMadeCallBack = std::move(Callback); }
    const TPickerAgentCallback &ProfileEditingCallBack() const { return fProfileEditingCallBack; }
    void SetProfileEditingCallBack(TPickerAgentCallback Callback) { fProfileEditingCallBack = std::move(Callback); }

    // A click on a button of a row: rows tagged -1 open the profile editor with the
    // pick's extensions, all others report Text and the row's tag to the stage.
    // Throws TContractError when the needed handler is not set.
    void CallTheRealCallback(int RowTag, const QString &Text) const;

    // Back to the state before any command: neither moving nor copying, idle.
    void Reset();

private:
    TPickerAgentMoveOrCopySet fMovingOrCopying = TPickerAgentMoveOrCopySet::mcNeither;
    bool fTransporting = false;
    QList<TProfile *> fMatchingProfiles;
    QList<TPickedFile> fPickedFiles;
    QStringList fPickExtensions;
    TPickerAgentCallback fSelectionMadeCallBack;
    TPickerAgentCallback fProfileEditingCallBack;
    std::function<void(bool)> fTransportingChanged;
};
