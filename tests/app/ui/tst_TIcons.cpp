/*
 * Tests the icon lookup for main-window commands. With no usable icon theme, each command that has
 * a theme name must get a built-in drawing from the ":/icons/actions" resources. A theme that
 * supplies a name wins over that drawing, and both toolbars show an icon and a caption for each
 * action. NamesInUse gathers the theme names the commands ask for, so the resource folder can be
 * compared with it. Draws renders an icon at 16 by 16 to tell a real drawing from a blank one.
 */
#include "app/ui/TIcons.h"
#include "app/ui/TMainActions.h"

#include <QDirIterator>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using TCommand = TMainCommands::TCommand;

namespace {

// Commands whose ThemeName is null add nothing, so the set holds only names some command asks for;
// two commands sharing a name collapse into one entry.
QSet<QString> NamesInUse()
{
    QSet<QString> Names;
    for (int I = 0; I < TMainCommands::CommandCount; ++I)
        if (const char *Name = TIcons::ThemeName(static_cast<TCommand>(I)))
            Names.insert(QString::fromLatin1(Name));
    return Names;
}

bool Draws(const QIcon &Icon)
{
    // A null icon gives an empty image, so the loops never run and the result is false; a single
    // pixel with non-zero alpha is enough for true.
    const QImage Image = Icon.pixmap(16, 16).toImage();
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (qAlpha(Image.pixel(X, Y)) != 0)
                return true;
    return false;
}

} // namespace

class TestIcons : public QObject
{
    Q_OBJECT

private slots:
    // Without an icon theme every icon is our own drawing, and there is one
    // drawing for each name in use, none left over.
    void everyNameHasOurOwnDrawing()
    {
        // Naming a theme that cannot be found forces every lookup onto the built-in resources, so
        // the result does not depend on the machine's installed theme.
        QIcon::setThemeName(QStringLiteral("no-such-theme"));
        QSet<QString> Files;
        for (QDirIterator It(QStringLiteral(":/icons/actions")); It.hasNext();)
            Files.insert(QFileInfo(It.next()).completeBaseName());
        // completeBaseName drops the extension, so "go-up.svg" compares as "go-up"; a drawing no
        // command uses, or a name without a drawing, fails here.
        QCOMPARE(Files, NamesInUse());
        for (int I = 0; I < TMainCommands::CommandCount; ++I) {
            const auto Command = static_cast<TCommand>(I);
            const QIcon Icon = TIcons::ForCommand(Command);
            // A command has an icon exactly when it has a theme name.
            QCOMPARE(Icon.isNull(), TIcons::ThemeName(Command) == nullptr);
            QVERIFY2(Icon.isNull() || Draws(Icon), TIcons::ThemeName(Command));
        }
        QVERIFY(Draws(TIcons::Application()));
    }

    void theUsersThemeComesFirst()
    {
        QTemporaryDir Themes;
        // Builds a minimal icon theme in a temporary folder: index.theme lists one scalable
        // directory holding one file.
        QDir(Themes.path()).mkpath(QStringLiteral("Test/scalable/actions"));
        QFile Index(Themes.filePath(QStringLiteral("Test/index.theme")));
        QVERIFY(Index.open(QIODevice::WriteOnly));
        Index.write("[Icon Theme]\nName=Test\nDirectories=scalable/actions\n\n"
                    "[scalable/actions]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n");
        Index.close();
        // The content is just some SVG; only the file name go-up matters, so the lookup for
        // actGoUp can be served by this theme.
        QVERIFY(QFile::copy(QStringLiteral(":/icons/actions/help-about.svg"),
                            Themes.filePath(QStringLiteral("Test/scalable/actions/go-up.svg"))));
        QIcon::setThemeSearchPaths({Themes.path()});
        QIcon::setThemeName(QStringLiteral("Test"));
        // A non-empty name() shows the icon came from the theme and not from the resources.
        QCOMPARE(TIcons::ForCommand(TCommand::actGoUp).name(), QStringLiteral("go-up"));
        // Not in the theme: our drawing.
        const QIcon Copy = TIcons::ForCommand(TCommand::actCopy);
        QVERIFY(Copy.name().isEmpty());
        QVERIFY(Draws(Copy));
    }

    void toolBarsShowIconsAndKeepTheirCaptions()
    {
        QIcon::setThemeName(QStringLiteral("no-such-theme"));
        QMainWindow Window;
        TMainActions Actions(&Window);
        for (QToolBar *Bar : {Actions.TopBar(), Actions.SecondaryBar()}) {
            // Text must sit beside the icon, so the icons do not replace the captions.
            QCOMPARE(Bar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            for (QAction *Action : Bar->actions()) {
                QVERIFY2(!Action->icon().isNull(), qPrintable(Action->objectName()));
                QVERIFY(!Action->text().isEmpty());
            }
        }
    }
};

QTEST_MAIN(TestIcons)
#include "tst_TIcons.moc"
