/*
 * Tests TPreviewDispatcher end to end with real panels and a fake shell. Each test writes a file
 * into a temporary folder, selects it with ActOnSelected and waits for Previewed to name that
 * path. It then checks which panel PanelWanted brought to the front and what that panel holds. The
 * dispatcher, panels, profile store and folder are built once and shared by every test, and Qt
 * Test runs the tests in the order they are declared. So a test that changes the encoding or the
 * shell's state sets it back before it ends.
 */
#include "preview/PcxSamples.h"
#include "preview/LinePieces.h"
#include "preview/TDocumentLoader.h"
#include "preview/TOfficeConverter.h"
#include "preview/TTextLoader.h"
#include "preview/ui/TAnimationPanel.h"
#include "preview/ui/TDocumentPreview.h"
#include "preview/ui/TInertBrowser.h"
#include "preview/ui/TPicturePanel.h"
#include "preview/ui/TPictureView.h"
#include "preview/ui/TPreviewDispatcher.h"
#include "preview/ui/TPreviewPanels.h"
#include "preview/ui/TTextPreview.h"
#include "profiles/TBuiltinExtensions.h"
#include "profiles/TProfileStore.h"
#include "support/TFakePreviewShell.h"
#include "support/TPipeGuard.h"
#include "support/TTestDocx.h"
#include "support/TTestPictures.h"
#include "support/TTestTree.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextBrowser>
#include <QtTest>

class TestTPreviewDispatcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TBuiltinExtensions::Register(*fProfiles.ExtensionStore());
        // The panel each dispatch asks for is brought to the front and kept in fShowing, so tests
        // can check which panel would be visible.
        connect(&fDispatcher, &TPreviewDispatcher::PanelWanted, this, [this](QWidget *Panel) {
            fPanels.BringToFront(Panel);
            fShowing = Panel;
        });
        connect(&fDispatcher, &TPreviewDispatcher::FolderVisited, this,
                [this](const QString &Folder) { fRecent.append(Folder); });
        // With this set to false the shell answers no when asked whether to load large UTF-16
        // text, which the stop tests rely on.
        fShell.LoadLargeUtf16 = false;
        // The extension type comes from the profile store, where the built-in extensions were
        // registered above, so file types resolve as the application resolves them.
        fShell.TypeOf = [this](const QString &Ext) { return fProfiles.ExtensionStore()->GetExtTypeByExt(Ext); };
        fPanels.resize(600, 400);
        fPanels.show();
    }

    void aStaleDecodeNeverReplacesANewerPicture()
    {
        TTestTree::Write(File("big.jpg"), TTestPictures::Jpeg(TTestPictures::HalfRedHalfBlue(3000, 2000)));
        TTestTree::Write(File("small.jpg"), TTestPictures::Jpeg(TTestPictures::HalfRedHalfBlue(40, 30)));
        QSignalSpy Previewed(&fDispatcher, &TPreviewDispatcher::Previewed);
        // Both selections are made back to back, so the large decode is still running when the
        // small one is asked for.
        fDispatcher.ActOnSelected(File("big.jpg"), -1, false);
        fDispatcher.ActOnSelected(File("small.jpg"), -1, false);
        QTRY_VERIFY(Previewed.contains({File("small.jpg")}));
        QTest::qWait(400); // time for the big one to finish decoding
        // The big picture is never reported, even after it has had time to decode: a result that
        // is out of date is dropped and does not replace the newer one.
        QVERIFY(!Previewed.contains({File("big.jpg")}));
        QCOMPARE(fShowing, fPanels.pnlPreviewImg);
        QCOMPARE(Shown().size(), QSize(40, 30));
    }

    void aTurnedPhotoShowsUprightAndNoLargerThanThePanel()
    {
        // The second argument to Jpeg marks the 3000x2000 picture as turned, and the checks below
        // expect a portrait result.
        TTestTree::Write(File("turned.jpg"), TTestPictures::Jpeg(TTestPictures::HalfRedHalfBlue(3000, 2000), 6));
        ShowAndWait(File("turned.jpg"));
        const QImage Picture = Shown();
        QVERIFY2(Picture.height() > Picture.width(), "portrait");
        // The panel height is scaled to device pixels because Frame is measured in device pixels.
        QVERIFY(Picture.height() <= fPanels.pnlPreviewImg->height() * fPanels.devicePixelRatioF());
        // A red pixel near the top centre shows that the picture was turned the right way and not
        // only scaled.
        QVERIFY(qRed(Picture.pixel(Picture.width() / 2, Picture.height() / 8)) > 200);
    }

    void pcxShowsAndATruncatedOneIsExplained()
    {
        const QByteArray Pcx = PcxSamples::Encode(PcxSamples::FewColours(30, 20), 8, 1);
        TTestTree::Write(File("a.pcx"), Pcx);
        ShowAndWait(File("a.pcx"));
        QCOMPARE(Shown().size(), QSize(30, 20));
        // Cutting the encoded file to its first 150 bytes makes it end early. The decoder's
        // message must reach the panel that explains the failure.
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
        // In dark mode a drawing is shown on this exact background colour, set on the picture
        // panel's palette.
        QCOMPARE(fPanels.pnlPreviewImg->palette().color(QPalette::Window), QColor(184, 134, 11));
        ShowAndWait(File("b.jpg"));
        fShell.Dark = false;
        // After a JPEG is shown the background is no longer that colour, so the dark-mode
        // background does not carry over to the next picture.
        QVERIFY(fPanels.pnlPreviewImg->palette().color(QPalette::Window) != QColor(184, 134, 11));
    }

    void textIsReadInTheChosenEncodingAndReloadedWhenItChanges()
    {
        TTestTree::Write(File("west.txt"), "\x80 5 caf\xE9");
        // The first two bytes are the UTF-16 big-endian byte order mark, so only a UTF-16BE
        // reading gives the euro sign followed by A.
        TTestTree::Write(File("be.txt"), QByteArray("\xFE\xFF\x20\xAC\x00\x41", 6));
        fDispatcher.SetEncoding(TPreviewEncoding::Ansi);
        ShowAndWait(File("west.txt"));
        // The expected text is what the Ansi setting must produce from the bytes of west.txt.
        QCOMPARE(Memo(), QStringLiteral("\u20AC 5 caf\u00E9"));
        fDispatcher.SetEncoding(TPreviewEncoding::Utf8);
        ShowAndWait(File("be.txt"));
        QVERIFY(Memo() != QStringLiteral("\u20ACA"));
        // Changing the encoding while a text shows reloads it, so the memo changes with no new
        // selection.
        fDispatcher.SetEncoding(TPreviewEncoding::Utf16BE); // reloads what shows
        QTRY_COMPARE(Memo(), QStringLiteral("\u20ACA"));
        // The encoding is shared with the later tests, so it is set back to UTF-8.
        fDispatcher.SetEncoding(TPreviewEncoding::Utf8);
    }

    void aNameEndingInABlankShowsItsOwnFile()
    {
        TTestTree::Write(File("notes.txt"), "without the blank");
        // Two files whose names differ only by a trailing blank must each show their own contents,
        // so the name must not be trimmed anywhere between selection and read.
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
        // After ClearThePreview(true) the memo must hold no text at all.
        fDispatcher.ClearThePreview(true);
        QCOMPARE(Memo(), QString());
    }

    // A file that opens but fails to read (the kernel refuses to read a process's
    // memory at address 0) is an error, never an empty document.
    void aReadErrorIsExplainedNotShownEmpty()
    {
        const QString Unreadable = File("unreadable.rtf");
        // /proc/self/mem opens but fails to read at offset 0. The .rtf link name sends it down the
        // document path, and the loaders are then checked directly below.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), Unreadable));
        ShowAndWait(Unreadable);
        QCOMPARE(fShowing, fPanels.pnlPreviewNoHandler);
        QCOMPARE(fPanels.lblExtName->text(), QStringLiteral("RTF File"));
        QVERIFY(fPanels.redNoHandlerDesc->toPlainText().startsWith(QLatin1String(
            "ERROR displaying the file. File may be corrupt or you do not have permission to access it.")));
        // Both loaders must report an Error for this file, not return empty content with no error.
        QVERIFY(!TDocumentLoader::Build(TDocumentKind::Html, Unreadable, TPreviewEncoding::Utf8).Error.isEmpty());
        QVERIFY(!TTextLoader::Load(Unreadable, TPreviewEncoding::Utf8).Error.isEmpty());
    }

    void onlyLargeUtf16TextAsksFirst()
    {
        // Exactly 5000000 bytes does not ask; one byte more does, so the limit is inclusive.
        TTestTree::Write(File("limit.txt"), QByteArray(5000000, 'a'));
        TTestTree::Write(File("over.txt"), QByteArray(5000001, 'a'));
        fDispatcher.SetEncoding(TPreviewEncoding::Utf16LE);
        fShell.Utf16Questions = 0;
        ShowAndWait(File("limit.txt"));
        QCOMPARE(fShell.Utf16Questions, 0);
        fDispatcher.ActOnSelected(File("over.txt"), -1, false);
        // The question is asked during ActOnSelected itself. The shell answers no, so the memo
        // shows the stop message at once.
        QCOMPARE(fShell.Utf16Questions, 1);
        QCOMPARE(Memo(), QStringLiteral("Preview stopped by user"));
        fDispatcher.SetEncoding(TPreviewEncoding::Utf8);
        ShowAndWait(File("over.txt"));
        // Under UTF-8 the same large file loads without a question, so the count stays at 1.
        QCOMPARE(fShell.Utf16Questions, 1);
    }

    void aStaleRequestChangesNothingAndAFileMakesItsFolderRecent()
    {
        TTestTree::Write(File("x.txt"), "x");
        fRecent.clear();
        // The shell reports row 2 as the current selection, so a request made for row 1 is out of
        // date.
        fShell.Row = 2;
        QSignalSpy Previewed(&fDispatcher, &TPreviewDispatcher::Previewed);
        fDispatcher.ActOnSelected(File("x.txt"), 1, false);
        // A request that is out of date emits nothing: no Previewed signal and no recent folder.
        QCOMPARE(Previewed.size(), 0);
        fDispatcher.ActOnSelected(File("x.txt"), 2, false);
        QTRY_COMPARE(Previewed.size(), 1);
        QCOMPARE(fRecent, QStringList{fFolder.path()});
        // The true flag marks a folder: it shows the DIRECTORY caption and does not add itself
        // again to the recent folders.
        fDispatcher.ActOnSelected(fFolder.path(), 2, true);
        QCOMPARE(fPanels.lblExtName->text(), QStringLiteral("DIRECTORY"));
        QCOMPARE(fRecent.size(), 1);
        // Row goes back to -1, the value the other tests run with when they pass -1.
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
        // A short PDF is laid out as one continuous strip in MultiPage mode.
        QCOMPARE(fDispatcher.Document().PdfView()->pageMode(), QPdfView::PageMode::MultiPage);
        TTestTree::Write(File("bad.pdf"), "%PDF-1.4 nothing more");
        ShowAndWait(File("bad.pdf"));
        QCOMPARE(fShowing, fPanels.pnlPreviewNoHandler);
        QCOMPARE(fPanels.lblExtName->text(), QStringLiteral("PDF File"));
        // A file with only a PDF header goes to the no-handler panel with a message that the file
        // is damaged.
        QVERIFY(fPanels.redNoHandlerDesc->toPlainText().startsWith(QLatin1String("This PDF file is damaged")));
    }

    // Laying out thousands of pages as one strip stalls the window; such a
    // document shows page by page.
    void aLongPdfShowsOnePageAtATime()
    {
        {
            QPdfWriter Writer(File("long.pdf"));
            QPainter Painter(&Writer);
            // The loop runs from 0 to MaxStripPages inclusive, so the document has one page more
            // than the strip allows.
            for (int Page = 0; Page <= TDocumentPreview::MaxStripPages; ++Page) {
                if (Page > 0)
                    Writer.newPage();
                Painter.drawText(100, 100, QString::number(Page));
            }
        }
        ShowAndWait(File("long.pdf"));
        QCOMPARE(fShowing, fPanels.pnlPreviewJam);
        QCOMPARE(fDispatcher.Document().PdfView()->document()->pageCount(), TDocumentPreview::MaxStripPages + 1);
        QPdfView *View = fDispatcher.Document().PdfView();
        QCOMPARE(View->pageMode(), QPdfView::PageMode::SinglePage);
        // The wheel past the end of a page turns to the next, and back.
        const auto Wheel = [View](int Delta) {
            // A wheel event with a vertical delta sent to the viewport stands for the user's
            // wheel. A negative delta scrolls down and a positive one scrolls up.
            QWheelEvent Event(QPointF(10, 10), View->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, Delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(View->viewport(), &Event);
        };
        // The scroll bar is put at its end first, so the wheel can only turn the page and not
        // scroll within it.
        View->verticalScrollBar()->setValue(View->verticalScrollBar()->maximum());
        Wheel(-120);
        // Scrolling down past the end of page 0 turns to page 1, and scrolling up at the top of
        // page 1 turns back to page 0.
        QCOMPARE(View->pageNavigator()->currentPage(), 1);
        View->verticalScrollBar()->setValue(View->verticalScrollBar()->minimum());
        Wheel(120);
        QCOMPARE(View->pageNavigator()->currentPage(), 0);
    }

    void thePdfViewIsMadeForTheFirstPdf()
    {
        TDocumentPreview Fresh;
        // Before any PDF is shown, the document preview holds neither a PDF view nor a
        // QPdfDocument child.
        QVERIFY(!Fresh.PdfView());
        QVERIFY(Fresh.findChildren<QPdfDocument *>().isEmpty());
        QSignalSpy Shown(&Fresh, &TDocumentPreview::Shown);
        {
            QPdfWriter Writer(File("first.pdf"));
            QPainter Painter(&Writer);
            Painter.drawText(100, 100, QStringLiteral("Page one"));
        }
        Fresh.ShowPdf(File("first.pdf"));
        // The view exists once Shown has fired for the first PDF.
        QVERIFY(Shown.wait());
        QVERIFY(Fresh.PdfView());
    }

    // A page of a type the catalog does not know shows inert: nothing it names
    // is opened, neither a pipe (which would block for good), nor /dev/zero
    // (which never ends), nor a picture on disk, nor data in the page itself.
    void anInertPageOpensNothingItNames()
    {
        // Each guard makes a named pipe and reports through Tripped if anything opens it within
        // five seconds.
        TPipeGuard Pipe(File("pipe"), std::chrono::seconds(5));
        TPipeGuard SheetPipe(File("sheet-pipe"), std::chrono::seconds(5));
        QVERIFY(Pipe.Made() && SheetPipe.Made());
        QImage Red(40, 40, QImage::Format_RGB32);
        Red.fill(Qt::red);
        QVERIFY(Red.save(File("red.png")));
        QByteArray RedPng;
        {
            QBuffer Buffer(&RedPng);
            Buffer.open(QIODevice::WriteOnly);
            Red.save(&Buffer, "PNG");
        }
        // The page names a stylesheet through a pipe, pictures by relative path, absolute path and
        // data URL, a pipe and /dev/zero, so every way of reaching a resource is covered at once.
        TTestTree::Write(File("page.xyz"),
                         "<html><head><link rel='stylesheet' href='" + File("sheet-pipe").toUtf8()
                             + "'></head><body><p>inert</p>"
                               "<img src='pipe' width=40 height=40><img src='" + File("pipe").toUtf8()
                             + "'><img src='/dev/zero' width=40 height=40>"
                               "<img src='red.png' width=40 height=40><img src='" + File("red.png").toUtf8()
                             + "'><img src='data:image/png;base64," + RedPng.toBase64() + "'></body></html>");
        ShowAndWait(File("page.xyz"));
        QCOMPARE(fShowing, fPanels.pnlPreviewJam);
        TInertBrowser *Browser = fDispatcher.Document().Browser();
        QVERIFY(Browser->toPlainText().contains(QLatin1String("inert")));
        // Pictures are only fetched when the page is drawn, so the browser is grabbed before the
        // pipes and the pixels are checked.
        const QImage Drawn = Browser->grab().toImage(); // pictures are fetched when drawn
        QVERIFY(!Pipe.Tripped() && !SheetPipe.Tripped());
        // No pixel may be red, because every red picture the page names must stay unloaded.
        for (int Y = 0; Y < Drawn.height(); ++Y) {
            for (int X = 0; X < Drawn.width(); ++X)
                QVERIFY2(Drawn.pixelColor(X, Y) != QColor(Qt::red), "a picture the page names was shown");
        }
        // The box's own loader is inert too, for pages set on it directly.
        for (const int Type : {int(QTextDocument::ImageResource), int(QTextDocument::StyleSheetResource),
                               int(QTextDocument::HtmlResource), 100})
            QVERIFY(Browser->loadResource(Type, QUrl::fromLocalFile(File("red.png"))).isValid());
    }

    // One line of megabytes is shown in pieces; the file is read off the UI
    // thread, so the dispatch returns before the text is there.
    void aLineOfMegabytesShowsInPieces()
    {
        QByteArray Line;
        // Words are appended until the line passes 3 MiB, all on one line with no newline.
        for (int Word = 0; Line.size() < 3 * 1024 * 1024; ++Word)
            Line += "{\"k" + QByteArray::number(Word) + "\":[1,2,3]},";
        TTestTree::Write(File("minified.json.txt"), Line);
        QSignalSpy Previewed(&fDispatcher, &TPreviewDispatcher::Previewed);
        fDispatcher.ActOnSelected(File("minified.json.txt"), -1, false);
        // Right after the dispatch nothing has been previewed yet, because the read runs off the
        // UI thread.
        QVERIFY(Previewed.isEmpty());
        QTRY_VERIFY(Previewed.contains({File("minified.json.txt")}));
        const QTextDocument *Shown = fDispatcher.Text().jvMemo()->document();
        // A line of S characters split into pieces of LinePieceLength gives more than S /
        // LinePieceLength blocks. Each block's length also counts its separator, hence the + 1
        // below.
        QVERIFY(Shown->blockCount() > Line.size() / LinePieceLength);
        for (QTextBlock Block = Shown->begin(); Block.isValid(); Block = Block.next())
            QVERIFY(Block.length() <= LinePieceLength + 1);
        // Removing the inserted newlines must give back the original line exactly.
        QCOMPARE(Memo().remove(QLatin1Char('\n')), QString::fromLatin1(Line));
    }

    void aNewerSelectionAbandonsAnOlderText()
    {
        TTestTree::Write(File("large.txt"), QByteArray(6 * 1024 * 1024, 'x'));
        TTestTree::Write(File("small.txt"), "small");
        QSignalSpy Previewed(&fDispatcher, &TPreviewDispatcher::Previewed);
        // The 6 MiB read is still going when the small file is selected, and its result must never
        // be shown.
        fDispatcher.ActOnSelected(File("large.txt"), -1, false);
        fDispatcher.ActOnSelected(File("small.txt"), -1, false);
        QTRY_VERIFY(Previewed.contains({File("small.txt")}));
        QTest::qWait(500); // time for the large one to be read
        QVERIFY(!Previewed.contains({File("large.txt")}));
        QCOMPARE(Memo(), QStringLiteral("small"));
    }

    // The rich-text box lays out a whole document at once; a long one shows in
    // the memo, which lays out what shows, with its character formats.
    void aLongRichTextShowsInTheMemoWithItsFormats()
    {
        // The 300000 letters make the document long enough to go to the memo, and the bold group
        // at its start checks that formats survive.
        TTestTree::Write(File("long.rtf"), "{\\rtf1 {\\b bold} " + QByteArray(300000, 'a') + "}");
        ShowAndWait(File("long.rtf"));
        QVERIFY(fDispatcher.Text().jvMemo()->isVisible());
        QVERIFY(!fDispatcher.Text().jvRTF()->isVisible());
        QTextCursor Bold(fDispatcher.Text().jvMemo()->document());
        // With the cursor at position 2, charFormat gives the format of the character before it,
        // the o in bold.
        Bold.setPosition(2);
        QCOMPARE(Bold.charFormat().fontWeight(), int(QFont::Bold));
        TTestTree::Write(File("short.rtf"), "{\\rtf1 {\\b bold} plain}");
        ShowAndWait(File("short.rtf"));
        QVERIFY(fDispatcher.Text().jvRTF()->isVisible());
        QVERIFY(!fDispatcher.Text().jvMemo()->isVisible());
    }

    void aStopAfterRichTextIsSeen()
    {
        TTestTree::Write(File("before.rtf"), "{\\rtf1 rich}");
        TTestTree::Write(File("huge16.txt"), QByteArray(5000001, 'a'));
        ShowAndWait(File("before.rtf"));
        QVERIFY(fDispatcher.Text().jvRTF()->isVisible());
        fDispatcher.SetEncoding(TPreviewEncoding::Utf16LE);
        // The stop happens during the dispatch, so the memo must already be visible and the
        // rich-text box hidden when ActOnSelected returns.
        fDispatcher.ActOnSelected(File("huge16.txt"), -1, false);
        QVERIFY(fDispatcher.Text().jvMemo()->isVisible());
        QVERIFY(!fDispatcher.Text().jvRTF()->isVisible());
        QCOMPARE(Memo(), QStringLiteral("Preview stopped by user"));
        fDispatcher.ClearThePreview(false); // so that the change of encoding reloads nothing
        fDispatcher.SetEncoding(TPreviewEncoding::Utf8);
    }

    // A file name cannot hold "/", so no closing tag: "<b>x<i>" would show as a bold x.
    void aCaptionShowsMarkupAsCharacters()
    {
        // The NUL, 0x01 and 0x02 contents with an unknown extension send the file to the
        // no-handler panel, whose caption is the file name.
        TTestTree::Write(File("<b>x<i>.foo"), QByteArray("\x00\x01\x02", 3));
        ShowAndWait(File("<b>x<i>.foo"));
        QCOMPARE(fShowing, fPanels.pnlPreviewNoHandler);
        QCOMPARE(fPanels.lblExtName->text(), QStringLiteral("<b>x<i>.foo"));
        QLabel Marked(QStringLiteral("<b>x<i>.foo"));
        Marked.setFont(fPanels.lblExtName->font());
        // Markup shown as literal characters is wider than the same text drawn as rich text, so a
        // wider size hint shows the caption was not read as markup.
        QVERIFY(fPanels.lblExtName->sizeHint().width() > Marked.sizeHint().width());
    }

    void anOfficeDocumentIsConvertedByLibreOffice()
    {
        // The test is skipped when no soffice program can be found.
        if (TOfficeConverter::Program().isEmpty())
            QSKIP("LibreOffice (soffice) is not installed: the package libreoffice-writer-nogui provides it");
        TTestTree::Write(File("letter.docx"), TTestDocx::Make(QStringLiteral("Dear reader")));
        QSignalSpy Previewed(&fDispatcher, &TPreviewDispatcher::Previewed);
        fDispatcher.ActOnSelected(File("letter.docx"), -1, false);
        // The document panel is in front at once while the conversion runs, before Previewed
        // arrives.
        QCOMPARE(fShowing, fPanels.pnlPreviewJam); // "Converting ..." while LibreOffice works
        // The wait allows the converter's whole time limit plus a margin.
        QVERIFY(Previewed.wait(TOfficeConverter::TimeLimitMs + 5000));
        QCOMPARE(fShowing, fPanels.pnlPreviewJam);
    }

    // LibreOffice is there but fails: the user is told so and why, not that no
    // handler is installed.
    void aFailedConversionSaysWhy()
    {
        const QString Bin = File("fake-office");
        TTestTree::Write(Bin + QStringLiteral("/soffice"), "#!/bin/sh\necho 'Error: source file could not be loaded'\nexit 1\n");
        // The script must be executable by its owner for the converter to run it.
        QFile::setPermissions(Bin + QStringLiteral("/soffice"), QFile::ReadOwner | QFile::ExeOwner);
        const QByteArray Path = qgetenv("PATH");
        // PATH holds only the fake program's folder, so this script is the soffice that is found.
        qputenv("PATH", QFile::encodeName(Bin));
        TTestTree::Write(File("broken.docx"), "not a document");
        ShowAndWait(File("broken.docx"));
        // PATH is restored before the checks, so a failing check cannot leave it changed for the
        // later tests.
        qputenv("PATH", Path);
        QCOMPARE(fShowing, fPanels.pnlPreviewNoHandler);
        QCOMPARE(fPanels.redNoHandlerDesc->toPlainText(),
                 QStringLiteral("LibreOffice could not convert this document for the preview:\n\n"
                                "Error: source file could not be loaded"));
    }

    void officeWithoutLibreOfficeIsExplained()
    {
        const QByteArray Path = qgetenv("PATH");
        // No soffice can be found on this PATH, so the dispatcher explains at once that no handler
        // is installed.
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
        // The spy is made before the dispatch, so a Previewed emitted during ActOnSelected is
        // still caught.
        QSignalSpy Previewed(&fDispatcher, &TPreviewDispatcher::Previewed);
        fDispatcher.ActOnSelected(Path, -1, false);
        // Previewed carries the path as its argument, so this waits for this file only and not for
        // an earlier one.
        QTRY_VERIFY(Previewed.contains({Path}));
    }

    QImage Shown() const { return fDispatcher.Picture().View()->Frame(); }
    QString Memo() const { return fDispatcher.Text().jvMemo()->toPlainText(); }

    TProfileStore fProfiles{10};
    QTemporaryDir fFolder;
    TPreviewPanels fPanels;
    TFakePreviewShell fShell;
    // The dispatcher is declared after fPanels and fShell, so both are built before it takes
    // references to them.
    TPreviewDispatcher fDispatcher{fPanels, fShell};
    // Set by the PanelWanted handler to the panel last brought to the front.
    QWidget *fShowing = nullptr;
    QStringList fRecent;
};

QTEST_MAIN(TestTPreviewDispatcher)
#include "tst_TPreviewDispatcher.moc"
