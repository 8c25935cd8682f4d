/*
 * Conflict dialog for a move or copy. It shows the source and the destination side by side with
 * previews, times and sizes, check boxes that mirror fOptions, a field for a new name, and Yes,
 * Skip and Cancel buttons that end it with caYes, caNo or caCancel. On each show the options are
 * redrawn and a single-shot timer loads the previews two seconds later; done stops the timer and
 * clears both sides. TConflictResolution::CheckNewName checks the new name when the edit loses the
 * focus and again on Yes. A rejected name is replaced by the corrected text, and Yes must then be
 * pressed once more.
 */
#include "fileops/ui/TfmMoveCopyConflict.h"

#include "common/ScaleDimension.h"
#include "common/TFileName.h"
#include "common/TMessageService.h"
#include "fileops/TConflictResolution.h"
#include "fileops/ui/TConflictPreviewSide.h"
#include "platform/TVlcLibrary.h"
#include "preview/FileSize.h"
#include "preview/GetImageExt.h"
#include "preview/TFileTimes.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

// Previews load this long after each show, since the timer restarts in showEvent.
constexpr int PreviewDelayMs = 2000;
// Usual limit of the new-name edit; SetOriginalName raises it for longer names.
constexpr int NewNameMaxLength = 175;
const QString NotAvailable = QStringLiteral("n/a");

QString OrNotAvailable(const QString &Text)
{
    return Text.isEmpty() ? NotAvailable : Text;
}

// PCX and the remaining image types share the plain image panel. Non-images get the no-handler
// panel here, but Timer1Timer picks the media panel first when it can.
TConflictPreviewSide::TPanel PanelFor(TImageType Type)
{
    switch (Type) {
    case itWebP:
        return TConflictPreviewSide::pnWebP;
    case itGIF:
        return TConflictPreviewSide::pnGIF;
    case itPCX:
    case itTheRest:
        return TConflictPreviewSide::pnImage;
    case itNotAnImage:
        break;
    }
    return TConflictPreviewSide::pnNoHandler;
}

} // namespace

// The window hints give a title bar without a close button, so the dialog ends through its
// buttons. The layouts adopt the two sides, and Timer1 is owned by the dialog.
TfmMoveCopyConflict::TfmMoveCopyConflict(QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , fLeft(new TConflictPreviewSide(QStringLiteral("Left")))
    , fRight(new TConflictPreviewSide(QStringLiteral("Right")))
    , Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("fmMoveCopyConflict"));
    setWindowTitle(QStringLiteral("Tidymoor - Move/Copy Conflict Resolution"));
    setFixedSize(ScaleDimension(815), ScaleDimension(504));

    auto *Top = new QHBoxLayout;
    Top->addWidget(fLeft);
    Top->addWidget(fRight);
    auto *Layout = new QVBoxLayout(this);
    Layout->addLayout(Top, 1);
    Layout->addWidget(BuildFileInformation());
    Layout->addWidget(BuildBottomBar());

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(PreviewDelayMs);
    connect(Timer1, &QTimer::timeout, this, &TfmMoveCopyConflict::Timer1Timer);
    for (TConflictPreviewSide *Side : {fLeft, fRight})
        connect(Side, &TConflictPreviewSide::StillFailed, this,
                [this, Side](const QString &File) { ShowLoadFailure(Side, File); });
    // Syncs the boxes with fOptions before the first show.
    ShowOptions();
}

void TfmMoveCopyConflict::SetOriginalName(const QString &Value)
{
    fOriginalName = Value;
    // A Linux name may be longer than the edit's usual limit; it must fit whole.
    ledNewName->setMaxLength(std::max<int>(NewNameMaxLength, Value.size()));
    ledNewName->setText(Value);
}

void TfmMoveCopyConflict::FillFileInformation()
{
    FillSide(fSourceName, fInfoLeft);
    FillSide(fDestName, fInfoRight);
}

QString TfmMoveCopyConflict::NewName() const
{
    return ledNewName->text();
}

void TfmMoveCopyConflict::done(int Result)
{
    // Nothing keeps running or holds a picture while the dialog is not shown.
    Timer1->stop();
    fLeft->Clear();
    fRight->Clear();
    QDialog::done(Result);
}

void TfmMoveCopyConflict::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Cleared on each show, so a correction made during an earlier conflict does not require an
    // extra Yes press.
    fNameCorrected = false;
    ShowOptions();
    Timer1->start();
}

void TfmMoveCopyConflict::keyPressEvent(QKeyEvent *Event)
{
    const bool Enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    auto *Focused = qobject_cast<QPushButton *>(focusWidget());
    // Enter without modifiers clicks the focused button; with no default buttons, nothing else
    // reacts to it.
    if (Enter && Focused && Event->modifiers() == Qt::NoModifier) {
        Focused->click();
        return;
    }
    QDialog::keyPressEvent(Event);
}

bool TfmMoveCopyConflict::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched != ledNewName)
        return QDialog::eventFilter(Watched, Event);
    if (Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent *>(Event)->key();
        // Enter is consumed here and never reaches keyPressEvent.
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            // ledNewNameKeyDown: a first Enter goes to Yes, a second one confirms.
            btnYes->setFocus(Qt::TabFocusReason);
            return true;
        }
    } else if (Event->type() == QEvent::FocusOut) {
        // Leaving the window (a message box, closing) is not leaving the edit.
        const Qt::FocusReason Reason = static_cast<QFocusEvent *>(Event)->reason();
        // isVisible skips the focus loss that comes while the dialog is hiding after done.
        if (isVisible() && Reason != Qt::ActiveWindowFocusReason && Reason != Qt::PopupFocusReason)
            ledNewNameExit();
    }
    return QDialog::eventFilter(Watched, Event);
}

QWidget *TfmMoveCopyConflict::BuildFileInformation()
{
    auto *Strip = new QWidget;
    Strip->setObjectName(QStringLiteral("pnlFileInfoBottom"));
    auto *Layout = new QHBoxLayout(Strip);
    Layout->setContentsMargins(0, 0, 0, 0);
    for (const QString &Side : {QStringLiteral("Left"), QStringLiteral("Right")}) {
        // Slots 0 to 3 hold created, modified, accessed and size, the order FillSide fills them
        // in.
        QLineEdit **Edits = Side == QLatin1String("Left") ? fInfoLeft : fInfoRight;
        auto *Form = new QFormLayout;
        Edits[0] = AddInformationEdit(Form, QStringLiteral("Created"), QStringLiteral("ledCreated") + Side);
        Edits[1] = AddInformationEdit(Form, QStringLiteral("Modified"), QStringLiteral("ledModified") + Side);
        Edits[2] = AddInformationEdit(Form, QStringLiteral("Accessed"), QStringLiteral("ledAccessed") + Side);
        Edits[3] = AddInformationEdit(Form, QStringLiteral("File Size"), QStringLiteral("ledFileSize") + Side);
        Layout->addLayout(Form);
    }
    return Strip;
}

QWidget *TfmMoveCopyConflict::BuildBottomBar()
{
    auto *Bar = new QWidget;
    Bar->setObjectName(QStringLiteral("pnlConflictBottom"));
    // All three boxes report to cbAppend0000Click, which tells them apart by sender.
    cbAppend0000 = AddCheckBox(QStringLiteral("cbAppend0000"), QStringLiteral("Append \"_0000\" To Name"));
    cbDoThisForAll = AddCheckBox(QStringLiteral("cbDoThisForAll"), QStringLiteral("Do This For All Conflicts"));
    cbOverwrite = AddCheckBox(QStringLiteral("cbOverwrite"), QStringLiteral("Overwrite File"));
    auto *Boxes = new QVBoxLayout;
    for (QCheckBox *Box : {cbAppend0000, cbDoThisForAll, cbOverwrite})
        Boxes->addWidget(Box);

    ledNewName = new QLineEdit;
    ledNewName->setObjectName(QStringLiteral("ledNewName"));
    ledNewName->setMaxLength(NewNameMaxLength);
    ledNewName->installEventFilter(this);
    auto *NameLabel = new QLabel(QStringLiteral("Give the file a new name"));
    NameLabel->setBuddy(ledNewName);
    auto *Name = new QVBoxLayout;
    Name->addWidget(NameLabel);
    Name->addWidget(ledNewName);

    btnYes = AddButton(QStringLiteral("btnYes"), QStringLiteral("&Yes"));
    connect(btnYes, &QPushButton::clicked, this, &TfmMoveCopyConflict::btnYesClick);
    QPushButton *btnSkipFile = AddButton(QStringLiteral("btnSkipFile"), QStringLiteral("&Skip File"));
    // Skip and Cancel end at once, without checking the name.
    connect(btnSkipFile, &QPushButton::clicked, this, [this] { done(caNo); });
    QPushButton *btnCancel = AddButton(QStringLiteral("btnCancel"), QStringLiteral("&Cancel"));
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(caCancel); });

    auto *Layout = new QHBoxLayout(Bar);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addLayout(Boxes);
    Layout->addLayout(Name, 1);
    Layout->addWidget(new QLabel(QStringLiteral("Proceed?")));
    for (QPushButton *Button : {btnYes, btnSkipFile, btnCancel})
        Layout->addWidget(Button);
    return Bar;
}

QLineEdit *TfmMoveCopyConflict::AddInformationEdit(QFormLayout *Form, const QString &Label,
                                                   const QString &Name)
{
    auto *Edit = new QLineEdit;
    Edit->setObjectName(Name);
    Edit->setReadOnly(true);
    // Read-only information stays out of the tab order but can still be clicked to select text.
    Edit->setFocusPolicy(Qt::ClickFocus);
    Form->addRow(Label, Edit);
    return Edit;
}

QCheckBox *TfmMoveCopyConflict::AddCheckBox(const QString &Name, const QString &Text)
{
    auto *Box = new QCheckBox(Text, this);
    Box->setObjectName(Name);
    connect(Box, &QCheckBox::clicked, this, [this, Box] { cbAppend0000Click(Box); });
    return Box;
}

QPushButton *TfmMoveCopyConflict::AddButton(const QString &Name, const QString &Text)
{
    auto *Button = new QPushButton(Text, this);
    Button->setObjectName(Name);
    // No default button: Enter presses the button that has the focus, and only that.
    Button->setAutoDefault(false);
    return Button;
}

void TfmMoveCopyConflict::FillSide(const QString &File, QLineEdit *const Edits[4])
{
    TFileTimes Times;
    // Times the read leaves empty show as "n/a".
    TFileTimes::Read(File, Times);
    Edits[0]->setText(OrNotAvailable(Times.Created));
    Edits[1]->setText(OrNotAvailable(Times.Modified));
    Edits[2]->setText(OrNotAvailable(Times.Accessed));
    Edits[3]->setText(HumanReadableFileSize(File, 0));
}

void TfmMoveCopyConflict::Timer1Timer()
{
    // The media panel is used only for a non-image media pair when VLC is installed; otherwise the
    // image type picks the panel.
    const bool PlaysMedia = fImageType == itNotAnImage && fMediaPair && TVlcLibrary::Installed();
    const TConflictPreviewSide::TPanel Panel = PlaysMedia ? TConflictPreviewSide::pnMedia : PanelFor(fImageType);
    // Both sides use the same panel, since the image type is shared by the pair.
    for (TConflictPreviewSide *Side : {fLeft, fRight}) {
        const QString &File = Side == fLeft ? fSourceName : fDestName;
        Side->SetVisiblePanel(Panel);
        if (Panel == TConflictPreviewSide::pnNoHandler)
            ShowNoHandler(Side, File);
        else if (!Side->Load(Panel, File))
            ShowLoadFailure(Side, File);
    }
}

void TfmMoveCopyConflict::cbAppend0000Click(QCheckBox *Sender)
{
    // Any box that is neither Append nor Overwrite is DoThisForAll.
    if (Sender == cbAppend0000)
        fOptions.SetAppend(Sender->isChecked());
    else if (Sender == cbOverwrite)
        fOptions.SetOverwrite(Sender->isChecked());
    else
        fOptions.SetDoThisForAll(Sender->isChecked());
    // Redraws every box from fOptions after the setter, including whether DoThisForAll is enabled.
    ShowOptions();
}

void TfmMoveCopyConflict::ShowOptions()
{
    cbAppend0000->setChecked(fOptions.Append());
    cbOverwrite->setChecked(fOptions.Overwrite());
    cbDoThisForAll->setChecked(fOptions.DoThisForAll());
    cbDoThisForAll->setEnabled(fOptions.DoThisForAllEnabled());
}

bool TfmMoveCopyConflict::ledNewNameExit()
{
    const auto Check = TConflictResolution::CheckNewName(ledNewName->text(), fOriginalName);
    // A rejected name sets the flag, which btnYesClick uses to hold off closing once.
    fNameCorrected = !Check.Accepted;
    if (Check.Accepted)
        return true;
    TMessageService::Instance().Inform(Check.Message);
    ledNewName->setText(Check.Corrected);
    ledNewName->setFocus(Qt::OtherFocusReason);
    return false;
}

void TfmMoveCopyConflict::btnYesClick()
{
    // A name that was corrected on the way to this button is shown to the user
    // before anything proceeds.
    const bool JustCorrected = fNameCorrected;
    if (ledNewNameExit() && !JustCorrected)
        done(caYes);
}

void TfmMoveCopyConflict::ShowNoHandler(TConflictPreviewSide *Side, const QString &File)
{
    // NoExtensionKey marks a pair whose files have no extension.
    const QString Extension = fSourceAndDestExt == TFileName::NoExtensionKey
        ? QStringLiteral("Unknown Type (No Ext)")
        : fSourceAndDestExt + QStringLiteral(" File");
    Side->SetNoHandlerTexts(Extension, QFileInfo(File).fileName());
}

void TfmMoveCopyConflict::ShowLoadFailure(TConflictPreviewSide *Side, const QString &File)
{
    // Shown on the no-preview panel of that side only, so that the user sees why.
    const QString Detected = GetImageExt(File);
    // A detected type that differs from the files' extension suggests a misnamed file; otherwise a
    // generic display error is given.
    const QString Description = !Detected.isEmpty() && Detected != fSourceAndDestExt
        ? QStringLiteral("This might be a ") + Detected + QStringLiteral(" file (and can't be displayed ")
            + QStringLiteral("here until it's renamed)")
        : QStringLiteral("ERROR displaying the file. File may be corrupt, too big or have an invalid "
                         "image palette");
    Side->SetNoHandlerTexts(fSourceAndDestExt + QStringLiteral(" File"), Description);
    // Switches the side to the no-handler panel even after Load had shown another one.
    Side->SetVisiblePanel(TConflictPreviewSide::pnNoHandler);
}
