#include "fileops/THistoryLog.h"

#include "common/TAppState.h"
#include "common/TClock.h"
#include "common/TPreferences.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {
// The first separator in a locale's format, or Fallback when it has none.
QChar SeparatorOf(const QString &Format, QChar Fallback)
{
    for (const QChar Char : Format)
        if (!Char.isLetter() && !Char.isSpace() && Char != QLatin1Char('\''))
            return Char;
    return Fallback;
}

bool NeedsEscape(QChar Char)
{
    switch (Char.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString Escape(QChar Char)
{
    switch (Char.unicode()) {
    case '\n':
        return QStringLiteral("\\n");
    case '\r':
        return QStringLiteral("\\r");
    case '\t':
        return QStringLiteral("\\t");
    default: {
        const bool Byte = Char.unicode() < 0x100;
        const QString Hex = QString::number(Char.unicode(), 16).toUpper();
        return (Byte ? QStringLiteral("\\x") : QStringLiteral("\\u")) + Hex.rightJustified(Byte ? 2 : 4, QLatin1Char('0'));
    }
    }
}
} // namespace

THistoryLog::THistoryLog(QObject *Parent)
    : QAbstractListModel(Parent)
{
}

int THistoryLog::rowCount(const QModelIndex &Parent) const
{
    return Parent.isValid() ? 0 : int(fLines.size());
}

QVariant THistoryLog::data(const QModelIndex &Index, int Role) const
{
    if (!checkIndex(Index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const TLine &Line = fLines.at(Index.row());
    if (Role == Qt::DisplayRole)
        return Line.Text;
    if (Role == ErrorTextRole)
        return Line.ErrorText;
    return QVariant();
}

QStringList THistoryLog::Lines() const
{
    QStringList Texts;
    Texts.reserve(fLines.size());
    for (const TLine &Line : fLines)
        Texts.append(Line.Text);
    return Texts;
}

QString THistoryLog::ErrorText(int Line) const
{
    return Line >= 0 && Line < fLines.size() ? fLines.at(Line).ErrorText : QString();
}

void THistoryLog::Add(const QString &Text, const QString &Category, bool Success,
                      const QString &ErrorText)
{
    AddEntries({{Text, Category, Success, ErrorText}});
}

void THistoryLog::AddEntries(const QList<TEntry> &Entries)
{
    if (Entries.isEmpty())
        return;
    // One at a time the log keeps MaxLines before each addition, so MaxLines + 1
    // after it; a batch ends the same way.
    const qsizetype Keep = MaxLines + 1;
    const qsizetype Skip = std::max<qsizetype>(Entries.size() - Keep, 0);
    const qsizetype Excess = fLines.size() + Entries.size() - Skip - Keep;
    const QString Stamp = StampText(TClock::Now(), QLocale::system());
    const auto Append = [&] {
        for (qsizetype I = Skip; I < Entries.size(); ++I) {
            const TEntry &Entry = Entries.at(I);
            fLines.append({JoinLine(Stamp, Entry.Category, Entry.Success, Entry.Text),
                           Entry.Success ? QString() : Entry.ErrorText});
        }
    };
    if (Excess > 0 && Excess >= fLines.size()) {
        // Every line goes: the views build the new lines once rather than take the
        // old ones away first.
        beginResetModel();
        fLines.clear();
        Append();
        endResetModel();
        return;
    }
    if (Excess > 0) {
        beginRemoveRows(QModelIndex(), 0, int(Excess - 1));
        fLines.remove(0, Excess);
        endRemoveRows();
    }
    const int Row = int(fLines.size());
    beginInsertRows(QModelIndex(), Row, Row + int(Entries.size() - Skip) - 1);
    Append();
    endInsertRows();
}

void THistoryLog::PrependLines(const QStringList &Older)
{
    if (Older.isEmpty())
        return;
    QList<TLine> Combined;
    Combined.reserve(Older.size() + fLines.size());
    for (const QString &Text : Older)
        Combined.append({EscapeControls(Text), QString()});
    Combined.append(fLines);
    beginResetModel();
    fLines = Combined.mid(qMax<qsizetype>(0, Combined.size() - MaxLines));
    endResetModel();
}

QString THistoryLog::LoadFile(const QString &SettingsFileName)
{
    fFile = THistoryFile(SettingsFileName);
    if (!IsRecorded(false))
        return QString();
    QStringList Lines;
    const QString Error = fFile.Read(Lines);
    if (Error.isEmpty())
        PrependLines(Lines);
    if (Error.isEmpty() && fFile.Repaired())
        Add(QStringLiteral("The history file held bytes that are not text; they are shown and saved replaced. "
                           "The file as it was is kept as ")
                + fFile.KeptName(),
            QStringLiteral("ERROR"), false, QStringLiteral("Bytes that are not UTF-8 text, or control characters"));
    else if (!Error.isEmpty())
        Add(QStringLiteral("The history of earlier sessions could not be loaded and is kept as it is: ")
                + fFile.FileName(),
            QStringLiteral("ERROR"), false, Error);
    return Error;
}

QString THistoryLog::SaveFileAtClose(const QString &SettingsFileName)
{
    if (TAppState::Instance().SecondInstance)
        return QString();
    if (fFile.SettingsFileName() != SettingsFileName)
        fFile = THistoryFile(SettingsFileName);
    return IsRecorded(false) ? fFile.Write(Lines()) : fFile.Remove();
}

QString THistoryLog::ComposeLine(const QDateTime &Stamp, const QString &Category, bool Success,
                                 const QString &Text, const QLocale &Locale)
{
    return JoinLine(StampText(Stamp, Locale), Category, Success, Text);
}

QString THistoryLog::StampText(const QDateTime &Stamp, const QLocale &Locale)
{
    const QChar Date = SeparatorOf(Locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
    const QChar Time = SeparatorOf(Locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
    return Stamp.toString(QStringLiteral("yy%1MM%1dd-HH%2mm%2ss").arg(Date, Time));
}

QString THistoryLog::JoinLine(const QString &Stamp, const QString &Category, bool Success, const QString &Text)
{
    const QString Result = Success ? QStringLiteral("SUCCESS") : QStringLiteral("FAIL");
    return EscapeControls(Stamp + QLatin1Char(':') + Category.leftJustified(8) + QLatin1Char(':')
                          + Result.leftJustified(7) + QLatin1Char(':') + Text);
}

QString THistoryLog::EscapeControls(const QString &Text)
{
    if (std::none_of(Text.cbegin(), Text.cend(), NeedsEscape))
        return Text;
    QString Escaped;
    Escaped.reserve(Text.size() + 8);
    for (const QChar Char : Text) {
        if (NeedsEscape(Char))
            Escaped += Escape(Char);
        else
            Escaped += Char;
    }
    return Escaped;
}

bool THistoryLog::IsRecorded(bool AlwaysLog)
{
    return AlwaysLog || TPreferences::Current().MaintainLog;
}

THistoryLog &THistoryLog::Instance()
{
    // Never destroyed: it outlives the application object and every queued entry.
    static THistoryLog *const Log = [] {
        auto *Created = new THistoryLog;
        // The first entry may come from a worker; the log still belongs to the main thread.
        if (QCoreApplication *App = QCoreApplication::instance())
            Created->moveToThread(App->thread());
        return Created;
    }();
    return *Log;
}

namespace {

// Entries on their way to the main thread, in the order of the calls.
struct TQueuedEntry
{
    THistoryLog::TEntry Entry;
    bool AlwaysLog;
    bool Checked; // recorded was decided on the main thread already
};

// A stream of entries from a worker is added in groups at most this often: each
// addition costs the window a redraw, whatever its size.
constexpr std::chrono::milliseconds GatherFor(25);

QMutex QueueLock;
QList<TQueuedEntry> Queue;
bool FlushPosted = false; // a flush at the next turn of the event loop is on its way
std::chrono::steady_clock::time_point LastFlush;

void AddQueuedEntries()
{
    QList<TQueuedEntry> Taken;
    {
        QMutexLocker Locked(&QueueLock);
        Taken.swap(Queue);
        FlushPosted = false;
        LastFlush = std::chrono::steady_clock::now();
    }
    QList<THistoryLog::TEntry> Entries;
    Entries.reserve(Taken.size());
    for (const TQueuedEntry &Queued : std::as_const(Taken)) {
        if (Queued.Checked || THistoryLog::IsRecorded(Queued.AlwaysLog))
            Entries.append(Queued.Entry);
    }
    THistoryLog::Instance().AddEntries(Entries);
}

} // namespace

void AddToHistoryLog(const QString &Text, const QString &Category, bool Success, bool AlwaysLog,
                     const QString &ErrorText)
{
    THistoryLog &Log = THistoryLog::Instance();
    // The preferences belong to the main thread: another thread leaves the check to
    // the queued entry instead of reading them while the main thread may change them.
    const bool OnMainThread = QThread::currentThread() == Log.thread();
    if (OnMainThread && !THistoryLog::IsRecorded(AlwaysLog))
        return;
    bool PostNow = false;
    std::chrono::milliseconds PostIn(0);
    {
        QMutexLocker Locked(&QueueLock);
        const bool First = Queue.isEmpty();
        Queue.append({{Text, Category, Success, ErrorText}, AlwaysLog, OnMainThread});
        // Entries that come faster than the main thread takes them go in together.
        if (OnMainThread ? !FlushPosted : First) {
            const auto Since = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - LastFlush);
            PostNow = OnMainThread || Since >= GatherFor;
            FlushPosted = FlushPosted || PostNow;
            PostIn = GatherFor - Since;
        }
    }
    if (PostNow)
        QMetaObject::invokeMethod(&Log, &AddQueuedEntries, Qt::QueuedConnection);
    else if (PostIn > std::chrono::milliseconds(0))
        QMetaObject::invokeMethod(
            &Log, [PostIn] { QTimer::singleShot(PostIn, &THistoryLog::Instance(), &AddQueuedEntries); },
            Qt::QueuedConnection);
}

void FlushHistoryLog()
{
    if (QThread::currentThread() == THistoryLog::Instance().thread())
        AddQueuedEntries();
}
