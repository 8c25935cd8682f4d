#include "preview/PcxSamples.h"
#include "preview/TOfficeConverter.h"
#include "preview/TTextLoader.h"
#include "preview/ui/TAnimationPanel.h"
#include "preview/ui/TDocumentPreview.h"
#include "preview/ui/TPicturePanel.h"
#include "preview/ui/TPictureView.h"
#include "preview/ui/TPreviewDispatcher.h"
#include "preview/ui/TPreviewPanels.h"
#include "preview/ui/TTextPreview.h"
#include "profiles/TBuiltinExtensions.h"
#include "profiles/TProfileStore.h"
#include "support/TFakePreviewShell.h"
#include "support/TTestDocx.h"
#include "support/TTestPictures.h"
#include "support/TTestTree.h"

#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

class TestTPreviewDispatcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TBuiltinExtensions::Register(*fProfiles.ExtensionStore());
        connect(&fDispatcher, &TPreviewDispatcher::PanelWanted, this, [this](QWidget *Panel) {
            fPanels.BringToFront(Panel);
            fShowing = Panel;
        });
        connect(&fDispatcher, &TPreviewDispatcher::FolderVisited, this,
                [this](const QString &Folder) { fRecent.append(Folder); });
        fShell.LoadLargeUtf16 = false;
        fShell.TypeOf = [this](const QString &Ext) { return fProfiles.ExtensionStore()->GetExtTypeByExt(Ext); };
        fPanels.resize(600, 400);
        fPanels.show();
    }

    void aStaleDecodeNeverReplacesANewerPicture()
    {
        TTestTree::Write(File("big.jpg"), TTestPictures::Jpeg(TTestPictures::HalfRedHalfBlue(3000, 2000)));
        TTestTree::Write(File("small.jpg"), TTestPictures::Jpeg(TTestPictures::HalfRedHalfBlue(40, 30)));
        QSignalSpy Previewed(&fDispatcher, &TPreviewDispatcher::Previewed);
        fDispatcher.ActOnSelected(File("big.jpg"), -1, false);
        fDispatcher.ActOnSelected(File("small.jpg"), -1, false);
        QTRY_VERIFY(Previewed.contains({File("small.jpg")}));
        QTest::qWait(400); // time for the big one to finish decoding
        QVERIFY(!Previewed.contains({File("big.jpg")}));
        QCOMPARE(fShowing, fPanels.pnlPreviewImg);
        QCOMPARE(Shown().size(), QSize(40, 30));
    }

    void aTurnedPhotoShowsUprightAndNoLargerThanThePanel()
    {
        TTestTree::Write(File("turned.jpg"), TTestPictures::Jpeg(TTestPictures::HalfRedHalfBlue(3000, 2000), 6));
        ShowAndWait(File("turned.jpg"));
        const QImage Picture = Shown();
        QVERIFY2(Picture.height() > Picture.width(), "portrait");
        QVERIFY(Picture.height() <= fPanels.pnlPreviewImg->height() * fPanels.devicePixelRatioF());
        QVERIFY(qRed(Picture.pixel(Picture.width() / 2, Picture.height() / 8)) > 200);
    }

    void pcxShowsAndATruncatedOneIsExplained()
    {
        const QByteArray Pcx = PcxSamples::Encode(PcxSamples::FewColours(30, 20), 8, 1);
        TTestTree::Write(File("a.pcx"), Pcx);
        ShowAndWait(File("a.pcx"));
        QCOMPARE(Shown().size(), QSize(30, 20));
        TTestTree::Write(File("cut.pcx"), PcxSamples::Encode(PcxSamples::FewColours(30, 20), 8, 3).left(150));
        ShowAndWait(File("cut.pcx"));
        QCOMPARE(fShowing, fPanels.pnlPreviewNoHandler);
        QCOMPARE(fPanels.lblExtName->text(), QStringLiteral("PCX File"));
        QVERIFY(fPanels.redNoHandlerDesc->toPlainText().endsWith(QLatin1String("TPcxDecoder - the PCX file ends early")));
    }

    void aDarkModeDrawingGetsItsBackgroundAndTheNextPictureLosesIt()
    {
        TTestTree::Write(File("a.svg"), "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>");
        TTestTree::Write(File("b.jpg"), TTestPictures::Jpeg(TTestPictures::HalfRedHalfBlue(40, 30)));
        fShell.Dark = true;
        ShowAndWait(File("a.svg"));
        QCOMPARE(fPanels.pnlPreviewImg->palette().color(QPalette::Window), QColor(184, 134, 11));
        ShowAndWait(File("b.jpg"));
        fShell.Dark = false;
        QVERIFY(fPanels.pnlPreviewImg->palette().color(QPalette::Window) != QColor(184, 134, 11));
    }

    void textIsReadInTheChosenEncodingAndReloadedWhenItChanges()
    {
        TTestTree::Write(File("west.txt"), "\x80 5 caf\xE9");
        TTestTree::Write(File("be.txt"), QByteArray("\xFE\xFF\x20\xAC\x00\x41", 6));
        fDispatcher.SetEncoding(TPreviewEncoding::Ansi);
        ShowAndWait(File("west.txt"));
        QCOMPARE(Memo(), QStringLiteral("\u20AC 5 caf\u00E9"));
        fDispatcher.SetEncoding(TPreviewEncoding::Utf8);
        ShowAndWait(File("be.txt"));
        QVERIFY(Memo() != QStringLiteral("\u20ACA"));
        fDispatcher.SetEncoding(TPreviewEncoding::Utf16BE); // reloads what shows
        QCOMPARE(Memo(), QStringLiteral("\u20ACA"));
        fDispatcher.SetEncoding(TPreviewEncoding::Utf8);
    }

    void aNameEndingInABlankShowsItsOwnFile()
    {
        TTestTree::Write(File("notes.txt"), "without the blank");
        TTestTree::Write(File("notes.txt "), "with the blank");
        ShowAndWait(File("notes.txt "));
        QCOMPARE(fShowing, fPanels.pnlPreviewText);
        QCOMPARE(Memo(), QStringLiteral("with the blank"));
        ShowAndWait(File("notes.txt"));
        QCOMPARE(Memo(), QStringLiteral("without the blank"));
    }

    void aClearLetsGoOfTheText()
    {
        TTestTree::Write(File("kept.txt"), "some words");
        ShowAndWait(File("kept.txt"));
        fDispatcher.ClearThePreview(true);
        QCOMPARE(Memo(), QString());
    }

    // A file that opens but fails to read (the kernel refuses to read a process's
    // memory at address 0) is an error, never an empty document.
    void aReadErrorIsExplainedNotShownEmpty()
    {
        const QString Unreadable = File("unreadable.rtf");
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), Unreadable));
        ShowAndWait(Unreadable);
        QCOMPARE(fShowing, fPanels.pnlPreviewNoHandler);
        QCOMPARE(fPanels.lblExtName->text(), QStringLiteral("RTF File"));
        QVERIFY(fPanels.redNoHandlerDesc->toPlainText().startsWith(QLatin1String(
            "ERROR displaying the file. File may be corrupt or you do not have permission to access it.")));
        QVERIFY(!fDispatcher.Document().ShowHtml(Unreadable).isEmpty());
        QVERIFY(!TTextLoader::Load(Unreadable, TPreviewEncoding::Utf8).Error.isEmpty());
    }

    void onlyLargeUtf16TextAsksFirst()
    {
        TTestTree::Write(File("limit.txt"), QByteArray(5000000, 'a'));
        TTestTree::Write(File("over.txt"), QByteArray(5000001, 'a'));
        fDispatcher.SetEncoding(TPreviewEncoding::Utf16LE);
        fShell.Utf16Questions = 0;
        ShowAndWait(File("limit.txt"));
        QCOMPARE(fShell.Utf16Questions, 0);
        fDispatcher.ActOnSelected(File("over.txt"), -1, false);
        QCOMPARE(fShell.Utf16Questions, 1);
        QCOMPARE(Memo(), QStringLiteral("Preview stopped by user"));
        fDispatcher.SetEncoding(TPreviewEncoding::Utf8);
        ShowAndWait(File("over.txt"));
        QCOMPARE(fShell.Utf16Questions, 1);
    }

    void aStaleRequestChangesNothingAndAFileMakesItsFolderRecent()
    {
        TTestTree::Write(File("x.txt"), "x");
        fRecent.clear();
        fShell.Row = 2;
        QSignalSpy Previewed(&fDispatcher, &TPreviewDispatcher::Previewed);
        fDispatcher.ActOnSelected(File("x.txt"), 1, false);
        QCOMPARE(Previewed.size(), 0);
        fDispatcher.ActOnSelected(File("x.txt"), 2, false);
        QCOMPARE(Previewed.size(), 1);
        QCOMPARE(fRecent, QStringList{fFolder.path()});
        fDispatcher.ActOnSelected(fFolder.path(), 2, true);
        QCOMPARE(fPanels.lblExtName->text(), QStringLiteral("DIRECTORY"));
        QCOMPARE(fRecent.size(), 1);
        fShell.Row = -1;
    }

    void pdfShowsInTheDocumentPreviewer()
    {
        {
            QPdfWriter Writer(File("a.pdf"));
            QPainter Painter(&Writer);
            Painter.drawText(100, 100, QStringLiteral("Page one"));
        }
        ShowAndWait(File("a.pdf"));
        QCOMPARE(fShowing, fPanels.pnlPreviewJam);
        TTestTree::Write(File("bad.pdf"), "%PDF-1.4 nothing more");
        ShowAndWait(File("bad.pdf"));
        QCOMPARE(fShowing, fPanels.pnlPreviewNoHandler);
        QCOMPARE(fPanels.redNoHandlerDesc->toPlainText(), QStringLiteral("No default PDF handler installed"));
    }

    void anOfficeDocumentIsConvertedByLibreOffice()
    {
        if (TOfficeConverter::Program().isEmpty())
            QSKIP("LibreOffice (soffice) is not installed: the package libreoffice-writer-nogui provides it");
        TTestTree::Write(File("letter.docx"), TTestDocx::Make(QStringLiteral("Dear reader")));
        QSignalSpy Previewed(&fDispatcher, &TPreviewDispatcher::Previewed);
        fDispatcher.ActOnSelected(File("letter.docx"), -1, false);
        QCOMPARE(fShowing, fPanels.pnlPreviewJam); // "Converting ..." while LibreOffice works
        QVERIFY(Previewed.wait(TOfficeConverter::TimeLimitMs + 5000));
        QCOMPARE(fShowing, fPanels.pnlPreviewJam);
    }

    void officeWithoutLibreOfficeIsExplained()
    {
        const QByteArray Path = qgetenv("PATH");
        qputenv("PATH", "/nonexistent");
        TTestTree::Write(File("b.docx"), "x");
        fDispatcher.ActOnSelected(File("b.docx"), -1, false);
        qputenv("PATH", Path);
        QCOMPARE(fShowing, fPanels.pnlPreviewNoHandler);
        QCOMPARE(fPanels.redNoHandlerDesc->toPlainText(), QStringLiteral("No default Office document handler installed"));
    }

private:
    QString File(const char *Name) const { return fFolder.filePath(QString::fromLatin1(Name)); }

    void ShowAndWait(const QString &Path)
    {
        QSignalSpy Previewed(&fDispatcher, &TPreviewDispatcher::Previewed);
        fDispatcher.ActOnSelected(Path, -1, false);
        QTRY_VERIFY(Previewed.contains({Path}));
    }

    QImage Shown() const { return fDispatcher.Picture().View()->Frame(); }
    QString Memo() const { return fDispatcher.Text().jvMemo()->toPlainText(); }

    TProfileStore fProfiles{10};
    QTemporaryDir fFolder;
    TPreviewPanels fPanels;
    TFakePreviewShell fShell;
    TPreviewDispatcher fDispatcher{fPanels, fShell};
    QWidget *fShowing = nullptr;
    QStringList fRecent;
};

QTEST_MAIN(TestTPreviewDispatcher)
#include "tst_TPreviewDispatcher.moc"
