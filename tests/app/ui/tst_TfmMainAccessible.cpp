// What a screen reader finds in the main window: every control it can reach has
// a name, in each view of the left area.

#include "app/TMainCommands.h"
#include "app/ui/TMainActions.h"
#include "app/ui/TMainWiring.h"
#include "app/ui/TWorkingPanels.h"
#include "app/ui/TfmMain.h"
#include "common/ui/TFlowPanel.h"
#include "common/ui/TKeyButtonRow.h"
#include "common/ui/TPickerButton.h"
#include "support/TMainWindowFixture.h"
#include "support/TScriptedMessageService.h"
#include "support/TTempHome.h"

#include <QAccessible>
#include <QtTest>

#include <memory>

namespace {

// Roles a user can operate; only these count towards Seen and must carry a name.
bool Interactive(QAccessible::Role Role)
{
    switch (Role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// Whom the interface stands for, to name the culprit.
QString Describe(QAccessibleInterface *Item)
{
    const QObject *Object = Item->object();
    // The role is printed as its enum number, then objectName/className, or "?" when no QObject
    // stands behind the interface.
    return QStringLiteral("%1 %2").arg(int(Item->role())).arg(Object ? Object->objectName() + QLatin1Char('/') + QLatin1String(Object->metaObject()->className()) : QStringLiteral("?"));
}

// The shown controls below Item without a name; rows of lists are their list's business.
void CollectUnnamed(QAccessibleInterface *Item, QStringList &Unnamed, int &Seen)
{
    // A null child ends that branch, and an invisible item is skipped together with everything
    // below it.
    if (!Item || Item->state().invisible)
        return;
    const QAccessible::Role Role = Item->role();
    if (Interactive(Role)) {
        ++Seen;
        // A name made only of whitespace counts as missing.
        if (Item->text(QAccessible::Name).trimmed().isEmpty())
            Unnamed << Describe(Item);
    }
    if (Role == QAccessible::List || Role == QAccessible::Tree || Role == QAccessible::Table)
        return;
    for (int Child = 0; Child < Item->childCount(); ++Child)
        CollectUnnamed(Item->child(Child), Unnamed, Seen);
}

} // namespace

class TestTfmMainAccessible : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TfmMain> fWindow;

    // AtLeast guards against a walk that finds too few controls and so passes without checking
    // anything.
    void VerifyAllNamed(int AtLeast)
    {
        QStringList Unnamed;
        int Seen = 0;
        CollectUnnamed(QAccessible::queryAccessibleInterface(fWindow.get()), Unnamed, Seen);
        // On failure, prints how many operable controls were found.
        QVERIFY2(Seen >= AtLeast, qPrintable(QString::number(Seen)));
        QVERIFY2(Unnamed.isEmpty(), qPrintable(Unnamed.join(QStringLiteral("\n"))));
    }

    void Start()
    {
        TMainWindowFixture::ResetAppState();
        fWindow = TMainWindowFixture::StartWindow();
    }

private slots:
    // The scripted service takes any box the window tries to show, so no dialog blocks the run.
    void init() { TScriptedMessageService::InstallNew(); }

    void cleanup()
    {
        if (fWindow)
            fWindow->close();
        fWindow.reset();
    }

    void everyControlOfEachViewHasAName_data()
    {
        QTest::addColumn<QString>("Panel");
        QTest::addColumn<int>("AtLeast");
        // The least number of operable controls expected in each view.
        QTest::newRow("file list") << QStringLiteral("pnlMasterFolderList") << 10;
        QTest::newRow("profile editor") << QStringLiteral("pnlEditProfile") << 5;
    }

    void everyControlOfEachViewHasAName()
    {
        QFETCH(QString, Panel);
        QFETCH(int, AtLeast);
        TTempHome Home;
        Start();
        TWorkingPanels &Left = fWindow->WorkingPanels();
        // The view is chosen by object name; a name with no match leaves the start-up view in
        // place.
        for (QWidget *Candidate : Left.Panels()) {
            if (Candidate->objectName() == Panel)
                fWindow->SetVisiblePanelForPicking(Candidate);
        }
        VerifyAllNamed(AtLeast);
    }

    void keyButtonsSayTheirKeyAndWhatTheyPick()
    {
        TTempHome Home;
        Start();
        TWorkingPanels &Left = fWindow->WorkingPanels();
        const QString Folder = QStringLiteral("/home/someone/Pictures/Holidays in the mountains/2026");
        // A row with key "s" and a long folder path, clipped in the middle when it does not fit.
        TKeyButtonRowBlueprint Blueprint;
        Blueprint.Key = QStringLiteral("s");
        Blueprint.KeyName = QStringLiteral("FOLDERKEY_0");
        Blueprint.Text = Folder;
        Blueprint.TextName = QStringLiteral("FOLDER_0");
        Blueprint.Mode = TClipMode::InMiddle;
        auto *Row = new TKeyButtonRow(Blueprint, {}, Left.floFolderSelector);
        Row->WideButton()->setFixedWidth(80); // too narrow for the path: the caption is cut
        fWindow->SetVisiblePanelForPicking(Left.pnlFolderSelector);
        QVERIFY(Row->isVisible());

        // At least three operable controls must be found, all of them named.
        VerifyAllNamed(3);
        const QString KeyName = QAccessible::queryAccessibleInterface(Row->KeyButton())->text(QAccessible::Name);
        // The key button's accessible name holds both the key and the full folder.
        QVERIFY2(KeyName.contains(QStringLiteral("s")) && KeyName.contains(Folder), qPrintable(KeyName));
        QVERIFY(Row->WideButton()->text() != Folder);
        // The shown caption is clipped, yet the wide button's accessible name is the whole path.
        QCOMPARE(QAccessible::queryAccessibleInterface(Row->WideButton())->text(QAccessible::Name), Folder);
    }
};

QTEST_MAIN(TestTfmMainAccessible)
#include "tst_TfmMainAccessible.moc"
