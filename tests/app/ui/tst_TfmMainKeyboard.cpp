// The keyboard from the first second: the file list has the focus and a current
// row at start and whenever the window comes back to it, so the first key works.

#include "app/TCommandLine.h"
#include "app/TIdleProcessor.h"
#include "app/TMainCommands.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TMainWiring.h"
#include "app/ui/TWorkingPanels.h"
#include "app/ui/TfmMain.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TFileListView.h"
#include "support/TMainWindowFixture.h"
#include "support/TScriptedMessageService.h"
#include "support/TTempHome.h"

#include <QDialog>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using TCommand = TMainCommands::TCommand;

class TestTfmMainKeyboard : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TfmMain> fWindow;

    static QString Folder() { return QDir::homePath() + QStringLiteral("/files/"); }

    static void MakeFiles()
    {
        QVERIFY(QDir().mkpath(Folder()));
        for (const char *Name : {"a.txt", "b.txt", "c.txt"}) {
            QFile File(Folder() + QLatin1String(Name));
            QVERIFY(File.open(QIODevice::NewOnly));
        }
    }

    TfmMain &Start(const QString &Path)
    {
        TMainWindowFixture::ResetAppState();
        fWindow = TMainWindowFixture::StartWindow(
            TCommandLine::Parse({QStringLiteral("tidymoor"), Path}, QDir::homePath()));
        return *fWindow;
    }

    TFileListView *List() const { return fWindow->Wiring().Browsing().Widgets().jamFiles; }
    TFileListModel &Model() const { return fWindow->Wiring().Browsing().Model(); }
    QString CurrentName() const { return List()->currentIndex().siblingAtColumn(0).data().toString(); }

    // The list has the keyboard on the row named Name, and Down (sent where the keyboard
    // is, as the user's key goes) moves on to the next row and previews it.
    void VerifyKeyboardOnList(const QString &Name, const QString &Next)
    {
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(List()));
        QTRY_COMPARE(CurrentName(), Name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(CurrentName(), Next);
        QTRY_COMPARE(fWindow->Wiring().Browsing().CurrentListItem(), Folder() + Next);
    }

private slots:
    void init() { TScriptedMessageService::InstallNew(); }

    void cleanup()
    {
        if (fWindow)
            fWindow->close();
        fWindow.reset();
    }

    void theListHasTheKeyboardFromTheStart_data()
    {
        QTest::addColumn<QString>("Given");
        QTest::addColumn<QString>("Current");
        QTest::addColumn<QString>("Next");
        QTest::newRow("folder: the first row") << QStringLiteral("files") << QStringLiteral("a.txt")
                                               << QStringLiteral("b.txt");
        QTest::newRow("file: that file") << QStringLiteral("files/b.txt") << QStringLiteral("b.txt")
                                         << QStringLiteral("c.txt");
    }

    void theListHasTheKeyboardFromTheStart()
    {
        QFETCH(QString, Given);
        QFETCH(QString, Current);
        QFETCH(QString, Next);
        TTempHome Home;
        MakeFiles();
        Start(Given);
        VerifyKeyboardOnList(Current, Next);
    }

    void spaceChecksTheFirstRowWithoutAClick()
    {
        TTempHome Home;
        MakeFiles();
        Start(QStringLiteral("files"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(List()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(Model().CheckedCount(), 1);
        QCOMPARE(Model().index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    void aRefreshKeepsACurrentRow()
    {
        TTempHome Home;
        MakeFiles();
        Start(QStringLiteral("files"));
        QTRY_COMPARE(CurrentName(), QStringLiteral("a.txt"));
        QFile::remove(Folder() + QStringLiteral("a.txt"));
        fWindow->Actions().Action(TCommand::mniRefresh)->trigger();
        QTRY_VERIFY(!Model().IsPopulating());
        VerifyKeyboardOnList(QStringLiteral("b.txt"), QStringLiteral("c.txt"));
    }

    void theListGetsTheKeyboardBackFromAnotherView()
    {
        TTempHome Home;
        MakeFiles();
        TfmMain &Window = Start(QStringLiteral("files"));
        TWorkingPanels &Left = Window.WorkingPanels();
        Window.SetVisiblePanelForPicking(Left.pnlEditProfile);
        QTRY_VERIFY(QApplication::focusWidget() != List());
        Window.SetVisiblePanelForPicking(Left.pnlMasterFolderList);
        VerifyKeyboardOnList(QStringLiteral("a.txt"), QStringLiteral("b.txt"));
    }

    // A folder typed into the address bar: Enter shows it and hands the keyboard to its list.
    void theListTakesTheKeyboardAfterTheAddressBar()
    {
        TTempHome Home;
        MakeFiles();
        Start(QDir::homePath());
        QLineEdit *Address = fWindow->Wiring().Browsing().Widgets().edtFullFileName;
        Address->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Address));
        Address->setText(Folder());
        QTest::keyClick(Address, Qt::Key_Return);
        QTRY_COMPARE(Model().rowCount(), 3);
        VerifyKeyboardOnList(QStringLiteral("a.txt"), QStringLiteral("b.txt"));
        // A path that is no folder leaves the keyboard where the user typed.
        Address->setFocus();
        Address->setText(Folder() + QStringLiteral("nowhere"));
        QTest::keyClick(Address, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Address));
    }

    void theListGetsTheKeyboardBackFromADialog()
    {
        TTempHome Home;
        MakeFiles();
        TfmMain &Window = Start(QStringLiteral("files"));
        auto *Dialog = new QDialog(&Window);
        Dialog->setAttribute(Qt::WA_DeleteOnClose);
        Dialog->open();
        QTRY_COMPARE(QApplication::activeModalWidget(), Dialog);
        Dialog->accept();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&Window));
        VerifyKeyboardOnList(QStringLiteral("a.txt"), QStringLiteral("b.txt"));
    }
};

QTEST_MAIN(TestTfmMainKeyboard)
#include "tst_TfmMainKeyboard.moc"
