#pragma once

#include "preview/TMediaPreviewer.h"
#include "preview/media/TMediaSession.h"
#include "preview/media/TMediaKind.h"
#include "preview/TLatestWork.h"

#include <QObject>

class TFileListModel;

class QMenu;
class QWidget;
class TMediaPreview;
class TMusicBackdrop;
class TPreviewDispatcher;
class TPreviewHandOff;
class TPreviewPanels;
class TPreviewShell;

// The right area of the main window and everything that shows in it: the preview
// panels, and the media player behind the audio and video panels. The window
// decides which view shows; the host fills it and lets go of files on request.
class TPreviewHost : public QObject, private TMediaPreviewer, private TMediaSession::TShell
{
    Q_OBJECT

public:
    explicit TPreviewHost(const TPreviewShell &Shell, QObject *Parent = nullptr);
    ~TPreviewHost() override;

    // The panels, to be placed in the window; the window's layout owns them.
    TPreviewPanels &Panels() const { return *fPanels; }
    // The media player behind the audio and video panels.
    TMediaPreview &Media() const { return *fMedia; }
    // ActOnSelected and what it shows.
    TPreviewDispatcher &Dispatcher() const { return *fDispatcher; }
    // The file list's selection goes through here to the dispatcher.
    TPreviewHandOff &HandOff() const { return *fHandOff; }
    // The picture behind the music player.
    TMusicBackdrop &Backdrop() const { return *fBackdrop; }
    // The context menu of the picture previews.
    QMenu &PictureMenu() const { return *popMenu; }
    // The menu key in Source (the file list, which keeps the focus) opens the
    // picture menu over the picture shown.
    void OfferPictureMenuFrom(QWidget *Source);

    // Brings Panel to the front and sets the media controls and the play mode for it.
    void ShowPanel(QWidget *Panel, int AlbumMode, bool RepeatMedia);
    // Empties the previews so that no file stays open; with ShowNoHandler the
    // explanation panel shows (blank) instead of the last preview.
    void ClearThePreview(bool ShowNoHandler);
    // Stops media playback and waits up to TimeoutMs; false when it did not stop.
    bool StopPlaybackAndWait(int TimeoutMs) override;

    // Start-up and shutdown of the media player and of the preview's workers.
    void RestoreMediaSettings();
    // Starts the media library off the UI thread; a file that wants playing earlier starts it too.
    void SetUpMediaPlayer();
    // From now on each folder Listing shows readies what will preview its files:
    // the warm-up sound once audio or video is listed, the photo decoders once a
    // photo of today's formats is.
    void PrepareFor(const TFileListModel &Listing);
    void FreeMediaPlayer();
    void StartWorkers();
    void StopWorkers();

signals:
    // The host wants Panel to show; the window switches its view.
    void PanelWanted(QWidget *Panel);
    // A preview starts for the file named Name, for row Row of the list (-1 for none).
    void PreviewStarted(const QString &Name, int Row);
    // A file in Folder is being previewed; the folder becomes the most recent one.
    void FolderVisited(const QString &Folder);
    // Playback wants the window caption to show Status (the file and its times).
    void StatusWanted(const QString &Status);
    // The user muted or unmuted; the setting is to be stored.
    void MuteToggled(bool Muted);
    // Play/pause was used from a control; the keyboard goes back to the file list.
    void PlayPauseUsed();
    // "Use this image for the music player background" was chosen.
    void UseThisImageWanted();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void FolderListed(const TFileListModel &Listing);
    void ExtensionsListed(const QSet<QString> &Extensions);
    // The dispatcher's audio and video rows go to the media player.
    bool IsAvailable() const override;
    void Start(const QString &Path, bool IsVideo) override;
    // The media session asks the shell through the host.
    bool StartupFinished() const override;
    QString CurrentItemPath() const override;
    bool MediaPanelShowing() const override;

    void StartWhereRested();
    void MediaSetUpFinished(bool Ready, const QString &Waiting);
    void SetAudioAnimation(bool Running);
    void SetMediaListRepeats(bool Repeats);
    void ConnectMedia();
    void BuildPictureMenu();
    QList<QWidget *> PicturePanels() const;
    void ShowOpenFailure(const QString &Path);

    const TPreviewShell &fShell;
    TPreviewPanels *fPanels;
    TMediaPreview *fMedia;
    // The folder last looked at by FolderListed: a refresh of it is not looked at again.
    QString fLookedAt;
    // Gathers a listed folder's extensions: a folder of 100,000 names takes tens of milliseconds.
    TLatestWork fExtensionGathering{1};
    TPreviewDispatcher *fDispatcher;
    TPreviewHandOff *fHandOff;
    TMusicBackdrop *fBackdrop;
    QMenu *popMenu;
    // A file selected while the selection still moved; it plays once it rests there.
    QString fRestingPath;
    bool fRestingIsVideo = false;
};
