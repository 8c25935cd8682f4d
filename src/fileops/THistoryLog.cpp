#include "fileops/THistoryLog.h"

#include "app/TAppState.h"
#include "app/TClock.h"
#include "app/TPreferences.h"

#include <QCoreApplication>
#include <QThread>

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
    TrimToMaxLines();
    const int Row = int(fLines.size());
    beginInsertRows(QModelIndex(), Row, Row);
    fLines.append({ComposeLine(TClock::Now(), Category, Success, Text),
                   Success ? QString() : ErrorText});
    endInsertRows();
}

void THistoryLog::TrimToMaxLines()
{
    const int Excess = int(fLines.size()) - MaxLines;
    if (Excess <= 0)
        return;
    beginRemoveRows(QModelIndex(), 0, Excess - 1);
    fLines.remove(0, Excess);
    endRemoveRows();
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
    else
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
    const QChar Date = SeparatorOf(Locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
    const QChar Time = SeparatorOf(Locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
    const QString Pattern = QStringLiteral("yy%1MM%1dd-HH%2mm%2ss").arg(Date, Time);
    const QString Result = Success ? QStringLiteral("SUCCESS") : QStringLiteral("FAIL");
    return EscapeControls(Stamp.toString(Pattern) + QLatin1Char(':') + Category.leftJustified(8)
                          + QLatin1Char(':') + Result.leftJustified(7) + QLatin1Char(':') + Text);
}

QString THistoryLog::EscapeControls(const QString &Text)
{
    QString Escaped;
    Escaped.reserve(Text.size());
    for (const QChar Char : Text)
        Escaped += NeedsEscape(Char) ? Escape(Char) : QString(Char);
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

void AddToHistoryLog(const QString &Text, const QString &Category, bool Success, bool AlwaysLog,
                     const QString &ErrorText)
{
    THistoryLog &Log = THistoryLog::Instance();
    // The preferences belong to the main thread: another thread leaves the check to
    // the queued entry instead of reading them while the main thread may change them.
    const bool OnMainThread = QThread::currentThread() == Log.thread();
    if (OnMainThread && !THistoryLog::IsRecorded(AlwaysLog))
        return;
    QMetaObject::invokeMethod(
        &Log,
        [&Log, Text, Category, Success, AlwaysLog, ErrorText, OnMainThread] {
            if (OnMainThread || THistoryLog::IsRecorded(AlwaysLog))
                Log.Add(Text, Category, Success, ErrorText);
        },
        Qt::QueuedConnection);
}
