/*
 * Tests the dialog shown when a moved or copied file meets one of the same name in the
 * destination. TFixture holds a temporary folder, a scripted message service and the dialog, and
 * helpers look the dialog's children up by object name. Open gives the dialog both paths, the
 * extension and the image type, fills in the file information and opens it. Unless asked not to,
 * Open first sets the Timer1 interval to zero so the previews start without waiting. The tests
 * cover the information fields, keyboard answers, name checks, the check boxes' rules, and
 * picture, animation and media previews, including how they are torn down when the dialog closes.
 */
#include "fileops/ui/TConflictPreviewSide.h"
#include "fileops/ui/TfmMoveCopyConflict.h"
#include "platform/TVlcLibrary.h"
#include "platform/TVlcPlayer.h"
#include "preview/decoders/TPhotoFormats.h"
#include "preview/ui/TPictureView.h"
#include "support/TScriptedMessageService.h"
#include "support/TTestPhotos.h"
#include "support/TWavFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// A two-frame animated GIF of 1x1 pixels (Qt can read GIFs but not write them).
const QByteArray TwoFrameGif = QByteArray::fromHex(
    "47494638396101000100f00000ff000000000021f904000000000021ff0b4e45545343415045322e30"
    "03010000002c000000000100010000020244010021f90400000000002c00000000010001008000"
    "00ff00000002024401003b");

// Writes Data to Path, creating or truncating the file; the file is closed when File goes out of
// scope.
void Write(const QString &Path, const QByteArray &Data)
{
    QFile File(Path);
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.write(Data);
}

// A 40x20 picture whose EXIF orientation says it is to be turned a quarter.
void WriteTurnedJpeg(const QString &Path)
{
    // Stored 40 wide and 20 high with a quarter turn recorded, so shown upright it is 20 by 40,
    // which buildsThePreviews checks.
    QImage Image(40, 20, QImage::Format_RGB32);
    Image.fill(Qt::darkCyan);
    QImageWriter Writer(Path, "jpeg");
    Writer.setTransformation(QImageIOHandler::TransformationRotate90);
    QVERIFY2(Writer.write(Image), qPrintable(Writer.errorString()));
}

struct TFixture
{
    // Declared first, so it is destroyed last, after the dialog.
    QTemporaryDir Folder;
    // Initialised before Dialog, since members are built in declaration order; the texts of the
    // dialog's message boxes are read from it.
    TScriptedMessageService &Boxes = TScriptedMessageService::InstallNew();
    TfmMoveCopyConflict Dialog;

    QString Path(const QString &Name) const { return Folder.filePath(Name); }

    template<typename T>
    T *Child(const char *Name) const
    {
        // Looks the child up by object name; findChild returns null when no child of that name and
        // type exists.
        return Dialog.findChild<T *>(QLatin1String(Name));
    }
    QLineEdit *Edit(const char *Name) const { return Child<QLineEdit>(Name); }
    QCheckBox *Box(const char *Name) const { return Child<QCheckBox>(Name); }
    QString Label(const char *Name) const { return Child<QLabel>(Name)->text(); }

    // Shows the dialog for a pair of files as the folder picker does.
    void Open(const QString &Source, const QString &Dest, const QString &Ext, TImageType Type,
              bool PreviewAtOnce = true)
    {
        Dialog.setWindowTitle(QStringLiteral("Tidymoor - x already exists in the destination folder"));
        Dialog.SetOriginalName(QFileInfo(Source).fileName());
        Dialog.SetSourceName(Source);
        Dialog.SetDestName(Dest);
        Dialog.SetSourceAndDestExt(Ext);
        Dialog.SetImageType(Type);
        Dialog.FillFileInformation();
        if (PreviewAtOnce)
            Child<QTimer>("Timer1")->setInterval(0);
        // open() shows the dialog window-modal and returns at once, so the test goes on driving
        // it.
        Dialog.open();
        QVERIFY(QTest::qWaitForWindowActive(&Dialog));
    }

    QWidget *Shown(const char *Panel) const { return Child<QWidget>(Panel); }
};

} // namespace

class TestMoveCopyConflict : public QObject
{
    Q_OBJECT

private slots:
    void showsBothFilesInformation()
    {
        TFixture F;
        Write(F.Path("in.txt"), QByteArray(2048, 'x'));
        // gone.txt is never written, so the right side has no file and its times read n/a; the
        // preview timer keeps its usual wait.
        F.Open(F.Path("in.txt"), F.Path("gone.txt"), QStringLiteral("TXT"), itNotAnImage, false);

        // 2048 bytes show as 2048 / 1024 = 2.00 KB.
        QCOMPARE(F.Edit("ledFileSizeLeft")->text(), QStringLiteral("2.00 KB"));
        QVERIFY(!F.Edit("ledModifiedLeft")->text().isEmpty());
        QVERIFY(F.Edit("ledModifiedLeft")->text() != QLatin1String("n/a"));
        QVERIFY(F.Edit("ledAccessedLeft")->isReadOnly());
        // Times that cannot be read do not stop anything.
        for (const char *Name : {"ledCreatedRight", "ledModifiedRight", "ledAccessedRight"})
            QCOMPARE(F.Edit(Name)->text(), QStringLiteral("n/a"));

        QCOMPARE(F.Edit("ledNewName")->text(), QStringLiteral("in.txt"));
        // Starts disabled; checkBoxesStayConsistentWhenClicked shows that ticking Append enables
        // it.
        QVERIFY(!F.Box("cbDoThisForAll")->isEnabled());
        // No button is the default, so Return in a field does not answer the dialog.
        for (QPushButton *Button : F.Dialog.findChildren<QPushButton *>())
            QVERIFY2(!Button->isDefault(), qPrintable(Button->objectName()));
        // The title bar offers no close button.
        QVERIFY(!F.Dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }

    void answersByKeys_data()
    {
        QTest::addColumn<int>("Key");
        QTest::addColumn<int>("Modifiers");
        QTest::addColumn<int>("Answer");
        // Each key is checked against the result the dialog finishes with: caCancel, caNo for
        // skipping, caYes for going on.
        QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << 0 << int(caCancel);
        QTest::newRow("Alt+C cancels") << int(Qt::Key_C) << int(Qt::AltModifier) << int(caCancel);
        QTest::newRow("Alt+S skips") << int(Qt::Key_S) << int(Qt::AltModifier) << int(caNo);
        QTest::newRow("Alt+Y proceeds") << int(Qt::Key_Y) << int(Qt::AltModifier) << int(caYes);
    }

    void answersByKeys()
    {
        QFETCH(int, Key);
        QFETCH(int, Modifiers);
        QFETCH(int, Answer);
        TFixture F;
        F.Open(F.Path("a.txt"), F.Path("a.txt"), QStringLiteral("TXT"), itNotAnImage);
        QSignalSpy Finished(&F.Dialog, &QDialog::finished);
        // Sent to the focused widget, where a user's key would go.
        QTest::keyClick(F.Dialog.focusWidget(), Qt::Key(Key), Qt::KeyboardModifiers(Modifiers));
        QTRY_COMPARE(Finished.size(), 1);
        // finished(int) carries the result code as its first argument.
        QCOMPARE(Finished.first().first().toInt(), Answer);
    }

    void enterInTheNameGoesToYesThenConfirms()
    {
        TFixture F;
        F.Open(F.Path("photo.jpg"), F.Path("photo.jpg"), QStringLiteral("JPG"), itNotAnImage);
        QSignalSpy Finished(&F.Dialog, &QDialog::finished);
        QLineEdit *Name = F.Edit("ledNewName");
        Name->setFocus();
        Name->selectAll();
        QTest::keyClicks(Name, QStringLiteral("beach.jpg"));
        // Return in the name only moves focus to Yes; a second Return, on Yes, confirms.
        QTest::keyClick(Name, Qt::Key_Return);
        QCOMPARE(F.Dialog.focusWidget(), F.Child<QPushButton>("btnYes"));
        QCOMPARE(Finished.size(), 0);
        QTest::keyClick(F.Dialog.focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(Finished.size(), 1);
        QCOMPARE(Finished.first().first().toInt(), int(caYes));
        QCOMPARE(F.Dialog.NewName(), QStringLiteral("beach.jpg"));
        // An accepted name asks nothing.
        QVERIFY(F.Boxes.Texts().isEmpty());
    }

    void refusedNamesAreCorrectedAndTheDialogStays_data()
    {
        QTest::addColumn<QString>("Typed");
        QTest::addColumn<QString>("Message");
        QTest::addColumn<QString>("Corrected");
        // Each refused name gets its own message and is put back to the original photo.jpg.
        QTest::newRow("extension") << QStringLiteral("photo.png")
                                   << QStringLiteral("You cannot change the extension here. Please do it "
                                                     "outside of the file/copy operation")
                                   << QStringLiteral("photo.jpg");
        QTest::newRow("question mark") << QStringLiteral("what?.jpg") << QStringLiteral("Invalid characters used")
                                       << QStringLiteral("photo.jpg");
        QTest::newRow("parent folder") << QStringLiteral("..") << QStringLiteral("The new name is not a valid file name")
                                       << QStringLiteral("photo.jpg");
    }

    void refusedNamesAreCorrectedAndTheDialogStays()
    {
        QFETCH(QString, Typed);
        QFETCH(QString, Message);
        QFETCH(QString, Corrected);
        TFixture F;
        F.Open(F.Path("photo.jpg"), F.Path("photo.jpg"), QStringLiteral("JPG"), itNotAnImage);
        QSignalSpy Finished(&F.Dialog, &QDialog::finished);
        QLineEdit *Name = F.Edit("ledNewName");
        Name->setFocus();
        Name->setText(Typed);

        // Leaving the edit checks the name.
        QTest::keyClick(Name, Qt::Key_Tab);
        QCOMPARE(F.Boxes.Texts(), QStringList{Message});
        QCOMPARE(Name->text(), Corrected);
        // After the correction, focus goes back to the name.
        QCOMPARE(F.Dialog.focusWidget(), Name);

        // Yes by mouse checks it on the way and shows the correction first.
        Name->setText(Typed);
        QTest::mouseClick(F.Child<QPushButton>("btnYes"), Qt::LeftButton);
        // Two texts: the first from leaving the edit, the second from this click.
        QCOMPARE(F.Boxes.Texts().size(), 2);
        QCOMPARE(Name->text(), Corrected);
        // The click that corrected the name does not answer; a second click does.
        QCOMPARE(Finished.size(), 0);
        QTest::mouseClick(F.Child<QPushButton>("btnYes"), Qt::LeftButton);
        QTRY_COMPARE(Finished.size(), 1);
        QCOMPARE(F.Dialog.NewName(), Corrected);
    }

    void checkBoxesStayConsistentWhenClicked()
    {
        TFixture F;
        F.Open(F.Path("a.txt"), F.Path("a.txt"), QStringLiteral("TXT"), itNotAnImage);
        QCheckBox *Append = F.Box("cbAppend0000");
        QCheckBox *ForAll = F.Box("cbDoThisForAll");
        QCheckBox *Overwrite = F.Box("cbOverwrite");

        // Clicked 5 pixels from the left at mid-height, where the check indicator sits.
        QTest::mouseClick(Append, Qt::LeftButton, {}, QPoint(5, Append->height() / 2));
        QVERIFY(ForAll->isEnabled());
        QTest::mouseClick(ForAll, Qt::LeftButton, {}, QPoint(5, ForAll->height() / 2));
        QVERIFY(ForAll->isChecked());

        // Ticking Overwrite clears Append and Do-this-for-all and disables Do-this-for-all.
        QTest::mouseClick(Overwrite, Qt::LeftButton, {}, QPoint(5, Overwrite->height() / 2));
        QVERIFY(Overwrite->isChecked());
        QVERIFY(!Append->isChecked());
        QVERIFY(!ForAll->isChecked());
        QVERIFY(!ForAll->isEnabled());

        // Clearing Overwrite turns Append back on, and Options() reports it.
        QTest::mouseClick(Overwrite, Qt::LeftButton, {}, QPoint(5, Overwrite->height() / 2));
        QVERIFY(Append->isChecked());
        QVERIFY(F.Dialog.Options().Append());
    }

    void buildsThePreviews()
    {
        TFixture F;
        WriteTurnedJpeg(F.Path("turned.jpg"));
        // A .jpg file whose content cannot be shown as a picture, for the right side.
        Write(F.Path("real.jpg"), QByteArray("\xFF\xD8\xFF\xE0 not really a picture", 28));
        F.Open(F.Path("turned.jpg"), F.Path("real.jpg"), QStringLiteral("JPG"), itTheRest);

        QTRY_VERIFY(F.Shown("pnlImageLeft")->isVisible());
        // The recorded quarter turn is applied: stored 40x20, shown 20x40.
        QTRY_COMPARE(F.Child<TPictureView>("jvImageTopLeft")->Frame().size(), QSize(20, 40)); // upright
        // A side that cannot be shown says why, the other side keeps its picture.
        QTRY_VERIFY(F.Shown("pnlNoHandlerRight")->isVisible());
        QCOMPARE(F.Label("lblExtNameRight"), QStringLiteral("JPG File"));
        QVERIFY(F.Label("lblNoHandlerDescRight").startsWith(QLatin1String("ERROR displaying the file.")));
    }

    void showsTodaysPhotosUprightOnBothSides()
    {
        // Skipped where HEIF cannot be decoded.
        if (!TPhotoFormats::IsAvailable(TPhotoFormat::Heif))
            QSKIP("this build reads no HEIF");
        TFixture F;
        const QImage Upright = TTestPhotos::ThreeParts(40, 20);
        // The photo is stored turned to match orientation 6 and tagged 6; both views must undo the
        // turn, giving 40x20 with pixel (5,5) in the part marked 'r'.
        Write(F.Path("a.heic"), TTestPhotos::Heif(TTestPhotos::StoredFor(Upright, 6), false, 6));
        F.Open(F.Path("a.heic"), F.Path("a.heic"), QStringLiteral("HEIC"), itTheRest);
        for (const char *View : {"jvImageTopLeft", "jvImageTopRight"}) {
            QTRY_COMPARE(F.Child<TPictureView>(View)->Frame().size(), QSize(40, 20));
            QCOMPARE(TTestPhotos::PartOf(F.Child<TPictureView>(View)->Frame().pixel(5, 5)), 'r');
        }
    }

    void namesTheRealTypeOfAPictureThatCannotBeShown()
    {
        TFixture F;
        // A .png name over content the dialog names as JPG in its message.
        Write(F.Path("fake.png"), QByteArray("\xFF\xD8 broken", 9));
        F.Open(F.Path("fake.png"), F.Path("fake.png"), QStringLiteral("PNG"), itTheRest);
        QTRY_VERIFY(F.Shown("pnlNoHandlerLeft")->isVisible());
        QCOMPARE(F.Label("lblNoHandlerDescLeft"),
                 QStringLiteral("This might be a JPG file (and can't be displayed here until it's renamed)"));
    }

    void animatesGifsAndStopsWhenClosed()
    {
        TFixture F;
        // Both sides get the same two-frame GIF from the byte array above.
        Write(F.Path("a.gif"), TwoFrameGif);
        Write(F.Path("b.gif"), TwoFrameGif);
        F.Open(F.Path("a.gif"), F.Path("b.gif"), QStringLiteral("GIF"), itGIF);
        QTRY_VERIFY(F.Shown("pnlGIFLeft")->isVisible());
        QVERIFY(F.Shown("pnlGIFRight")->isVisible());
        QVERIFY(!F.Child<TPictureView>("jvGIFLeft")->Frame().isNull());
        // One QMovie per side while shown; reject deletes both and clears the left frame.
        QCOMPARE(F.Dialog.findChildren<QMovie *>().size(), 2);

        F.Dialog.reject();
        QVERIFY(F.Dialog.findChildren<QMovie *>().isEmpty());
        QVERIFY(F.Child<TPictureView>("jvGIFLeft")->Frame().isNull());
    }

    void playsBothMediaFilesAndStopsThemWhenClosed()
    {
        // Installs a media library with the dummy output arguments and removes it at the end, so
        // later tests find none loaded.
        TVlcLibrary::Install(TVlcLibrary::Create(TVlcLibrary::DummyOutputArgs()));
        QVERIFY(TVlcLibrary::Installed());
        TFixture F;
        TWavFixture::Write(F.Path("a.wav"), 400);
        TWavFixture::Write(F.Path("b.wav"), 400);
        // Marked as a media pair before opening, which brings up the player panels.
        F.Dialog.SetMediaPair(true);
        F.Open(F.Path("a.wav"), F.Path("b.wav"), QStringLiteral("WAV"), itNotAnImage);
        QTRY_VERIFY(F.Shown("pnlVLCLeft")->isVisible());
        QVERIFY(F.Shown("pnlVLCRight")->isVisible());
        const QList<TConflictPreviewSide *> Sides = F.Dialog.findChildren<TConflictPreviewSide *>();
        QCOMPARE(Sides.size(), 2);
        QVERIFY(Sides[0]->Player() && Sides[1]->Player());
        QSignalSpy LeftEnds(Sides[0]->Player(), &TVlcPlayer::EndReached);
        QSignalSpy RightEnds(Sides[1]->Player(), &TVlcPlayer::EndReached);
        // Both loop: each reaches its end twice and is playing again.
        QTRY_VERIFY_WITH_TIMEOUT(LeftEnds.count() >= 2 && RightEnds.count() >= 2, 10000);
        QTRY_VERIFY(Sides[0]->Player()->IsPlay() && Sides[1]->Player()->IsPlay());

        F.Dialog.reject();
        // Closing drops both players.
        for (TConflictPreviewSide *Side : Sides)
            QVERIFY(!Side->Player());
        TVlcLibrary::Install(nullptr);
    }

    void previewWaitsAndItsTimerStopsWhenClosed()
    {
        TFixture F;
        // Left at its usual interval, the preview timer is still waiting, so no panel shows yet.
        F.Open(F.Path("a.txt"), F.Path("a.txt"), QStringLiteral("TXT"), itNotAnImage, false);
        QTimer *Timer1 = F.Child<QTimer>("Timer1");
        QVERIFY(Timer1->isActive());
        QCOMPARE(Timer1->interval(), 2000);
        QVERIFY(!F.Shown("pnlNoHandlerLeft")->isVisible());
        QTest::keyClick(F.Dialog.focusWidget(), Qt::Key_Escape);
        // Escape closes the dialog and stops the timer with it.
        QVERIFY(!Timer1->isActive());
    }

    void explainsFilesThatAreNoPictures_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QString>("Ext");
        QTest::addColumn<QString>("Label");
        // Audio gets the no-preview pair while the media library is not loaded.
        QTest::newRow("audio without the media library") << QStringLiteral("song.mp3") << QStringLiteral("MP3") << QStringLiteral("MP3 File");
        QTest::newRow("no extension") << QStringLiteral("README") << QStringLiteral("(NOEXT)")
                                      << QStringLiteral("Unknown Type (No Ext)");
    }

    void explainsFilesThatAreNoPictures()
    {
        QFETCH(QString, Name);
        QFETCH(QString, Ext);
        QFETCH(QString, Label);
        TFixture F;
        // Only the MP3 row is a media pair; with no media library installed it still gets the
        // no-preview panels.
        F.Dialog.SetMediaPair(Ext == QLatin1String("MP3"));
        // The destination folder is not made by the test, yet both sides show the type label and
        // the file name.
        F.Open(F.Path(Name), QStringLiteral("/elsewhere/") + Name, Ext, itNotAnImage);
        QTRY_VERIFY(F.Shown("pnlNoHandlerLeft")->isVisible());
        QVERIFY(F.Shown("pnlNoHandlerRight")->isVisible());
        // (NOEXT) is shown as "Unknown Type (No Ext)"; another extension as "<EXT> File".
        QCOMPARE(F.Label("lblExtNameLeft"), Label);
        QCOMPARE(F.Label("lblExtNameRight"), Label);
        QCOMPARE(F.Label("lblNoHandlerDescLeft"), Name);
        QCOMPARE(F.Label("lblNoHandlerDescRight"), Name);

        // For a look at the dialog: TIDYMOOR_GRAB_DIR=/some/folder ctest -R Conflict
        const QImage Look = F.Dialog.grab().toImage();
        // The grab is in device pixels, so its size is the dialog's size times the pixel ratio.
        QCOMPARE(Look.size(), F.Dialog.size() * Look.devicePixelRatio());
        const QString GrabDir = qEnvironmentVariable("TIDYMOOR_GRAB_DIR");
        // Saved only when the grab folder variable is set, one picture per data tag.
        if (!GrabDir.isEmpty())
            QVERIFY(Look.save(GrabDir + QStringLiteral("/conflict-") + QTest::currentDataTag() + ".png"));
    }
};

// QTEST_MAIN makes a full application object, which the dialog and its widgets need.
QTEST_MAIN(TestMoveCopyConflict)
#include "tst_TfmMoveCopyConflict.moc"
