#pragma once

#include "preview/TPreviewDispatch.h"

#include <QObject>

class QWidget;
class TAnimationPanel;
class TDocumentPreview;
class TMediaPreviewer;
class TPicturePanel;
class TPreviewPanels;
class TPreviewShell;
class TTextPreview;

// ActOnSelected and ClearThePreview: shows the preview of one selected path in
// the preview panels. It fills the panels with their content controls
// (imgSupported, skiaAnimatedImg, jvGIF, jvMemo and jvRTF, jamPreview), asks the
// dispatch rules which one a path gets, and turns every failure into the
// explanation panel. Nothing here blocks: pictures decode on a worker and office
// documents convert in their own process, and a result for a path the user has
// left is dropped. What it needs of the window it asks the shell.
class TPreviewDispatcher : public QObject
{
    Q_OBJECT

public:
    TPreviewDispatcher(TPreviewPanels &Panels, const TPreviewShell &Shell, QObject *Parent = nullptr);
    ~TPreviewDispatcher() override;

    void SetMediaPreviewer(TMediaPreviewer *Media) { fMedia = Media; }

    // TheItemIdx is the list row the request was made for; a negative one skips
    // the staleness test.
    void ActOnSelected(const QString &TheFileName, int TheItemIdx, bool IsFolder);
    void ClearThePreview(bool ShowNoHandler);
    void ShowExplanation(const TExplanation &Explanation);

    TPreviewEncoding Encoding() const { return fEncoding; }
    // Changing the encoding or word wrap reloads a text being shown.
    void SetEncoding(TPreviewEncoding Encoding);
    void WordWrapChanged();
    // While a picture shows: decodes those of Candidates that preview as pictures
    // ahead, so that a step onto one of them shows it at once.
    void PrefetchPictures(const QStringList &Candidates);

    TPicturePanel &Picture() const { return *fPicture; }
    TAnimationPanel &WebP() const { return *fWebP; }
    TAnimationPanel &GIF() const { return *fGIF; }
    TTextPreview &Text() const { return *fText; }
    TDocumentPreview &Document() const { return *fDocument; }

signals:
    // The preview of Path is on screen (for pictures: once decoded).
    void Previewed(const QString &Path);
    // Panel is to be brought to the front of the preview area.
    void PanelWanted(QWidget *Panel);
    // A preview starts for the file named Name, for row Row of the list (-1 for none).
    void PreviewStarted(const QString &Name, int Row);
    // A file in Folder is being previewed; the folder becomes the most recent one.
    void FolderVisited(const QString &Folder);

private:
    void Show(const TPreviewDecision &Decision, const QString &Path);
    void ShowPicture(const QString &Path);
    void ShowAnimation(TAnimationPanel &Panel, QWidget *Host, const QString &Path);
    void ShowText(const QString &Path, bool Rich);
    void ShowDocument(const QString &Path, TPreviewKind Kind);
    void ShowMedia(const QString &Path, bool IsVideo);
    void Finish(const QString &Path, const QString &Error);
    void ReloadShownText();

    TPreviewPanels &fPanels;
    const TPreviewShell &fShell;
    TMediaPreviewer *fMedia = nullptr;
    TPicturePanel *fPicture;
    TAnimationPanel *fWebP;
    TAnimationPanel *fGIF;
    TTextPreview *fText;
    TDocumentPreview *fDocument;
    TPreviewEncoding fEncoding = TPreviewEncoding::Utf8;
    // What shows now, so that a late failure or a reload knows its place.
    TPreviewDecision fShown;
    QString fShownPath;
};
