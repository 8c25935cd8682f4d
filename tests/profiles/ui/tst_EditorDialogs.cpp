/*
 * Checks the profile editor's four dialogs: the new-extension form, the extension list, the folder
 * picker and the description editor. Each test gets a fresh setup from init(): an ini database in
 * a temporary folder, with the built-in extensions registered, and an editor over it. A scripted
 * message service records every box and answers the ones a test has queued. The tests drive the
 * dialogs by keys, clicks and setters. They then compare the dialog's state, the texts of its
 * boxes and the files it left on disk.
 */
#include "common/TAppState.h"
#include "platform/TIniStorage.h"
#include "profiles/TBuiltinExtensions.h"
#include "profiles/TDBUpdater.h"
#include "profiles/TProfileEditor.h"
#include "profiles/ui/TfmAddExtension.h"
#include "profiles/ui/TfmAddFolder.h"
#include "profiles/ui/TfmAddNewExtension.h"
#include "profiles/ui/TfmEditExtDescription.h"
#include "support/TScriptedMessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Runs Steps on the modal dialog once it shows, then lets the caller's exec() return.
void WhenShown(const std::function<void(QWidget *)> &Steps)
{
    // A zero-length timer fires only once the caller has entered the nested dialog's event loop.
    QTimer::singleShot(0, [Steps] {
        QWidget *Dialog = QApplication::activeModalWidget();
        // If the dialog is not up yet, the check is scheduled again rather than giving up.
        if (!Dialog)
            return WhenShown(Steps);
        Steps(Dialog);
    });
}

// The folder dialog with the name of a new folder typed in advance.
class TScriptedAddFolder : public TfmAddFolder
{
public:
    QString Typed;

protected:
    // Answers the folder-name prompt with Typed, so New Folder needs no second dialog.
    std::optional<QString> AskFolderName() override { return Typed; }
};

} // namespace

class TestEditorDialogs : public QObject
{
    Q_OBJECT

private:
    // The service init() installs for the current test; queued answers and recorded texts belong
    // to that test alone.
    TScriptedMessageService *fBoxes = nullptr;
    QTemporaryDir fDir;
    std::unique_ptr<TIniStorage> fIni;
    std::unique_ptr<TDBUpdater> fDatabase;
    std::unique_ptr<TProfileEditor> fEditor;

    QString Folder(const QString &Name) const { return fDir.filePath(Name); }

private slots:
    void init()
    {
        fBoxes = &TScriptedMessageService::InstallNew();
        // The editor refers to the database and the database to the storage, so they are dropped
        // in that order before the storage is replaced.
        fEditor.reset();
        fDatabase.reset();
        fIni = std::make_unique<TIniStorage>();
        // Deleting the previous test's file means each database starts empty.
        QFile::remove(Folder(QStringLiteral("db.ini")));
        fIni->SetFileName(Folder(QStringLiteral("db.ini")));
        fDatabase = std::make_unique<TDBUpdater>(fIni.get());
        // Registered before the editor is built over the database.
        TBuiltinExtensions::Register(*fDatabase->ProfileStore()->ExtensionStore());
        fEditor = std::make_unique<TProfileEditor>(*fDatabase);
    }

    void newExtensionIsNormalisedAndRefusalsKeepTheDialogOpen()
    {
        TfmAddNewExtension Dialog(fEditor->Catalog());
        Dialog.show();
        QTest::keyClicks(Dialog.edtExt, QStringLiteral(" x.cf "));
        QTest::keyClicks(Dialog.edtDescription, QStringLiteral("GIMP picture"));
        Dialog.cboxExtType->setFocus();
        // One step down from the combo's starting entry must give etImage, which the last check of
        // this test compares.
        QTest::keyClick(Dialog.cboxExtType, Qt::Key_Down);
        QTest::keyClick(&Dialog, Qt::Key_Return);
        QVERIFY(Dialog.isVisible());
        QCOMPARE(Dialog.result(), int(QDialog::Rejected));
        QCOMPARE(fBoxes->Texts().value(0).left(40), QStringLiteral("The entered extension contains character"));
        // The entry is trimmed and upper-cased even though it was refused: " x.cf " becomes
        // "X.CF".
        QCOMPARE(Dialog.edtExt->text(), QStringLiteral("X.CF"));

        // Without the dot nothing is left to refuse, so the same Return now accepts " xcf " as
        // "XCF".
        Dialog.edtExt->setText(QStringLiteral(" xcf "));
        QTest::keyClick(&Dialog, Qt::Key_Return);
        QCOMPARE(Dialog.result(), int(QDialog::Accepted));
        QCOMPARE(Dialog.Input().Extension, QStringLiteral("XCF"));
        QCOMPARE(Dialog.Input().TypeIndex, int(etImage));
    }

    void extensionsDialogChecksAllOnlyWhenConfirmedAndAddsNewOnesChecked()
    {
        TfmAddExtension Dialog(*fEditor);
        Dialog.SetItems({{etImage, QStringLiteral("JPG"), QStringLiteral("JPG File"), true},
                         {etAudio, QStringLiteral("MP3"), QStringLiteral("MP3 File"), false}});
        Dialog.show();
        // The queued Cancel is taken by the confirmation box; with JPG already checked, MP3 is the
        // one that stays unchecked.
        fBoxes->Answer(TMessageService::Cancel);
        Dialog.btnCheckAllShown->click();
        QCOMPARE(Dialog.Items().at(0).Checked && Dialog.Items().at(1).Checked, false);
        fBoxes->Answer(TMessageService::Ok);
        Dialog.btnCheckAllShown->click();
        QVERIFY(Dialog.Items().at(0).Checked && Dialog.Items().at(1).Checked);

        // Scheduled before the click, because the click runs the new-extension dialog modally and
        // returns only after it has closed.
        WhenShown([](QWidget *Shown) {
            auto *New = qobject_cast<TfmAddNewExtension *>(Shown);
            QVERIFY(New);
            New->edtExt->setText(QStringLiteral("kra"));
            New->edtDescription->setText(QStringLiteral("Krita picture"));
            // The combo's index is taken to be the type's value.
            New->cboxExtType->setCurrentIndex(int(etImage));
            New->btnSave->click();
        });
        Dialog.btnAddNewExt->click();
        // The two given items plus the new one; the typed "kra" is listed as "KRA".
        QCOMPARE(Dialog.lvAllExtensions->topLevelItemCount(), 3);
        const auto Items = Dialog.Items();
        const auto Kra = std::find_if(Items.begin(), Items.end(),
                                      [](const auto &Item) { return Item.Extension == QLatin1String("KRA"); });
        QVERIFY(Kra != Items.end() && Kra->Checked);
        // In the catalog and the database at once, whatever the dialog's answer.
        QVERIFY(fEditor->Catalog().GetExtension(QStringLiteral("KRA")) >= 0);
        QFile Saved(Folder(QStringLiteral("db.ini")));
        QVERIFY(Saved.open(QIODevice::ReadOnly));
        QVERIFY(Saved.readAll().contains("KRA0=Krita picture"));
    }

    // "Blank " ends with a space, so it exists on disk but is refused as a profile folder further
    // down.
    void folderDialogChecksKeyAndFolder()
    {
        QDir(fDir.path()).mkpath(QStringLiteral("Photos/Old"));
        QDir(fDir.path()).mkpath(QStringLiteral("Blank "));
        TScriptedAddFolder Dialog;
        Dialog.SetKeys(QStringLiteral("abc"));
        Dialog.SetRecentFolders({Folder(QStringLiteral("Photos/Old")), Folder(QStringLiteral("Photos"))});
        Dialog.KeyUsed = QLatin1Char('b');
        Dialog.show();
        QCOMPARE(Dialog.cboxFolderKey->currentText(), QStringLiteral("b"));
        QCOMPARE(Dialog.cboxRecentFolders->count(), 2);

        // Recent folders move the tree's selection.
        Dialog.cboxRecentFolders->setFocus();
        // Two presses down leave the second recent entry, Photos, selected in the tree.
        QTest::keyClick(Dialog.cboxRecentFolders, Qt::Key_Down);
        QTest::keyClick(Dialog.cboxRecentFolders, Qt::Key_Down);
        QCOMPARE(Dialog.SelectedFolder(), Folder(QStringLiteral("Photos")));

        // New Folder makes exactly one folder inside the selected one.
        for (const char *Bad : {"a/b", "..", "what?", "  "}) {
            Dialog.Typed = QString::fromLatin1(Bad);
            fBoxes->Clear();
            Dialog.btnNewFolder->click();
            QCOMPARE(fBoxes->Texts(),
                     QStringList{QStringLiteral("Invalid folder name or cannot create a new folder in that context")});
        }
        QVERIFY(!QFileInfo::exists(Folder(QStringLiteral("Photos/a"))));
        // The blanks are trimmed: the folder is made as Photos/Scans, while the selection stays on
        // Photos.
        Dialog.Typed = QStringLiteral(" Scans ");
        fBoxes->Clear();
        Dialog.btnNewFolder->click();
        QVERIFY(fBoxes->Texts().isEmpty());
        QVERIFY(QFileInfo(Folder(QStringLiteral("Photos/Scans"))).isDir());
        QCOMPARE(Dialog.SelectedFolder(), Folder(QStringLiteral("Photos")));

        Dialog.SelectFolder(Folder(QStringLiteral("Blank ")));
        fBoxes->Clear();
        Dialog.btnOk->click();
        // The blank at the end refuses OK, so the dialog stays open.
        QVERIFY(Dialog.isVisible());
        QVERIFY(fBoxes->Texts().value(0).contains(QStringLiteral("begins or ends with a blank")));

        // Index -1 clears the key, which alone blocks OK.
        Dialog.cboxFolderKey->setCurrentIndex(-1);
        Dialog.SelectFolder(Folder(QStringLiteral("Photos/Scans")));
        fBoxes->Clear();
        Dialog.btnOk->click();
        QCOMPARE(fBoxes->Texts(), QStringList{QStringLiteral("You must assign a key to the folder.")});
        // Index 2 of "abc" is 'c', which OK writes back into KeyUsed.
        Dialog.cboxFolderKey->setCurrentIndex(2);
        Dialog.btnOk->click();
        QCOMPARE(Dialog.result(), int(QDialog::Accepted));
        QCOMPARE(Dialog.KeyUsed, QLatin1Char('c'));
    }

    // An edited entry whose folder is on an unplugged drive keeps its path when only
    // its key changes, and takes another one only when the user picks it.
    void folderDialogKeepsAMissingFolder_data()
    {
        // One row changes only the key, the other also picks the existing Photos folder.
        QTest::addColumn<bool>("PickAnother");
        QTest::newRow("only the key changed") << false;
        QTest::newRow("another folder picked") << true;
    }

    void folderDialogKeepsAMissingFolder()
    {
        QFETCH(bool, PickAnother);
        QDir(fDir.path()).mkpath(QStringLiteral("Photos"));
        // A path that does not exist, kept as it is unless another folder is picked.
        const QString Unplugged = QStringLiteral("/media/nobody-here/camera/DCIM");
        TScriptedAddFolder Dialog;
        Dialog.SetKeys(QStringLiteral("abc"));
        Dialog.KeyUsed = QLatin1Char('a');
        Dialog.KeepFolder(Unplugged);
        Dialog.show();
        // Index 1 of "abc" moves the key from 'a' to 'b'.
        Dialog.cboxFolderKey->setCurrentIndex(1);
        if (PickAnother)
            Dialog.SelectFolder(Folder(QStringLiteral("Photos")));
        Dialog.btnOk->click();
        QVERIFY(fBoxes->Texts().isEmpty());
        QCOMPARE(Dialog.result(), int(QDialog::Accepted));
        QCOMPARE(Dialog.KeyUsed, QLatin1Char('b'));
        QCOMPARE(Dialog.SelectedFolder(), PickAnother ? Folder(QStringLiteral("Photos")) : Unplugged);
    }

    void descriptionDialogLimitsTextAndReportsReadOnly()
    {
        TfmEditExtDescription Dialog;
        // 250 characters are cut to MaxLength, so MaxLength is at most 250.
        Dialog.SetDescription(QString(250, QLatin1Char('x')));
        QCOMPARE(Dialog.Description().size(), TfmEditExtDescription::MaxLength);
        const QStringList Lines{QStringLiteral("Found some problems"), QString(), QString(300, QLatin1Char('y'))};
        // The 300-character line comes back whole in the joined text, so a report is not held to
        // MaxLength.
        Dialog.ShowAsReport(Lines);
        QCOMPARE(Dialog.windowTitle(), QStringLiteral("Tidymoor - Errors Found"));
        QCOMPARE(Dialog.Description(), Lines.join(QLatin1Char('\n')));
        QVERIFY(Dialog.memExtDesc->isReadOnly());
        QVERIFY(!Dialog.btnCancel->isEnabled());
    }
};

QTEST_MAIN(TestEditorDialogs)
#include "tst_EditorDialogs.moc"
