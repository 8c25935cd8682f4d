/*
 * Builds the playlist dialog in code and decides on OK whether the chosen path is a new file, one
 * to append to or one to replace. The path is cleaned, checked against the name rules and tested
 * for existence, dangling links included. An existing file leads to a three-way question, and
 * overwriting needs a second confirmation. After acceptance the caller reads the two flags,
 * ChosenPath and RelativePaths; both flags false means a new file. Enter in the completer's list
 * runs the OK handling again after the suggestion is taken.
 */
#include "tools/ui/TfmCreatePlaylist.h"

#include "common/TMessageService.h"
#include "common/ui/ExecModal.h"
#include "platform/TSafeFileOps.h"
#include "tools/TPlaylistNameCheck.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The initial size in pixels; the help text takes up whatever height is spare.
constexpr int ClientWidth = 632;
constexpr int ClientHeight = 523;

const char *const Advice =
    "You can enter a new name to create a new playlist, or you may select a pre-existing playlist, in which\n"
    "case you will be asked if you want to append the new playlist to it or overwrite it.";

const char *const Help =
    "If you're creating a playlist with any relative paths, be sure to place the resulting playlist file in the "
    "root directory that directly branches out to the folders where the files are located.\n\n"
    "For example, save the playlist in /home/you/Music/Rock if you're using relative paths and you add "
    "/home/you/Music/Rock/Abba/Greatest Hits/Mama Mia.mp3.  You CANNOT create the playlist elsewhere and "
    "move it afterwards. (In this example, \"Abba/Greatest Hits/Mama Mia.mp3\" will be written.)\n\n"
    "For multi-folder playlists, it's best to place the playlist further up the directory tree rather than nearer "
    "the music files themselves. (For example, /home/you/Music is better than /home/you/Music/Rock if you're "
    "planning on mixing musical styles.)\n\n"
    "Do not cross root directory boundaries (e.g., placing the playlist in /tmp but selecting "
    "/home/you/Music/Rock/Abba/Greatest Hits/Mama Mia.mp3). This won't work!\n\n"
    "Relative paths are somewhat platform agnostic and are confirmed to work on Windows, Linux and "
    "Android. If this is not a necessary goal, you may use full paths.";

// Read-only and out of the focus chain, so the keyboard stays on the controls.
QPlainTextEdit *ReadOnlyText(const char *Text, QWidget *Parent)
{
    auto *Box = new QPlainTextEdit(QString::fromUtf8(Text), Parent);
    Box->setReadOnly(true);
    Box->setFocusPolicy(Qt::NoFocus);
    return Box;
}

} // namespace

// CustomizeWindowHint with only the title hint asks for a title bar without the default window
// buttons.
TfmCreatePlaylist::TfmCreatePlaylist(QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("fmCreatePlaylist"));
    setWindowTitle(QStringLiteral("Tidymoor - Create a New M3U Music Playlist"));
    auto *Top = ReadOnlyText(Advice, this);
    Top->setFrameShape(QFrame::NoFrame);
    // Caps the advice box at three lines of its current font.
    Top->setMaximumHeight(Top->fontMetrics().lineSpacing() * 3);
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // As the default button, OK also answers Enter in the line edit.
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &TfmCreatePlaylist::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(btnOk);
    Buttons->addWidget(btnCancel);
    auto *Layout = new QVBoxLayout(this);
    Layout->addWidget(Top);
    Layout->addWidget(BuildStyleGroup());
    // Stretch factor 1 gives the help text all the spare height.
    Layout->addWidget(BuildHelpText(), 1);
    Layout->addWidget(BuildFileEdit());
    Layout->addLayout(Buttons);
    resize(ClientWidth, ClientHeight);
    jvFileEdit->setFocus();
}

QWidget *TfmCreatePlaylist::BuildStyleGroup()
{
    auto *Group = new QGroupBox(QStringLiteral("Playlist Style"), this);
    Group->setObjectName(QStringLiteral("rgPlayListStyle"));
    rbFullPaths = new QRadioButton(QStringLiteral("&Full paths"), Group);
    rbRelativePaths = new QRadioButton(QStringLiteral("&Relative paths"), Group);
    // Each new dialog starts with full paths.
    rbFullPaths->setChecked(true);
    auto *Row = new QHBoxLayout(Group);
    Row->addWidget(rbFullPaths);
    Row->addWidget(rbRelativePaths);
    return Group;
}

QWidget *TfmCreatePlaylist::BuildHelpText()
{
    auto *Info = ReadOnlyText(Help, this);
    Info->setObjectName(QStringLiteral("memInfo"));
    QPalette Colours = Info->palette();
    // Tooltip colours set the help apart from the editable field.
    Colours.setColor(QPalette::Base, Colours.color(QPalette::ToolTipBase));
    Colours.setColor(QPalette::Text, Colours.color(QPalette::ToolTipText));
    Info->setPalette(Colours);
    return Info;
}

QWidget *TfmCreatePlaylist::BuildFileEdit()
{
    auto *Area = new QWidget(this);
    // Plain text, so that the access key reaches the edit.
    auto *Label = new QLabel(QStringLiteral("Enter a &new playlist name or select an existing playlist"), Area);
    QFont Bold = Label->font();
    Bold.setBold(true);
    Label->setFont(Bold);
    jvFileEdit = new QLineEdit(QStringLiteral("MyPlaylist.m3u"), Area);
    jvFileEdit->setObjectName(QStringLiteral("jvFileEdit"));
    // The model is owned by the edit; an empty root path lets completion cover the whole file
    // system.
    auto *Files = new QFileSystemModel(jvFileEdit);
    Files->setRootPath(QString());
    auto *Completer = new QCompleter(Files, jvFileEdit);
    jvFileEdit->setCompleter(Completer);
    // Enter on the list takes the suggestion and goes on, as Enter in the edit does.
    Completer->popup()->installEventFilter(this);
    btnBrowse = new QPushButton(QStringLiteral("&Browse..."), Area);
    connect(btnBrowse, &QPushButton::clicked, this, &TfmCreatePlaylist::Browse);
    // The label's &n access key moves focus into the edit.
    Label->setBuddy(jvFileEdit);
    auto *Row = new QHBoxLayout;
    Row->addWidget(jvFileEdit, 1);
    Row->addWidget(btnBrowse);
    auto *Layout = new QVBoxLayout(Area);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Label);
    Layout->addLayout(Row);
    return Area;
}

bool TfmCreatePlaylist::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent *>(Event)->key();
        // After the completer has put the suggestion into the edit.
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
            QMetaObject::invokeMethod(this, &TfmCreatePlaylist::btnOkClick, Qt::QueuedConnection);
    }
    // The base result lets the popup still handle Enter itself, and the queued btnOkClick runs on
    // a later pass of the event loop.
    return QDialog::eventFilter(Watched, Event);
}

// BrowseFolder is where Browse opens; it is not derived from Path.
void TfmCreatePlaylist::SetPath(const QString &Path, const QString &BrowseFolder)
{
    jvFileEdit->setText(Path);
    fBrowseFolder = BrowseFolder;
}

QString TfmCreatePlaylist::ChosenPath() const
{
    // Reading through CleanPlaylistName keeps pasted quotes and spaces out of the checks and the
    // written file.
    return CleanPlaylistName(jvFileEdit->text());
}

bool TfmCreatePlaylist::RelativePaths() const
{
    return rbRelativePaths->isChecked();
}

void TfmCreatePlaylist::Browse()
{
    QFileDialog Picker(this, QStringLiteral("Browse for a playlist, or enter a new name"), fBrowseFolder,
                       QStringLiteral("M3U playlists (*.m3u);;All files (*)"));
    Picker.setObjectName(QStringLiteral("dlgBrowse"));
    // Save mode allows a name that does not exist yet.
    Picker.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets ".m3u" added.
    Picker.setDefaultSuffix(QStringLiteral("m3u"));
    // The overwrite question is ours: append, overwrite or stop.
    Picker.setOption(QFileDialog::DontConfirmOverwrite);
    // Only the file name is preselected; the folder comes from fBrowseFolder.
    Picker.selectFile(QFileInfo(ChosenPath()).fileName());
    // The edit changes only when the picker is accepted; cancelling leaves the typed text.
    connect(&Picker, &QFileDialog::fileSelected, jvFileEdit, &QLineEdit::setText);
    ExecModal(Picker);
}

void TfmCreatePlaylist::btnOkClick()
{
    const QString Path = ChosenPath();
    // The cleaned text is written back, so the user sees what was checked, also when a message
    // follows.
    jvFileEdit->setText(Path);
    // An invalid name keeps the dialog open for correction.
    if (const QString Problem = CheckPlaylistName(Path); !Problem.isEmpty()) {
        TMessageService::Instance().Inform(Problem);
        return;
    }
    // A dangling link is there too: a new playlist must not replace it.
    if (!TSafeFileOps::Exists(Path)) {
        fDoAppend = false;
        fDoReplace = false;
        accept();
        return;
    }
    SettleExisting();
}

void TfmCreatePlaylist::SettleExisting()
{
    TMessageService &Messages = TMessageService::Instance();
    // Yes is the default answer, so Enter appends rather than overwrites.
    const auto Choice = Messages.Ask(
        QStringLiteral("That playlist already exists. Do you want to append to it?  Click \"Yes\" to append, "
                       "\"No\" to overwrite, \"Cancel\" to abort."),
        TMessageService::Yes | TMessageService::No | TMessageService::Cancel, TMessageService::Yes,
        TMessageService::Icon::Question, QStringLiteral("Tidymoor - Confirm append/overwrite"));
    if (Choice == TMessageService::Yes) {
        fDoAppend = true;
        fDoReplace = false;
        accept();
    } else if (Choice == TMessageService::No) {
        // Cancel is the default here; declining leaves the dialog open with its flags unchanged.
        if (Messages.Ask(QStringLiteral("Are you really sure you want to overwrite that playlist?"),
                         TMessageService::Ok | TMessageService::Cancel, TMessageService::Cancel)
            == TMessageService::Ok) {
            fDoAppend = false;
            fDoReplace = true;
            accept();
        }
    } else {
        // Any answer other than Yes or No rejects the whole dialog, so nothing is written.
        reject();
    }
}
