/*
 * Tests a text view that shows a history log's lines and, on request, the error text of one entry.
 * init fixes the clock and installs a scripted message service. It puts a line edit and the box in
 * a shown window, focuses the edit and links the box to a log. It then adds three entries: a
 * success, a failure with a reason and a failure without one. The tests check that the text
 * follows adds, trims and resets and stays scrolled to the end, and when a double click, a click
 * or arriving focus tells a line's error text.
 */
#include "common/TClock.h"
#include "fileops/THistoryLog.h"
#include "fileops/ui/THistoryBox.h"
#include "support/TScriptedMessageService.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>
#include <QVBoxLayout>

// The history box in a small window with one other control to come from.
class TestHistoryBox : public QObject
{
    Q_OBJECT

private:
    // Owns the window; the layout makes the box and the edit its children and the log is created
    // as one, so reset in cleanup frees them all.
    std::unique_ptr<QWidget> fWindow;
    THistoryLog *fLog = nullptr;
    THistoryBox *fBox = nullptr;
    QLineEdit *fOther = nullptr;
    TScriptedMessageService *fBoxes = nullptr;

    void PutCaretOnLine(int Line)
    {
        QTextCursor Cursor(fBox->document()->findBlockByNumber(Line));
        fBox->setTextCursor(Cursor);
    }
    // Takes the caret rectangle at the start of the line and moves 4 pixels right of its centre,
    // so a click lands on that line's text.
    QPoint PointOfLine(int Line) const
    {
        QTextCursor Cursor(fBox->document()->findBlockByNumber(Line));
        return fBox->cursorRect(Cursor).center() + QPoint(4, 0);
    }

private slots:
    void init()
    {
        TClock::SetFixed(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)));
        fBoxes = &TScriptedMessageService::InstallNew();
        fWindow = std::make_unique<QWidget>();
        auto *Layout = new QVBoxLayout(fWindow.get());
        fOther = new QLineEdit;
        fBox = new THistoryBox;
        fLog = new THistoryLog(fWindow.get());
        Layout->addWidget(fOther);
        Layout->addWidget(fBox);
        fBox->SetLog(fLog);
        fWindow->resize(600, 300);
        fWindow->show();
        QVERIFY(QTest::qWaitForWindowActive(fWindow.get()));
        // Focus starts in the other control, so the first click or Tab into the box counts as
        // coming in from elsewhere.
        fOther->setFocus();
        fLog->Add(QStringLiteral("a.jpg"), QStringLiteral("MOVE"), true, QString());
        // The reason has leading spaces and a trailing newline; the double-click message shows it
        // trimmed.
        fLog->Add(QStringLiteral("b.jpg"), QStringLiteral("MOVE"), false, QStringLiteral("  No space left on device\n"));
        fLog->Add(QStringLiteral("c.jpg"), QStringLiteral("ERROR"), false, QString());
    }

    void cleanup() { fWindow.reset(); }

    void showsTheLogsLinesThroughAddsAndTrimsWithTheNewestInView()
    {
        for (int I = 0; I < THistoryLog::MaxLines; ++I)
            fLog->Add(QString::number(I), QStringLiteral("COPY"), true, QString());
        QCOMPARE(fBox->toPlainText(), fLog->Lines().join(QLatin1Char('\n')));
        QCOMPARE(fBox->document()->blockCount(), 501);
        QScrollBar *Bar = fBox->verticalScrollBar();
        QVERIFY(Bar->maximum() > 0);
        QCOMPARE(Bar->value(), Bar->maximum());

        QList<THistoryLog::TEntry> Flood; // more than the log keeps: every line is new
        for (int I = 0; I < 600; ++I)
            Flood.append({QString::number(1000 + I), QStringLiteral("MOVE"), true, QString()});
        fLog->AddEntries(Flood);
        // Entries 1000 to 1599 were added, and keeping the newest 501 leaves 1099 first, so every
        // line the box showed before is gone.
        QVERIFY(fLog->Lines().first().endsWith(QLatin1String(":1099")));
        QCOMPARE(fBox->toPlainText(), fLog->Lines().join(QLatin1Char('\n')));
        QCOMPARE(Bar->value(), Bar->maximum());

        fLog->PrependLines({QStringLiteral("older")}); // a reset of the whole log
        QCOMPARE(fBox->toPlainText(), fLog->Lines().join(QLatin1Char('\n')));
    }

    void doubleClickTellsTheErrorTextOfTheLine_data()
    {
        QTest::addColumn<int>("Line");
        QTest::addColumn<QString>("Message");
        QTest::newRow("failure with a reason") << 1
            << "Error message pertaining to this operation:\n\nNo space left on device";
        QTest::newRow("failure without one") << 2 << "No error reported";
        QTest::newRow("success") << 0 << "No error reported";
    }

    void doubleClickTellsTheErrorTextOfTheLine()
    {
        QFETCH(int, Line);
        QFETCH(QString, Message);
        // Focus is already in the box, so only the double click, not focus arriving, can tell a
        // text.
        fBox->setFocus();
        QTest::mouseDClick(fBox->viewport(), Qt::LeftButton, {}, PointOfLine(Line));
        QTest::mouseRelease(fBox->viewport(), Qt::LeftButton, {}, PointOfLine(Line)); // QTest sends none
        QCOMPARE(fBoxes->Texts(), QStringList({Message}));
    }

    void clickingInFromAnotherControlTellsTheClickedLineOnce()
    {
        QTest::mouseClick(fBox->viewport(), Qt::LeftButton, {}, PointOfLine(1));
        QVERIFY(fBox->hasFocus());
        QCOMPARE(fBoxes->Texts().size(), 1);
        QVERIFY(fBoxes->Texts().first().endsWith(QLatin1String("No space left on device")));

        QTest::mouseClick(fBox->viewport(), Qt::LeftButton, {}, PointOfLine(2));
        QCOMPARE(fBoxes->Texts().size(), 1); // already in the box: a click only moves the caret
    }

    void tabbingInTellsButFocusReturningWithTheWindowDoesNot()
    {
        PutCaretOnLine(2);
        // Focus coming back with the window is simulated by a focus-in event with
        // ActiveWindowFocusReason.
        QFocusEvent Returning(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(fBox, &Returning);
        // A short wait gives any deferred message time to show before the test checks that none
        // did.
        QTest::qWait(20);
        QVERIFY(fBoxes->Texts().isEmpty());

        fOther->setFocus();
        QTest::keyClick(fOther, Qt::Key_Tab);
        QVERIFY(fBox->hasFocus());
        QTRY_COMPARE(fBoxes->Texts(), QStringList({QStringLiteral("No error reported")}));
    }
};

// QTEST_MAIN makes a full application object, which the window and its widgets need.
QTEST_MAIN(TestHistoryBox)
#include "tst_THistoryBox.moc"
