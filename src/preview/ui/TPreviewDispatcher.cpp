/*
 * Turns a selected path into a preview. ActOnSelected asks TPreviewDispatch for a decision, then
 * ClearThePreview empties every content control. Show records the decision in fShown and
 * fShownPath and routes the path to the picture, animation, text, document or media control.
 * Controls that finish later report through Shown, Failed or Finished. Those reports reach
 * Previewed or Finish, and Finish drops any report whose path no longer matches fShownPath.
 * Encoding and word-wrap changes replay the shown text path through ActOnSelected.
 */
#include "preview/ui/TPreviewDispatcher.h"

#include "common/TShell.h"
#include "common/TTrace.h"
#include "preview/TPreviewShell.h"
#include "preview/ui/TPreviewPanels.h"
#include "preview/FileSize.h"
#include "preview/TMediaPreviewer.h"
#include "preview/TOfficeConverter.h"
#include "preview/TSystemCritical.h"
#include "preview/ui/TAnimationPanel.h"
#include "preview/ui/TDocumentPreview.h"
#include "preview/ui/TPicturePanel.h"
#include "preview/ui/TTextPreview.h"

#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QTextBrowser>

namespace {

// The background SVG pictures get in dark mode, as the text previews do.
const QColor DarkModePreviewColour(184, 134, 11);

// Each panel is expected to have a layout already. The content control fills it and becomes the
// layout's child.
void Fill(QWidget *Panel, QWidget *Content)
{
    Panel->layout()->addWidget(Content);
}

} // namespace

TPreviewDispatcher::TPreviewDispatcher(TPreviewPanels &Panels, const TPreviewShell &Shell, QObject *Parent)
    : QObject(Parent)
    , fPanels(Panels)
    , fShell(Shell)
    , fPicture(new TPicturePanel(QStringLiteral("imgSupported")))
    , fWebP(new TAnimationPanel(QStringLiteral("skiaAnimatedImg")))
    , fGIF(new TAnimationPanel(QStringLiteral("jvGIF")))
    , fText(new TTextPreview)
    , fDocument(new TDocumentPreview)
{
    Fill(Panels.pnlPreviewImg, fPicture);
    Fill(Panels.pnlPreviewImgWebP, fWebP);
    Fill(Panels.pnlPreviewGIF, fGIF);
    Fill(Panels.pnlPreviewText, fText);
    Fill(Panels.pnlPreviewJam, fDocument);
    // Every control ends in either Previewed or Finish. Finish's path check discards results that
    // come from an earlier selection.
    connect(fPicture, &TPicturePanel::Shown, this, &TPreviewDispatcher::Previewed);
    connect(fPicture, &TPicturePanel::Failed, this, &TPreviewDispatcher::Finish);
    for (TAnimationPanel *Animation : {fWebP, fGIF}) {
        connect(Animation, &TAnimationPanel::Shown, this, &TPreviewDispatcher::Previewed);
        connect(Animation, &TAnimationPanel::Failed, this, &TPreviewDispatcher::Finish);
    }
    connect(fText, &TTextPreview::Finished, this, &TPreviewDispatcher::Finish);
    connect(fDocument, &TDocumentPreview::Shown, this, &TPreviewDispatcher::Previewed);
    connect(fDocument, &TDocumentPreview::Failed, this, &TPreviewDispatcher::Finish);
}

TPreviewDispatcher::~TPreviewDispatcher() = default;

void TPreviewDispatcher::ActOnSelected(const QString &TheFileName, int TheItemIdx, bool IsFolder)
{
    TRACK_ROUTINE("ActOnSelected");
    if (!fShell.StartupFinished() || !fShell.FileListShowing())
        return;
    // Names are opened as they are: "notes.txt " is a legal name.
    if (TheFileName.trimmed().isEmpty())
        return;
    const QString Path = TheFileName; // a copy: a reload passes fShownPath, which the clear empties
    // Only a video keeps the computer awake from the start; audio does once it plays.
    TSystemCritical::Instance().SetIsCritical(false);
    // The selection has moved on since the request was made.
    if (TheItemIdx >= 0 && TheItemIdx != fShell.CurrentRow())
        return;
    TPreviewSettings Settings = fShell.Settings();
    // Without a media previewer set, the rules are told that no player exists.
    Settings.MediaPlayerAvailable = fMedia && fMedia->IsAvailable();
    // A function is stored rather than a value, so the converter program is looked up when it is
    // called, not here.
    Settings.OfficeConverterAvailable = [] { return !TOfficeConverter::Program().isEmpty(); };
    // The rules learn the type of an extension from the shell.
    const TPreviewDecision Decision = TPreviewDispatch([this](const QString &Ext) { return fShell.ExtTypeOf(Ext); }).Decide(Path, IsFolder, Settings);
    if (Decision.Kind == TPreviewKind::Nothing)
        return; // the path is gone

    // The clear comes only after the decision, so a vanished path leaves the last preview in
    // place.
    ClearThePreview(false);
    // For "/home/a/notes.txt", the name sent is "notes.txt".
    emit PreviewStarted(QFileInfo(Path).fileName(), TheItemIdx);
    // The folder of every previewed file becomes the most recent folder, spelt
    // as the recent-folder list keeps folders, without the trailing "/".
    if (!IsFolder)
        emit FolderVisited(QFileInfo(Path).absolutePath());
    Show(Decision, Path);
}

void TPreviewDispatcher::ClearThePreview(bool ShowNoHandler)
{
    // Playback is stopped before the other controls are emptied, so the media file is let go too.
    if (fMedia)
        fMedia->StopPlaybackAndWait(TShell::StopPlaybackTimeoutMs);
    fDocument->Clear();
    fText->Clear(); // a large text would otherwise stay in memory
    fPicture->Clear();
    fWebP->Clear();
    fGIF->Clear();
    // With fShownPath empty, any later Finish for the old path fails its path check and is
    // dropped.
    fShown = TPreviewDecision();
    fShownPath.clear();
    // Without ShowNoHandler, the front panel is left as it is; only the contents go.
    if (!ShowNoHandler)
        return;
    emit PanelWanted(fPanels.pnlPreviewNoHandler);
    if (fShell.StartupFinished())
        fPanels.lblExtName->clear(); // before that it says the program is loading
    fPanels.redNoHandlerDesc->clear();
}

void TPreviewDispatcher::ShowExplanation(const TExplanation &Explanation)
{
    emit PanelWanted(fPanels.pnlPreviewNoHandler);
    fPanels.lblExtName->setText(Explanation.Caption);
    QTextBrowser *Lines = fPanels.redNoHandlerDesc;
    Lines->clear();
    for (const QString &Line : Explanation.Lines) {
        // Escaping keeps characters that look like markup showing as text.
        Lines->append(Line.toHtmlEscaped());
        Lines->setAlignment(Explanation.Alignment);
    }
}

void TPreviewDispatcher::SetEncoding(TPreviewEncoding Encoding)
{
    fEncoding = Encoding;
    ReloadShownText();
}

void TPreviewDispatcher::WordWrapChanged()
{
    ReloadShownText();
}

void TPreviewDispatcher::PrefetchPictures(const QStringList &Candidates)
{
    // This does nothing unless a still picture is showing.
    if (fShown.Kind != TPreviewKind::Picture)
        return;
    const TPreviewDispatch Dispatch([this](const QString &Ext) { return fShell.ExtTypeOf(Ext); });
    const TPreviewSettings Settings = fShell.Settings();
    QStringList Pictures;
    for (const QString &Path : Candidates) {
        // Each candidate goes through the same rules as a selection of a file. Only the Picture
        // kind is kept, so WebP and GIF files are never prefetched.
        if (Dispatch.Decide(Path, false, Settings).Kind == TPreviewKind::Picture)
            Pictures.append(Path);
    }
    fPicture->Prefetch(Pictures);
}

void TPreviewDispatcher::ReloadShownText()
{
    const bool ShowsText = fShown.Kind == TPreviewKind::Text || fShown.Kind == TPreviewKind::RichText;
    // The reload passes -1, which skips the row check. ActOnSelected then clears and shows the
    // text again with the new encoding or wrap.
    if (ShowsText && !fShownPath.isEmpty())
        ActOnSelected(fShownPath, -1, false);
}

void TPreviewDispatcher::Show(const TPreviewDecision &Decision, const QString &Path)
{
    // These are recorded before the control starts, so a report that arrives at once is still
    // matched against this path.
    fShown = Decision;
    fShownPath = Path;
    switch (Decision.Kind) {
    case TPreviewKind::Nothing: return;
    case TPreviewKind::Explanation:
        ShowExplanation(Decision.Explanation);
        // An explanation is complete as soon as it is set, so it counts as previewed immediately.
        emit Previewed(Path);
        return;
    case TPreviewKind::Picture: ShowPicture(Path); return;
    case TPreviewKind::WebP: ShowAnimation(*fWebP, fPanels.pnlPreviewImgWebP, Path); return;
    case TPreviewKind::GIF: ShowAnimation(*fGIF, fPanels.pnlPreviewGIF, Path); return;
    case TPreviewKind::Text: ShowText(Path, false); return;
    case TPreviewKind::RichText: ShowText(Path, true); return;
    case TPreviewKind::Pdf:
    case TPreviewKind::Html:
    case TPreviewKind::Office: ShowDocument(Path, Decision.Kind); return;
    case TPreviewKind::Video: ShowMedia(Path, true); return;
    case TPreviewKind::Audio: ShowMedia(Path, false); return;
    }
}

void TPreviewDispatcher::ShowPicture(const QString &Path)
{
    QWidget *Panel = fPanels.pnlPreviewImg;
    // The extension is compared in upper case.
    const bool DarkSvg = fShown.Ext == QLatin1String("SVG") && fShell.DarkMode();
    Panel->setAutoFillBackground(DarkSvg);
    // Starting from the parent's palette means a non-dark-SVG picture drops a colour set for an
    // earlier SVG.
    QPalette Colours = Panel->parentWidget() ? Panel->parentWidget()->palette() : Panel->palette();
    if (DarkSvg)
        Colours.setColor(QPalette::Window, DarkModePreviewColour);
    Panel->setPalette(Colours);
    emit PanelWanted(Panel);
    fPicture->Load(Path); // Previewed or the error explanation follows
}

void TPreviewDispatcher::ShowAnimation(TAnimationPanel &Panel, QWidget *Host, const QString &Path)
{
    emit PanelWanted(Host);
    Panel.Load(Path, true); // Previewed or the explanation follows
}

void TPreviewDispatcher::ShowText(const QString &Path, bool Rich)
{
    emit PanelWanted(fPanels.pnlPreviewText);
    if (Rich) {
        fText->ShowRichText(Path, fShell.WordWrap()); // Finish follows
        return;
    }
    // The user is asked only when the rules say the size and encoding need it. A refusal shows the
    // text control in its stopped state.
    if (TPreviewDispatch::AsksBeforeLoading(FileSize(Path), fEncoding) && !fShell.ConfirmLargeUtf16Load()) {
        fText->ShowStopped(fShell.WordWrap());
        return;
    }
    fText->ShowText(Path, fEncoding, fShell.WordWrap());
}

void TPreviewDispatcher::ShowDocument(const QString &Path, TPreviewKind Kind)
{
    emit PanelWanted(fPanels.pnlPreviewJam);
    // Previewed or the explanation follows.
    switch (Kind) {
    case TPreviewKind::Office: fDocument->ShowOffice(Path); return;
    case TPreviewKind::Pdf: fDocument->ShowPdf(Path); return;
    // Show passes only Pdf, Html or Office here, so the default case is Html.
    default: fDocument->ShowHtml(Path); return;
    }
}

void TPreviewDispatcher::ShowMedia(const QString &Path, bool IsVideo)
{
    emit PanelWanted(IsVideo ? fPanels.pnlPreviewVLCVideo : fPanels.pnlPreviewVLCAudio);
    // fMedia is the host. It may hold the start until the selection rests, and an open that fails
    // later replaces the player with an explanation.
    fMedia->Start(Path, IsVideo);
    emit Previewed(Path);
}

// Ends a preview: on screen, or replaced by the explanation of its failure. A
// late report for a path no longer shown is dropped.
void TPreviewDispatcher::Finish(const QString &Path, const QString &Error)
{
    if (Path != fShownPath)
        return;
    // An empty Error means the control succeeded. Either way the preview counts as previewed.
    if (!Error.isEmpty())
        ShowExplanation(TPreviewDispatch::Failure(fShown, Path, Error));
    emit Previewed(Path);
}
