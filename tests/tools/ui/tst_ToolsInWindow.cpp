/*
 * Runs the tool features inside a full TfmMain window with a scripted document presenter, a
 * scripted message service and a temporary home folder. init installs these before each case and
 * cleanup closes the window and removes the presenter and home, so every case begins as a first
 * start. Start resets app state and opens a window, and Restart replaces it with a new one, which
 * shows what persists between runs. Cases cover the first-start documents, declining the licence,
 * the Help menu, the folder movement notice with "Don't show again", and writing an M3U playlist.
 */
#include "app/TMainCommands.h"
#include "app/TStateUpdater.h"
#include "app/ui/TfmMain.h"
#include "app/ui/TMainWiring.h"
#include "app/ui/TMainActions.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TBrowsingWidgets.h"
#include "preview/ui/TFileListView.h"
#include "support/TMainWindowFixture.h"
#include "support/TScriptedMessageService.h"
#include "support/TTempHome.h"
#include "support/TTestTree.h"
#include "tools/TDialogPresenter.h"
#include "tools/TPlaylistFile.h"
#include "tools/ui/TfmCreatePlaylist.h"
#include "tools/ui/TfmQuickStartGuide.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using TCommand = TMainCommands::TCommand;

namespace {

// Answers the document dialog from a script; records the captions it showed.
class TScriptedPresenter final : public TDialogPresenter
{
public:
    QStringList Captions;
    QList<TDialogView> Views;
    QList<TDialogAnswer> Answers;

    TDialogAnswer Present(const TDialogView &View) override
    {
        // Captions are cut before " (Double-click", so "Tidymoor - About the app... (Double-click
        // here to maximize window)" is recorded as "Tidymoor - About the app...".
        Captions.append(View.Caption.section(QStringLiteral(" (Double-click"), 0, 0));
        Views.append(View);
        // Scripted answers are used in order; once they run out, every view gets a
        // default-constructed answer.
        return Answers.isEmpty() ? TDialogAnswer{} : Answers.takeFirst();
    }
};

const QString EulaCaption = QStringLiteral("Tidymoor - End User License Agreement & Privacy Policy");
const QString WhatsNewCaption = QStringLiteral("Tidymoor - What's New?");
const QString FolderNotice = QStringLiteral("Tidymoor - Folder Movement Notice");

} // namespace

class tst_ToolsInWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTempHome> fHome;
    // The window is owned here so Restart and cleanup can close and destroy it.
    std::unique_ptr<TfmMain> fWindow;
    TScriptedPresenter *fPresenter = nullptr;
    TScriptedMessageService *fBoxes = nullptr;

    TfmMain &Start()
    {
        TMainWindowFixture::ResetAppState();
        fWindow = TMainWindowFixture::StartWindow();
        return *fWindow;
    }

    void Restart()
    {
        fWindow->close();
        fWindow.reset();
        Start();
    }

    TFileListModel &Model() { return fWindow->Wiring().Browsing().Model(); }

    // Shows Folder and checks the rows named.
    void ShowChecked(const QString &Folder, const QStringList &Names)
    {
        // ShowFolder must succeed. The wait then lasts until the model has rows and has finished
        // populating, because RowOfName needs those rows.
        QVERIFY(fWindow->Wiring().Browsing().ShowFolder(Folder));
        QTRY_VERIFY(Model().rowCount() > 0 && !Model().IsPopulating());
        for (const QString &Name : Names)
            Model().SetChecked(Model().RowOfName(Name), true);
    }

private slots:
    void init()
    {
        fHome = std::make_unique<TTempHome>(); // a first start: nothing shown yet
        auto Presenter = std::make_unique<TScriptedPresenter>();
        fPresenter = Presenter.get();
        TDialogPresenter::Install(std::move(Presenter));
        fBoxes = &TScriptedMessageService::InstallNew();
    }

    void cleanup()
    {
        if (fWindow)
            fWindow->close();
        fWindow.reset();
        // Installing nullptr removes the scripted presenter so it does not outlive the case.
        TDialogPresenter::Install(nullptr);
        fHome.reset();
    }

    void FirstStartShowsLicenceThenWhatsNewOnce()
    {
        Start();
        // A first start shows the licence and then What's New, in that order, with nothing else.
        QCOMPARE(fPresenter->Captions, (QStringList{EulaCaption, WhatsNewCaption}));
        QCOMPARE(fPresenter->Views.at(0).Buttons, TDialogView::TButtons::AcceptDecline);
        Restart();
        // After a restart no caption is added, so both documents are shown only once.
        QCOMPARE(fPresenter->Captions.size(), 2);
    }

    void DecliningTheLicenceEndsTheProgram()
    {
        // The single scripted answer declines the licence.
        fPresenter->Answers = {{false, false}};
        TMainWindowFixture::ResetAppState();
        fWindow = std::make_unique<TfmMain>();
        fWindow->show();
        // Declining must drive the window to the Closed stage, and the licence must be the only
        // document shown.
        QTRY_COMPARE(fWindow->Stage(), TfmMain::TStage::Closed);
        QCOMPARE(fPresenter->Captions, QStringList{EulaCaption});
    }

    void HelpMenuShowsTheDocumentsAndTheGuide()
    {
        Start();
        fWindow->Actions().Action(TCommand::mniAbout)->trigger();
        fWindow->Actions().Action(TCommand::mniEULA)->trigger();
        fWindow->Actions().Action(TCommand::mniWhatsNew)->trigger();
        // mid(2) skips the two first-start captions; the three Help items must follow in trigger
        // order.
        QCOMPARE(fPresenter->Captions.mid(2), (QStringList{QStringLiteral("Tidymoor - About the app..."), EulaCaption,
                                                           WhatsNewCaption}));
        QVERIFY(fPresenter->Views.at(2).Header.startsWith(QStringLiteral("Tidymoor is a 64-bit app")));
        // The licence opened from Help offers only an Ok button, unlike the accept/decline form
        // shown on first start.
        QCOMPARE(fPresenter->Views.at(3).Buttons, TDialogView::TButtons::Ok);

        QAction *Guide1 = fWindow->Actions().Action(TCommand::mniQuickStartGuide);
        QCOMPARE(Guide1->shortcut(), QKeySequence(Qt::Key_F1));
        Guide1->trigger();
        // The guide is looked up as a child of the main window after the action fires.
        auto *Guide = fWindow->findChild<TfmQuickStartGuide *>();
        QVERIFY(Guide);
        QTRY_VERIFY(Guide->isVisible());
        Guide->close();
    }

    void FolderNoticeWithDontShowAgainStaysAway()
    {
        const QString Folder = fHome->Path() + QStringLiteral("/Pictures/");
        TTestTree::Write(Folder + QStringLiteral("a.jpg"), "a");
        QVERIFY(QDir().mkpath(Folder + QStringLiteral("album")));
        Start();
        ShowChecked(Folder, {QStringLiteral("a.jpg"), QStringLiteral("album")});
        // Each move on the checked file and folder may raise the notice, and Escape then cancels
        // the move.
        auto MoveThenCancel = [this] {
            fWindow->Actions().Action(TCommand::actMove)->trigger();
            QTest::keyClick(fWindow.get(), Qt::Key_Escape);
        };

        MoveThenCancel();
        // The first move shows the notice once, with the "Don't show again" option.
        QCOMPARE(fPresenter->Captions.count(FolderNotice), 1);
        QVERIFY(fPresenter->Views.last().ShowDontShow);
        // The next notice is answered with both fields true. The second move adds a caption, and
        // the third adds none, so the count stays at 2.
        fPresenter->Answers = {{true, true}};
        MoveThenCancel();
        MoveThenCancel();
        QCOMPARE(fPresenter->Captions.count(FolderNotice), 2);

        Restart();
        ShowChecked(Folder, {QStringLiteral("a.jpg"), QStringLiteral("album")});
        MoveThenCancel();
        // The choice persists across a restart, so the count stays at 2.
        QCOMPARE(fPresenter->Captions.count(FolderNotice), 2);

        fWindow->StateUpdater().ResetWarnings(); // Preferences > Reset
        MoveThenCancel();
        // After ResetWarnings the notice appears again, raising the count to 3.
        QCOMPARE(fPresenter->Captions.count(FolderNotice), 3);
    }

    void PlaylistOfCheckedMediaFiles()
    {
        const QString Folder = fHome->Path() + QStringLiteral("/Music/");
        for (const char *Name : {"clip.mp4", "cover.jpg"})
            TTestTree::Write(Folder + QLatin1String(Name), "x");
        Start();
        ShowChecked(Folder, {QStringLiteral("clip.mp4"), QStringLiteral("cover.jpg")});
        const QString Playlist = Folder + QStringLiteral("list.m3u");
        // The zero-delay timer runs inside the modal playlist dialog's event loop, fills in the
        // file name and presses Ok. The trigger call below returns only after that.
        QTimer::singleShot(0, this, [Playlist] {
            auto *Dialog = qobject_cast<TfmCreatePlaylist *>(QApplication::activeModalWidget());
            QVERIFY(Dialog);
            Dialog->jvFileEdit->setText(Playlist);
            Dialog->btnOk->click();
        });
        fWindow->Actions().Action(TCommand::mniCreatePlaylist)->trigger();
        TPlaylistFile Written;
        // Read returning an empty value is taken as a successful read of the written file.
        QVERIFY(Written.Read(Playlist).isEmpty());
        // Only clip.mp4 is written, as a zero-length entry followed by its full path; the checked
        // cover.jpg is left out.
        QCOMPARE(Written.Lines, (QStringList{QStringLiteral("#EXTM3U"), QStringLiteral("#EXTINF:0,clip.mp4"),
                                             Folder + QStringLiteral("clip.mp4")}));
    }
};

QTEST_MAIN(tst_ToolsInWindow)
#include "tst_ToolsInWindow.moc"
