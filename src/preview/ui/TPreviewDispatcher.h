#pragma once

#include "preview/TPreviewDispatch.h"

#include <QObject>

#include <functional>

class QWidget;
class TAnimationPanel;
class TDocumentPreview;
class TMediaPreviewer;
class TPicturePanel;
class TPreviewPanels;
class TTextPreview;

// ActOnSelected and ClearThePreview: shows the preview of one selected path in
// the preview panels. It fills the panels with their content controls
// (imgSupported, skiaAnimatedImg, jvGIF, jvMemo and jvRTF, jamPreview), asks the
// dispatch rules which one a path gets, and turns every failure into the
// explanation panel. Nothing here blocks: pictures decode on a worker and office
// documents convert in their own process, and a result for a path the user has
// left is dropped. The shell's part comes in through the hooks.
class TPreviewDispatcher : public QObject
{
    Q_OBJECT

public:
    struct THooks
    {
        // Start-up has finished and the left pane shows the file list.
        std::function<bool()> CanPreview = [] { return true; };
        std::function<bool()> StartupFinished = [] { return true; };
        // The file list's current row, for the staleness test.
        std::function<int()> CurrentRow = [] { return -1; };
        std::function<void(int Row)> ScrollRowIntoView = [](int) {};
        std::function<void(const QString &Name)> UpdateFormCaption = [](const QString &) {};
        std::function<void(const QString &Folder)> UpdateMRU = [](const QString &) {};
        // SetVisiblePanelForPreview.
        std::function<void(QWidget *Panel)> ShowPanel = [](QWidget *) {};
        std::function<bool(int TimeoutMs)> StopPlaybackAndWait = [](int) { return true; };
        // The large UTF-16 file question; true to load.
        std::function<bool()> ConfirmLargeUtf16Load = [] { return true; };
        // The preferences; the dispatcher knows the media player and LibreOffice itself.
        std::function<TPreviewSettings()> Settings = [] { return TPreviewSettings(); };
        std::function<bool()> WordWrap = [] { return false; };
        std::function<bool()> DarkMode = [] { return false; };
        TExtTypeOf ExtTypeOf = [](const QString &) { return etNotSet; };
    };

    explicit TPreviewDispatcher(TPreviewPanels &Panels, QObject *Parent = nullptr);
    ~TPreviewDispatcher() override;

    THooks &Hooks() { return fHooks; }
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
    THooks fHooks;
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
