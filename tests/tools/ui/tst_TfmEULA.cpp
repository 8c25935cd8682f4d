/*
 * Tests the TfmEULA document dialog built from a TDialogView. It covers which buttons each button
 * set shows and what Escape returns. It also covers how a header, dark mode and the RTF documents
 * from the :/docs resources are rendered, and that TQtDialogPresenter refuses a view whose
 * document is not RTF without opening it. A last case checks that the quick start guide text is
 * built in.
 */
#include "common/TPreferences.h"
#include "tools/ui/TfmEULA.h"
#include "tools/ui/TfmQuickStartGuide.h"
#include "tools/ui/TQtDialogPresenter.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QtTest>

// Registering the button enum lets QTest data columns and QFETCH carry it.
Q_DECLARE_METATYPE(TDialogView::TButtons)

namespace {

QByteArray Document(const QString &Name)
{
    // Documents come from the Qt resource system; a missing one yields an empty array.
    QFile File(QStringLiteral(":/docs/") + Name + QStringLiteral(".rtf"));
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

} // namespace

class tst_TfmEULA : public QObject
{
    Q_OBJECT

private slots:
    void ButtonsAndEscape_data()
    {
        QTest::addColumn<TDialogView::TButtons>("Buttons");
        QTest::addColumn<QString>("Accept");
        QTest::addColumn<QString>("Decline");
        QTest::addColumn<int>("EscapeResult");
        // With Ok alone, no accept button is visible, the decline button is labelled "&Ok", and
        // Escape counts as acceptance.
        QTest::newRow("plain notice or document") << TDialogView::TButtons::Ok << QString() << "&Ok"
                                                  << int(QDialog::Accepted);
        QTest::newRow("notice to confirm") << TDialogView::TButtons::OkCancel << "&Ok" << "&Cancel"
                                           << int(QDialog::Rejected);
        QTest::newRow("document to accept") << TDialogView::TButtons::AcceptDecline << "&Accept" << "&Decline"
                                            << int(QDialog::Rejected);
    }

    void ButtonsAndEscape()
    {
        QFETCH(TDialogView::TButtons, Buttons);
        QFETCH(QString, Accept);
        QFETCH(QString, Decline);
        QFETCH(int, EscapeResult);
        TDialogView View;
        View.Buttons = Buttons;
        View.Text = QStringLiteral("A notice");
        View.ShowDontShow = true;
        TfmEULA Dialog(View);
        Dialog.show();
        QCOMPARE(Dialog.btnAccept->isVisible(), !Accept.isEmpty());
        if (!Accept.isEmpty())
            QCOMPARE(Dialog.btnAccept->text(), Accept);
        QCOMPARE(Dialog.btnDecline->text(), Decline);
        // In every row the decline button is the default, so Enter never accepts by accident.
        QVERIFY(Dialog.btnDecline->isDefault());
        // Ticking the box before Escape checks that DontShowAgain still reports true when the
        // dialog is dismissed with Escape.
        Dialog.cbDontShow->setChecked(true);
        QTest::keyClick(&Dialog, Qt::Key_Escape);
        QCOMPARE(Dialog.result(), EscapeResult);
        QVERIFY(Dialog.DontShowAgain());
    }

    void DocumentWithHeader()
    {
        TDialogView View;
        View.Caption = QStringLiteral("Tidymoor - About the app... (Double-click here to maximize window)");
        View.DocumentRtf = Document(QStringLiteral("EULA"));
        View.Header = QStringLiteral("Tidymoor is a 64-bit app\n");
        View.ShowLink = true;
        // Dark mode is read while the dialog is built and switched off straight afterwards, so
        // later cases see the light theme.
        TPreferences::Current().DarkMode = true;
        TfmEULA Dialog(View);
        TPreferences::Current().DarkMode = false;
        const QString Text = Dialog.jvRTF->toPlainText();
        // The header is placed directly before the document text, with its own line break as the
        // only separator.
        QVERIFY2(Text.startsWith(QStringLiteral("Tidymoor is a 64-bit app\nEnd User License Agreement")),
                 qPrintable(Text.left(200)));
        QVERIFY(Text.contains(QStringLiteral("Privacy Statement")));
        // No backslash or brace may remain, showing the RTF control words were parsed rather than
        // shown as text.
        QVERIFY(!Text.contains(QLatin1Char('\\')) && !Text.contains(QLatin1Char('{')));
        QCOMPARE(Dialog.jvRTF->palette().color(QPalette::Base), QColor(184, 134, 11));
        // ShowDontShow is left false here, so the checkbox must be hidden.
        QVERIFY(!Dialog.cbDontShow->isVisibleTo(&Dialog));
        QCOMPARE(Dialog.windowTitle(), View.Caption);
    }

    void EveryDocumentIsBuiltIn_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QString>("Words");
        QTest::newRow("About") << "ABOUT" << "sorts files into folders";
        QTest::newRow("licence") << "EULA" << "update check";
        QTest::newRow("What's New") << "WHATSNEW" << "What's new in Tidymoor";
    }

    void EveryDocumentIsBuiltIn()
    {
        QFETCH(QString, Name);
        QFETCH(QString, Words);
        TDialogView View;
        View.DocumentRtf = Document(Name);
        TfmEULA Dialog(View);
        QVERIFY(Dialog.DocumentRead());
        QVERIFY(Dialog.jvRTF->toPlainText().contains(Words));
        // Every document opens at the top of its text.
        Dialog.resize(400, 200);
        Dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Dialog));
        QVERIFY(Dialog.jvRTF->verticalScrollBar()->maximum() > 0);
        QCOMPARE(Dialog.jvRTF->verticalScrollBar()->value(), 0);
    }

    void DocumentThatIsNoRtfIsNotShown()
    {
        TDialogView View;
        View.Buttons = TDialogView::TButtons::AcceptDecline;
        View.DocumentRtf = "End User License Agreement, but no RTF";
        // Should the dialog open after all, Escape declines it and the checks below fail instead of waiting.
        QTimer Closer;
        Closer.setSingleShot(true);
        connect(&Closer, &QTimer::timeout, this, [] {
            if (QWidget *Modal = QApplication::activeModalWidget())
                Modal->close();
        });
        Closer.start(0);
        const TDialogAnswer Answer = TQtDialogPresenter().Present(View);
        // Refusal reports both fields false: nothing was shown and nothing was confirmed.
        QVERIFY(!Answer.Shown);
        QVERIFY(!Answer.Confirmed);
    }

    void QuickStartGuideIsBuiltIn()
    {
        TfmQuickStartGuide Guide;
        QVERIFY(Guide.browser()->toPlainText().contains(QStringLiteral("Press F7 to move them")));
    }
};

QTEST_MAIN(tst_TfmEULA)
#include "tst_TfmEULA.moc"
