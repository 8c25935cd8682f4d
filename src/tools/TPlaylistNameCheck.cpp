/*
 * Checks a typed playlist path in a fixed order and returns the message for the first rule it
 * breaks. The name must end in ".m3u" in any case. The folder part must be absolute, free of
 * control characters and an existing directory, and the name must be free of control characters.
 * CleanPlaylistName strips surrounding whitespace and runs of quote characters, so the dialog
 * checks the same text it later writes.
 */
#include "tools/TPlaylistNameCheck.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// True when any UTF-16 unit is in the Unicode control category, such as a tab or line feed; an
// empty string yields false.
bool HasControlCharacter(const QString &Text)
{
    return std::any_of(Text.begin(), Text.end(), [](QChar Ch) { return Ch.category() == QChar::Other_Control; });
}

} // namespace

QString CheckPlaylistName(const QString &Path)
{
    const QString Upper = Path.toUpper();
    // For "/home/u/Mix.m3u", Slash is 7, Name is "Mix.m3u", Dot is 3 and the suffix upper-cases to
    // ".M3U"; "Mix.m3u.bak" fails because only the last dot counts.
    const int Slash = Path.lastIndexOf(QLatin1Char('/'));
    const QString Name = Path.mid(Slash + 1);
    const int Dot = Name.lastIndexOf(QLatin1Char('.'));
    if (!Upper.contains(QLatin1String(".M3U")) || Dot < 0 || Name.mid(Dot).toUpper() != QLatin1String(".M3U"))
        return QStringLiteral("You must pick an existing playlist file or enter the name of a new one. It must "
                              "have the '.M3U' extension.");
    // With no slash the folder is empty and the full-path message follows; otherwise the folder
    // keeps its trailing slash, as in "/home/u/".
    const QString Folder = Slash < 0 ? QString() : Path.left(Slash + 1);
    if (Folder.trimmed().isEmpty() || !Folder.startsWith(QLatin1Char('/')))
        return QStringLiteral("The filename must include the full path. Please try again.");
    if (HasControlCharacter(Folder))
        return QStringLiteral("The file path you have chosen has invalid characters. Please try again.");
    if (!QFileInfo(Folder).isDir())
        return QStringLiteral("The file path you have chosen does not exist.");
    if (HasControlCharacter(Name))
        return QStringLiteral("The filename you have chosen has invalid characters. Please try again.");
    return QString();
}

QString CleanPlaylistName(const QString &Typed)
{
    static const QString Quotes = QStringLiteral("\"'");
    QString Path = Typed.trimmed();
    int First = 0;
    int Last = Path.size();
    // Mixed runs of quotes go from each end, so "'a.m3u'" becomes a.m3u; quotes inside the path
    // stay, and text made only of quotes becomes empty.
    while (First < Last && Quotes.contains(Path.at(First)))
        ++First;
    while (Last > First && Quotes.contains(Path.at(Last - 1)))
        --Last;
    return Path.mid(First, Last - First);
}
