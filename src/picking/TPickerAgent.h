#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>


class TProfile;

enum class TPickerAgentMoveOrCopySet { mcMove, mcCopy, mcNeither };

// Which picker the buttons belong to.
enum class TPickerStage { None, Profile, Folder };

// What a click on a picker button asks for: the text it stands for (a profile
// name or a folder path, empty for the editor), the number of its row (profile
// number, or -1 for the profile editor) and, for the editor, the extensions a new
// profile starts with.
struct TPickerClick
{
    enum TKind { PickProfile, PickFolder, EditProfile };
    TKind Kind = PickProfile;
    QString Text;
    int Number = -1;
    QStringList ExtList;
};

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
// it carries, the profiles offered, and the picker whose buttons show.
class TPickerAgent
{
public:
    TPickerAgentMoveOrCopySet MovingOrCopying() const { return fMovingOrCopying; }
    void SetMovingOrCopying(TPickerAgentMoveOrCopySet Value) { fMovingOrCopying = Value; }

    // Sorted by path, without exact duplicates.
    const QList<TPickedFile> &PickedFiles() const { return fPickedFiles; }
    void SetPickedFiles(QList<TPickedFile> Files);
    void RemovePickedFile(const QString &Path);
    void RemovePickedFiles(const QSet<QString> &Paths);
    QStringList PickedPaths() const;

    const QList<TProfile *> &MatchingProfiles() const { return fMatchingProfiles; }
    void SetMatchingProfiles(const QList<TProfile *> &Profiles) { fMatchingProfiles = Profiles; }

    // The distinct extensions of the last pick; a new profile starts with them.
    const QStringList &PickExtensions() const { return fPickExtensions; }
    void SetPickExtensions(const QStringList &Extensions) { fPickExtensions = Extensions; }

    TPickerStage Stage() const { return fStage; }
    void SetStage(TPickerStage Stage) { fStage = Stage; }

    // A click on a button of a row: rows tagged -1 open the profile editor with the
    // pick's extensions, all others pick Text and the row's tag in the stage.
    // Throws TContractError when no picker shows.
    TPickerClick Click(int RowTag, const QString &Text) const;

    // Back to the state before any command: neither moving nor copying.
    void Reset() { fMovingOrCopying = TPickerAgentMoveOrCopySet::mcNeither; }

private:
    TPickerAgentMoveOrCopySet fMovingOrCopying = TPickerAgentMoveOrCopySet::mcNeither;
    QList<TProfile *> fMatchingProfiles;
    QList<TPickedFile> fPickedFiles;
    QStringList fPickExtensions;
    TPickerStage fStage = TPickerStage::None;
};
