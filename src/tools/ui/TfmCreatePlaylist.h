#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

// Chooses the playlist file: a new name, or an existing playlist to append to or
// to overwrite. The path is checked before the dialog closes with Ok.
class TfmCreatePlaylist : public QDialog
{
    Q_OBJECT

public:
    explicit TfmCreatePlaylist(QWidget *Parent = nullptr);

    // The edit's text and the folder the browse dialog starts in.
    void SetPath(const QString &Path, const QString &BrowseFolder);
    // The chosen path, trimmed and without surrounding quotes.
    QString ChosenPath() const;
    bool RelativePaths() const;
    bool DoAppend() const { return fDoAppend; }
    // The user confirmed overwriting the existing playlist.
    bool DoReplace() const { return fDoReplace; }

    QLineEdit *jvFileEdit = nullptr;
    QPushButton *btnBrowse = nullptr;
    QRadioButton *rbFullPaths = nullptr;
    QRadioButton *rbRelativePaths = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    void btnOkClick();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QWidget *BuildStyleGroup();
    QWidget *BuildHelpText();
    QWidget *BuildFileEdit();
    void Browse();
    // The existing playlist: append (Yes), overwrite (No, then Ok), or stop.
    void SettleExisting();

    QString fBrowseFolder;
    bool fDoAppend = false;
    bool fDoReplace = false;
};
