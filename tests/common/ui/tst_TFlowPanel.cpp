/*
 * Tests a scrollable panel of rows, each with an optional key button and a wide text button, built
 * from blueprints. The TPicker fixture puts the panel in a 600 by 300 scroll area, shows it, and
 * records each button that reaches a row's click handler. Most tests resize the scroller and wait
 * until the panel width matches the viewport before they check clipped captions, hints and tags.
 * The last test writes the global DPIScaleFactor and leaves it at 0.0, which later code in the
 * same process will see.
 */
#include "common/TAppState.h"
#include "common/ui/TFlowPanel.h"
#include "common/ui/TPickerButton.h"

#include <QFontMetrics>
#include <QScrollArea>
#include <QtTest>

namespace {

// Far wider than the buttons at the tested widths, so the caption must be clipped while Hint keeps
// the whole text.
const QString LongName = QStringLiteral("Photographs of the family reunion at the lake house, 2025");
// Clipped in the middle by folder rows, so at width 300 both its first five and its last five
// characters must survive.
const QString LongPath = QStringLiteral("/home/user/Pictures/Holidays/2025/Summer/Beach/Day-One/Raw/a");

// The profile number becomes the row tag and goes into both object names, so each button can be
// found with findChild. No Mode is set, and at width 300 the caption keeps its start and ends in
// an ellipsis.
TKeyButtonRowBlueprint ProfileRow(int Number, const QString &Key, const QString &Name)
{
    TKeyButtonRowBlueprint Blueprint;
    Blueprint.RowTag = Number;
    Blueprint.Key = Key;
    Blueprint.KeyName = QStringLiteral("PROFKEY_%1").arg(Number);
    Blueprint.Text = Name;
    Blueprint.TextName = QStringLiteral("PROFDESC_%1").arg(Number);
    return Blueprint;
}

// Every folder row shares row tag 7. The index goes into the names and into TextTag, so the wide
// button's Tag() gives the index (2 for PATH2PICK_2) while the key button's Tag() gives -1.
TKeyButtonRowBlueprint FolderRow(int Index, const QString &Key, const QString &Path)
{
    TKeyButtonRowBlueprint Blueprint;
    Blueprint.RowTag = 7;
    Blueprint.Key = Key;
    Blueprint.KeyName = QStringLiteral("PATH2PICKKEY_%1").arg(Index);
    Blueprint.KeyHint = Path;
    Blueprint.Text = Path;
    Blueprint.TextName = QStringLiteral("PATH2PICK_%1").arg(Index);
    Blueprint.TextTag = Index;
    Blueprint.Mode = TClipMode::InMiddle;
    return Blueprint;
}

// What the button draws: its caption with "&&" shown as one "&".
int DrawnWidth(const TPickerButton *Button)
{
    QString Shown = Button->text();
    Shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
    // Measured in the button's own font, so the value is comparable with the button's width in
    // pixels.
    return QFontMetrics(Button->font()).horizontalAdvance(Shown);
}

struct TPicker
{
    QScrollArea Scroller;
    TFlowPanel *Panel = new TFlowPanel;
    // Filled in click order by the handler from Recorder; tests check its size and the tags and
    // hints of its entries.
    QList<TPickerButton *> Clicked;

    TPicker()
    {
        Panel->PlaceIn(&Scroller);
        // The starting width; the tests later shrink it and widen it again.
        Scroller.resize(600, 300);
        Scroller.show();
    }

    TKeyButtonRow::TClickHandler Recorder()
    {
        // Captures this, so the handler must not outlive the TPicker; each test keeps both on its
        // stack.
        return [this](TPickerButton *Button) { Clicked.append(Button); };
    }

    TPickerButton *Button(const QString &Name) const
    {
        // A recursive child search by object name, such as PROFDESC_3.
        return Panel->findChild<TPickerButton *>(Name);
    }
};

} // namespace

class TestFlowPanel : public QObject
{
    Q_OBJECT

private slots:
    void wideButtonsFollowTheirWidthKeyButtonsKeepTheirKey()
    {
        TPicker Picker;
        Picker.Panel->AddRows({ProfileRow(3, QStringLiteral("P"), LongName),
                               ProfileRow(4, QStringLiteral("Q"), QStringLiteral("A & B")),
                               FolderRow(0, QStringLiteral("1"), LongPath)},
                              Picker.Recorder());
        QVERIFY(QTest::qWaitForWindowExposed(&Picker.Scroller));

        TPickerButton *Name = Picker.Button(QStringLiteral("PROFDESC_3"));
        TPickerButton *Path = Picker.Button(QStringLiteral("PATH2PICK_0"));
        TPickerButton *Key = Picker.Button(QStringLiteral("PROFKEY_3"));
        QCOMPARE(Name->text(), LongName);
        // The ampersand is doubled in the caption so Qt does not take it as a mnemonic, while Hint
        // keeps the single one.
        QCOMPARE(Picker.Button(QStringLiteral("PROFDESC_4"))->text(), QStringLiteral("A && B"));
        QCOMPARE(Picker.Button(QStringLiteral("PROFDESC_4"))->Hint(), QStringLiteral("A & B"));

        // At each width the panel must first follow the viewport; then each caption's drawn width
        // must stay below its button's width.
        for (int Width : {300, 160, 600}) {
            Picker.Scroller.resize(Width, 300);
            // The resize reaches the panel through the layout later, so QTRY waits for it before
            // anything is measured.
            QTRY_COMPARE(Picker.Panel->width(), Picker.Scroller.viewport()->width());
            const QString Context = QStringLiteral("scroller width %1").arg(Width);
            QVERIFY2(DrawnWidth(Name) < Name->width(), qPrintable(Context));
            QVERIFY2(DrawnWidth(Path) < Path->width(), qPrintable(Context));
            QCOMPARE(Name->Hint(), LongName);
            QCOMPARE(Key->text(), QStringLiteral("P"));
            // The key button keeps its key as its caption and carries no tag of its own.
            QCOMPARE(Key->Tag(), -1);
            // Rows span the panel less the inset.
            QCOMPARE(TKeyButtonRow::Of(Name)->width(), Picker.Panel->width() - 6);
        }
        // Too narrow for any letter: only the ellipsis, never a negative cut.
        Picker.Scroller.resize(40, 300);
        QTRY_COMPARE(Name->text(), QStringLiteral("..."));
        QCOMPARE(Path->text(), QStringLiteral("..."));

        Picker.Scroller.resize(300, 300);
        // Going from 40 back to 300 must clip again from the full hint, not from the "..." left at
        // 40; the first five letters coming back proves it.
        QTRY_VERIFY(Name->text().endsWith(QLatin1String("...")));
        QVERIFY(Name->text().startsWith(LongName.left(5)));
        QVERIFY(Path->text().startsWith(LongPath.left(5)));
        QVERIFY(Path->text().endsWith(LongPath.right(5)));
        QVERIFY(Path->text().contains(QLatin1String("...")));

        // For a look at the rows: TIDYMOOR_GRAB_DIR=/some/folder ctest -R FlowPanel
        const QString GrabDir = qEnvironmentVariable("TIDYMOOR_GRAB_DIR");
        // An image is written only when the variable is set; otherwise nothing is saved.
        if (!GrabDir.isEmpty())
            QVERIFY(Picker.Scroller.grab().save(GrabDir + QStringLiteral("/flowpanel.png")));
    }

    void blankTextLeavesTheCaptionAlone()
    {
        TPicker Picker;
        TKeyButtonRow *Row = Picker.Panel->AddRow(ProfileRow(1, QStringLiteral("B"), QStringLiteral("  ")),
                                                  Picker.Recorder());
        // The blueprint text is only blanks, so the relayout must leave this hand-set caption
        // untouched.
        Row->WideButton()->setText(QStringLiteral("kept"));
        Picker.Scroller.resize(200, 300);
        QTRY_COMPARE(Picker.Panel->width(), Picker.Scroller.viewport()->width());
        QCOMPARE(Row->WideButton()->text(), QStringLiteral("kept"));
    }

    void clicksAndEnterReachTheHandlerWithTheirTags()
    {
        TPicker Picker;
        TKeyButtonRowBlueprint NewProfile;
        NewProfile.Text = QStringLiteral("CREATE A NEW PROFILE");
        NewProfile.TextName = QStringLiteral("NEWPROFINPROFSEL");
        Picker.Panel->AddRows({NewProfile, FolderRow(2, QStringLiteral("k"), LongPath)},
                              Picker.Recorder());
        QVERIFY(QTest::qWaitForWindowExposed(&Picker.Scroller));
        // A blueprint without a Key yields a row that has no key button.
        QCOMPARE(Picker.Panel->Rows().first()->KeyButton(), nullptr);

        QTest::mouseClick(Picker.Button(QStringLiteral("PATH2PICK_2")), Qt::LeftButton);
        TPickerButton *Key = Picker.Button(QStringLiteral("PATH2PICKKEY_2"));
        Key->setFocus();
        QTest::keyClick(Key, Qt::Key_Return);
        // The last argument marks the event as auto-repeated; the panel must ignore it, so only
        // the real Enter before it counts.
        QKeyEvent Repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(Key, &Repeated);
        QTRY_COMPARE(Picker.Clicked.size(), 2);
        QTest::qWait(300); // an auto-repeated Enter must not have clicked a third time
        QCOMPARE(Picker.Clicked.size(), 2);

        // The mouse click on the wide button comes first and carries TextTag 2. The Enter on the
        // key button comes second with tag -1, the path as its hint and row tag 7.
        QCOMPARE(Picker.Clicked[0]->Tag(), 2);
        QCOMPARE(Picker.Clicked[1]->Tag(), -1);
        QCOMPARE(Picker.Clicked[1]->Hint(), LongPath);
        QCOMPARE(TKeyButtonRow::Of(Picker.Clicked[1])->Tag(), 7);
    }

    void findsOnlyKeyButtonsByExactKey()
    {
        TPicker Picker;
        Picker.Panel->AddRows({ProfileRow(1, QStringLiteral("a"), QStringLiteral("x")),
                               ProfileRow(2, QStringLiteral("x"), QStringLiteral("Second")),
                               ProfileRow(3, QStringLiteral("x"), QStringLiteral("Third"))},
                              Picker.Recorder());
        // Two rows share the key x, and the first one added (PROFKEY_2) is returned. The search is
        // case-sensitive, so A finds nothing, and the wide caption x of row 1 is never matched.
        QCOMPARE(Picker.Panel->FindKeyButton(QStringLiteral("x")), Picker.Button(QStringLiteral("PROFKEY_2")));
        QCOMPARE(Picker.Panel->FindKeyButton(QStringLiteral("A")), nullptr);
        QCOMPARE(Picker.Panel->FindKeyButton(QStringLiteral("a")), Picker.Button(QStringLiteral("PROFKEY_1")));

        // Removing the panel's child widgets removes the rows.
        qDeleteAll(Picker.Panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
        // Rows() reflects the deletion at once, without any call on the panel.
        QVERIFY(Picker.Panel->Rows().isEmpty());
        QCOMPARE(Picker.Panel->FindKeyButton(QStringLiteral("a")), nullptr);
    }

    void sizesFollowTheDpiScale()
    {
        // Set before the row is built, because the sizes are taken at that moment.
        TAppState::Instance().DPIScaleFactor = 1.5;
        TPicker Picker;
        TKeyButtonRow *Row = Picker.Panel->AddRow(ProfileRow(1, QStringLiteral("a"), LongName),
                                                  Picker.Recorder());
        // Changed before the checks, so they prove the 1.5 sizes were fixed when the row was
        // built.
        TAppState::Instance().DPIScaleFactor = 0.0;
        QCOMPARE(Row->height(), 45);
        QCOMPARE(Row->KeyButton()->height(), 33);
        QCOMPARE(Row->KeyButton()->width(), 38);
        QCOMPARE(Row->WideButton()->height(), 33);
    }
};

QTEST_MAIN(TestFlowPanel)
#include "tst_TFlowPanel.moc"
