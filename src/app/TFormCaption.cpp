/*
 * Builds the title text: the program name, a second-instance mark, the album mode once start-up is
 * done, and the trimmed status after a dash.
 */
#include "app/TFormCaption.h"

QString TFormCaption::Text() const
{
    // Indexed by AlbumMode 0 to 2; the value 3 for None, or any value outside that range, adds
    // nothing.
    static const char *const AlbumModes[] = {" [Album Mode: Audio]", " [Album Mode: Video]",
                                             " [Album Mode: Both]"};
    QString Caption = QStringLiteral("Tidymoor");
    if (SecondInstance)
        Caption += QStringLiteral(" (2ND INSTANCE)");
    // Album mode is a preference, known only once start-up has read it.
    if (StartupFinished && AlbumMode >= 0 && AlbumMode < 3)
        Caption += QLatin1String(AlbumModes[AlbumMode]);
    const QString Trimmed = Status.trimmed();
    if (!Trimmed.isEmpty())
        Caption += QStringLiteral(" - ") + Trimmed;
    // Example: second instance, mode 1 and status " Copying " give "Tidymoor (2ND INSTANCE) [Album
    // Mode: Video] - Copying".
    return Caption;
}
