/*
 * Decides whether a built-in RTF document or a "Section=Key" notice should be shown, shows it
 * through TDialogPresenter and records it in the INI settings. MarkOf turns the name into a
 * section and key, AlreadyShown consults the settings, and the view is built and presented. Record
 * and MarkDocument then write the marks, and the bound WriteToDisk persists them. The settings and
 * the writer are process-wide state set by BindDialogSettings.
 */
#include "tools/DialogGenerator.h"

#include "common/TClock.h"
#include "common/TMessageService.h"
#include "platform/TIniStorage.h"
#include "tools/TDialogPresenter.h"
#include "tools/TPlatformDescription.h"
#include "common/TTrace.h"
#include "tools/TVersionInfo.h"

#include <QDate>
#include <QFile>

namespace {

const QString DocsShown = QStringLiteral("DocsShown");
const QString About = QStringLiteral("ABOUT");
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
// In date mode a mark counts for fewer than this many days.
constexpr int DaysBetweenDateNotices = 3;

struct TBinding
{
    TIniStorage *Settings = nullptr;
    std::function<void()> WriteToDisk;
};

// A function-local static, so every call shares the binding set by BindDialogSettings.
TBinding &Bound()
{
    static TBinding Binding;
    return Binding;
}

struct TMark
{
    QString Section;
    QString Key;
    bool IsNotice = false;
};

// Without "=", the name is a document in the DocsShown section, keyed by version.
// "Updates=LastCheck" instead gives section "Updates", key "LastCheck", and is a notice.
TMark MarkOf(const QString &DocName, const QString &Version)
{
    const int Equals = DocName.indexOf(QLatin1Char('='));
    if (Equals < 0)
        return {DocsShown, DocumentKey(DocName, Version), false};
    return {DocName.left(Equals), DocName.mid(Equals + 1), true};
}

// A date that is not "yyyy-MM-dd" (a hand-edited file) counts as long ago.
bool ShownRecently(const TIniStorage &Settings, const TMark &Mark)
{
    const QDate Shown = QDate::fromString(Settings.ReadString(Mark.Section, Mark.Key), DateFormat);
    // The absolute difference is used, so a date up to two days in the future also counts. Shown
    // on day 10, it counts as recent on day 12 but not on day 13.
    return Shown.isValid() && std::abs(Shown.daysTo(TClock::Now().date())) < DaysBetweenDateNotices;
}

bool AlreadyShown(const TIniStorage &Settings, const TMark &Mark, TDialogOptions Options)
{
    // ForceShow wins over everything; otherwise date mode reads a date, and any other mode reads a
    // bool that defaults to false.
    if (Options.testFlag(TDialogOption::ForceShow))
        return false;
    if (Options.testFlag(TDialogOption::DateMode))
        return ShownRecently(Settings, Mark);
    return Settings.ReadBool(Mark.Section, Mark.Key, false);
}

TDialogView::TButtons ButtonsFor(TDialogOptions Options, bool IsNotice)
{
    // Outside accept mode there is only Ok; in accept mode a notice gets Ok/Cancel and a document
    // gets Accept/Decline.
    if (!Options.testFlag(TDialogOption::AcceptMode))
        return TDialogView::TButtons::Ok;
    return IsNotice ? TDialogView::TButtons::OkCancel : TDialogView::TButtons::AcceptDecline;
}

// The document's text, or the reason it cannot be read.
QString ReadDocument(const QString &DocName, QByteArray &Rtf)
{
    // The document is read from the Qt resource ":/docs/<name>.rtf".
    QFile Resource(QStringLiteral(":/docs/") + DocName + QStringLiteral(".rtf"));
    if (!Resource.open(QIODevice::ReadOnly))
        return QStringLiteral("ResourceError - the built-in document \"") + DocName + QStringLiteral("\" is missing");
    Rtf = Resource.readAll();
    return QString();
}

void ReportProblem(const QString &Error)
{
    TMessageService::Instance().Warn(
        QStringLiteral("(DialogGenerator) There was a problem displaying a dialog. Error: ") + Error);
}

void Record(TIniStorage &Settings, const TMark &Mark, TDialogOptions Options, bool DontShowAgain)
{
    // Date mode always stores today's date. A bool is stored only when the box was offered and
    // ticked; otherwise this writes nothing.
    if (Options.testFlag(TDialogOption::DateMode))
        Settings.WriteString(Mark.Section, Mark.Key, TClock::Now().date().toString(DateFormat));
    else if (Options.testFlag(TDialogOption::ShowDontShow) && DontShowAgain)
        Settings.WriteBool(Mark.Section, Mark.Key, true);
}

// Only the current version's mark of each document remains.
void MarkDocument(TIniStorage &Settings, const QString &DocName, const QString &Key)
{
    // Any other DocsShown key merely containing the document name is deleted: marking "1.2-EULA"
    // removes "1.1-EULA".
    Settings.WriteBool(DocsShown, Key, true);
    for (const QString &Other : Settings.Keys(DocsShown)) {
        if (Other != Key && Other.contains(DocName))
            Settings.DeleteValue(DocsShown, Other);
    }
}

} // namespace

bool DialogGenerator(const QString &Caption, const QString &DocName, const QString &Text, TDialogOptions Options)
{
    TRACK_ROUTINE("DialogGenerator");
    TIniStorage Unbound;
    // Until settings are bound, a TIniStorage local to this call is used, and WriteToDisk is never
    // called.
    TIniStorage &Settings = Bound().Settings ? *Bound().Settings : Unbound;
    // An empty name returns false before anything is read or shown.
    if (DocName.isEmpty())
        return false;
    const QString Version = TVersionInfo::ProductVersion();
    const TMark Mark = MarkOf(DocName, Version);
    if (AlreadyShown(Settings, Mark, Options))
        return true;

    TDialogView View;
    View.Caption = Caption + QStringLiteral(" (Double-click here to maximize window)");
    View.Buttons = ButtonsFor(Options, Mark.IsNotice);
    View.ShowLink = Options.testFlag(TDialogOption::ShowLink);
    View.ShowDontShow = Options.testFlag(TDialogOption::ShowDontShow);
    // A notice shows the caller's Text; a document shows its RTF and ignores Text.
    if (Mark.IsNotice) {
        View.Text = Text;
    } else if (const QString Error = ReadDocument(DocName, View.DocumentRtf); !Error.isEmpty()) {
        ReportProblem(Error);
        return false;
    }
    if (Options.testFlag(TDialogOption::ShowAppHeader))
        View.Header = TPlatformDescription::AppHeader();

    const TDialogAnswer Answer = TDialogPresenter::Instance().Present(View);
    // The presenter reports that nothing was displayed, which is treated as an unreadable
    // document.
    if (!Answer.Shown) {
        ReportProblem(QStringLiteral("the built-in document \"") + DocName + QStringLiteral("\" cannot be read"));
        return false;
    }
    // A decline in accept mode returns before anything is recorded, so the text is offered again
    // next time.
    if (Options.testFlag(TDialogOption::AcceptMode) && !Answer.Confirmed)
        return false;
    Record(Settings, Mark, Options, Answer.DontShowAgain);
    // Documents other than ABOUT are marked even without the box ticked, so they count as shown
    // from then on.
    if (!Mark.IsNotice && DocName != About)
        MarkDocument(Settings, DocName, Mark.Key);
    // A mark that cannot be written only means the text shows again.
    if (Bound().Settings && Bound().WriteToDisk)
        Bound().WriteToDisk();
    return true;
}

void BindDialogSettings(TIniStorage *Settings, std::function<void()> WriteToDisk)
{
    Bound() = {Settings, std::move(WriteToDisk)};
}

QString DocumentKey(const QString &DocName, const QString &Version)
{
    int DotsKept = 0;
    if (DocName == QLatin1String("EULA"))
        DotsKept = 2;
    else if (DocName == QLatin1String("WHATSNEW"))
        DotsKept = 3;
    const int Cut = DotsKept ? GetPositionOfNthOccurence(QStringLiteral("."), Version, DotsKept) : 0;
    // When the version has too few dots, Cut is 0 and the whole version is kept; a blank prefix
    // also falls back to it.
    const QString Prefix = Cut > 0 ? Version.left(Cut - 1) : Version;
    return (Prefix.trimmed().isEmpty() ? Version : Prefix) + QLatin1Char('-') + DocName;
}

int GetPositionOfNthOccurence(const QString &Find, const QString &Text, int N)
{
    // Finding "." in "1.2.3" with N = 2: the first match is at index 1, the search restarts at 2,
    // the second match is at 3, so the result is 4.
    if (Find.isEmpty() || N < 1)
        return 0;
    int From = 0;
    int Found = -1;
    for (int Seen = 0; Seen < N; ++Seen) {
        Found = Text.indexOf(Find, From);
        if (Found < 0)
            return 0;
        // The search restarts after the whole match, so "aa" is found only once in "aaa".
        From = Found + Find.size();
    }
    return Found + 1;
}
