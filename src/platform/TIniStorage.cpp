/*
 * Keeps an INI file as its original lines, so writing changes only the values touched. Reload
 * decodes the bytes, noting their encoding and line-break style. Parse splits them into a preamble
 * and sections of TLine, each knowing its key and where its value starts. KeyIndex points at the
 * first line of each key and fSectionIndex at each section; reads go through these indexes. Writes
 * edit or insert lines and set fDirty. Flush serializes the lines in order and encodes them as
 * they came, refusing when the file could not be read or a damaged file could not be kept aside
 * first.
 */
#include "platform/TIniStorage.h"

#include "common/TIniNames.h"
#include "platform/TKeptAside.h"
#include "platform/TStoredFile.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

// Byte-order marks a file may start with; Decode records which one it found and Encode writes the
// same one back.
const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QByteArray Utf16LEBom("\xFF\xFE");
const QByteArray Utf16BEBom("\xFE\xFF");

using TIniNames::HasLineBreakOrNul;
using TIniNames::IsValidKey;
using TIniNames::IsValidSection;

bool IsBlank(const QString &Line)
{
    return Line.trimmed().isEmpty();
}

// "[Name]" with optional blanks around; the name itself is trimmed.
bool ParseHeader(const QString &Line, QString &Name)
{
    // Example: "[]" is too short, and "[ ]" trims to an empty name, so neither is a header.
    const QString Trimmed = Line.trimmed();
    if (Trimmed.size() < 3 || !Trimmed.startsWith(QLatin1Char('['))
        || !Trimmed.endsWith(QLatin1Char(']')))
        return false;
    Name = Trimmed.mid(1, Trimmed.size() - 2).trimmed();
    return !Name.isEmpty();
}

} // namespace

TResult TIniStorage::SetFileName(const QString &Path)
{
    // The same name does not reload, so unsaved edits stay in memory.
    if (Path == fFileName)
        return TResult::Success();
    // The result of Flush is ignored, so switching files always happens, even if the old file's
    // changes are lost.
    if (!fFileName.isEmpty() && fDirty)
        Flush(); // a failure here must not keep the storage from its new file
    fFileName = Path;
    return Reload();
}

TResult TIniStorage::Reload()
{
    // Clear runs first, so a failed read leaves an empty storage flagged unreadable rather than
    // the old file's contents.
    Clear();
    if (fFileName.isEmpty())
        return TResult::Failure(QStringLiteral("No INI file name set"));
    const TStoredFile::TContents Contents = TStoredFile::Read(fFileName);
    if (!Contents.Result.Ok()) {
        // While fUnreadable is set, Flush refuses to write, so the empty in-memory data never
        // overwrites a file it could not read.
        fUnreadable = true;
        return Contents.Result;
    }
    const QString Text = Decode(Contents.Bytes, fEncoding);
    Parse(Text);
    fDamaged = LooksDamaged(Text);
    // The raw bytes are kept so that the next Flush can set the damaged file aside before
    // overwriting it.
    if (fDamaged)
        fDamagedBytes = Contents.Bytes;
    return TResult::Success();
}

TResult TIniStorage::KeepDamagedCopy(QString &KeptName)
{
    if (fDamagedBytes.isEmpty())
        return TResult::Success();
    const TResult Kept = TKeptAside::Keep(fFileName, fDamagedBytes, KeptName);
    // Cleared whether or not keeping succeeded, so the copy is attempted only once.
    fDamagedBytes.clear();
    // Without a copy the file must stay as it is.
    if (!Kept.Ok())
        fUnreadable = true;
    return Kept;
}

bool TIniStorage::LooksDamaged(const QString &Text)
{
    // Any control character other than tab, CR or LF marks the text as damaged; a NUL counts.
    const bool Control = std::any_of(Text.cbegin(), Text.cend(), [](QChar Char) {
        return Char.unicode() < 0x20 && Char != QLatin1Char('\t') && Char != QLatin1Char('\r')
            && Char != QLatin1Char('\n');
    });
    if (Control)
        return true;
    // A file cut short ends in a half line: neither blank, comment, section nor key.
    if (Text.isEmpty() || Text.endsWith(QLatin1Char('\n')) || Text.endsWith(QLatin1Char('\r')))
        return false;
    // Break is -1 when the text has no line break, and mid(0) then takes the whole text. Example:
    // "[A]\nke" ends in "ke", which has no '=' and is no header or comment, so it counts as
    // damaged; "k=v" would not.
    const qsizetype Break = std::max(Text.lastIndexOf(QLatin1Char('\n')), Text.lastIndexOf(QLatin1Char('\r')));
    const QString Last = Text.mid(Break + 1);
    QString Name;
    return !IsBlank(Last) && !ParseHeader(Last, Name) && ParseLine(Last).Key.isEmpty()
        && !Last.trimmed().startsWith(QLatin1Char(';')) && !Last.trimmed().startsWith(QLatin1Char('#'));
}

TResult TIniStorage::Flush()
{
    // Nothing changed means nothing is written, even for a file that looks damaged.
    if (!fDirty)
        return TResult::Success();
    if (fFileName.isEmpty())
        return TResult::Failure(QStringLiteral("No INI file name set"));
    QString Kept;
    // KeepDamagedCopy runs first; its failure also sets fUnreadable, so either way the write is
    // refused.
    if (!KeepDamagedCopy(Kept).Ok() || fUnreadable)
        return TResult::Failure(QStringLiteral("%1 was not written: it could not be read, and writing it would "
                                               "lose its contents").arg(fFileName));
    const QString CantWrite = QStringLiteral("Can't write %1: %2");
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves the
    // old file as it was.
    QSaveFile File(fFileName);
    if (!File.open(QIODevice::WriteOnly))
        return FileFailure(CantWrite, File);
    File.write(Encode(Serialize()));
    if (!File.commit())
        return FileFailure(CantWrite, File);
    fDirty = false;
    return TResult::Success();
}

TResult TIniStorage::FileFailure(const QString &Text, const QFileDevice &File) const
{
    return TResult::Failure(Text.arg(fFileName, File.errorString()));
}

QStringList TIniStorage::Sections() const
{
    QStringList Names;
    Names.reserve(fSections.size());
    for (const TSection &Section : fSections)
        Names.append(Section.Name);
    return Names;
}

QStringList TIniStorage::Keys(const QString &Section) const
{
    QStringList Names;
    const TSection *Found = FindSection(Section);
    if (!Found)
        return Names;
    // A repeated key is listed once, at the position of its first line, because only that line is
    // in KeyIndex.
    for (int i = 0; i < Found->Lines.size(); ++i) {
        const TLine &Line = Found->Lines.at(i);
        if (!Line.Key.isEmpty() && Found->KeyIndex.value(Line.Key) == i)
            Names.append(Line.Key);
    }
    return Names;
}

bool TIniStorage::SectionExists(const QString &Section) const
{
    return FindSection(Section) != nullptr;
}

bool TIniStorage::ValueExists(const QString &Section, const QString &Key) const
{
    return FindLine(Section, Key) != nullptr;
}

QString TIniStorage::ReadString(const QString &Section, const QString &Key,
                                const QString &Default) const
{
    const TLine *Line = FindLine(Section, Key);
    // The value runs from just after '=' to the end of the line, untrimmed: "k = v" reads as " v".
    return Line ? Line->Text.mid(Line->ValueStart) : Default;
}

int TIniStorage::ReadInteger(const QString &Section, const QString &Key, int Default) const
{
    bool Ok = false;
    // Surrounding blanks are ignored; text that is not a base-10 int gives Default.
    const int Value = ReadString(Section, Key).trimmed().toInt(&Ok);
    return Ok ? Value : Default;
}

bool TIniStorage::ReadBool(const QString &Section, const QString &Key, bool Default) const
{
    // Words are matched regardless of case; any other number counts as true unless it is 0, and an
    // empty or unknown value gives Default.
    const QString Value = ReadString(Section, Key).trimmed().toUpper();
    if (Value == QLatin1String("TRUE") || Value == QLatin1String("YES") || Value == QLatin1String("Y"))
        return true;
    if (Value == QLatin1String("FALSE") || Value == QLatin1String("NO") || Value == QLatin1String("N"))
        return false;
    bool Ok = false;
    const int Number = Value.toInt(&Ok);
    return Ok ? Number != 0 : Default;
}

bool TIniStorage::WriteString(const QString &Section, const QString &Key, const QString &Value)
{
    // Names that fail TIniNames' checks, or values with a line break or NUL that would split the
    // line, are refused with false and no change.
    if (!IsValidSection(Section) || !IsValidKey(Key) || HasLineBreakOrNul(Value))
        return false;
    TSection &Target = EnsureSection(Section);
    // Set even when the new value equals the old one.
    fDirty = true;
    const auto Existing = Target.KeyIndex.constFind(Key);
    if (Existing != Target.KeyIndex.constEnd()) {
        TLine &Line = Target.Lines[*Existing];
        // Everything up to ValueStart (key, blanks, '=') is kept as written. With a repeated key
        // only the first line changes, and that is the one read back.
        Line.Text = Line.Text.left(Line.ValueStart) + Value;
        return true;
    }
    // New keys go after the section's last line of content, so that the blank
    // lines separating it from the next section stay where they are.
    const int Position = Target.LastKeyLine() + 1;
    Target.Lines.insert(Position, TLine{Key + QLatin1Char('=') + Value, Key, int(Key.size()) + 1});
    // Inserting at the end shifts no other line, so one index entry suffices; an insertion in the
    // middle moves the lines after it and needs a full reindex.
    if (Position == Target.Lines.size() - 1)
        Target.KeyIndex.insert(Key, Position);
    else
        Target.Reindex();
    return true;
}

bool TIniStorage::WriteInteger(const QString &Section, const QString &Key, int Value)
{
    return WriteString(Section, Key, QString::number(Value));
}

bool TIniStorage::WriteBool(const QString &Section, const QString &Key, bool Value)
{
    return WriteString(Section, Key, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniStorage::DeleteValue(const QString &Section, const QString &Key)
{
    TSection *Target = FindSection(Section);
    if (!Target || !Target->KeyIndex.contains(Key))
        return;
    // Every line of a repeated key goes, or the next one would surface.
    Target->Lines.removeIf([&Key](const TLine &Line) { return Line.Key == Key; });
    // Removal shifts the positions of the lines behind, so the index is rebuilt.
    Target->Reindex();
    fDirty = true;
}

void TIniStorage::EraseSection(const QString &Section)
{
    const auto Found = fSectionIndex.constFind(Section);
    if (Found == fSectionIndex.constEnd())
        return;
    // Later sections move up by one, so every stored position is rebuilt.
    fSections.removeAt(*Found);
    RebuildSectionIndex();
    fDirty = true;
}

void TIniStorage::TSection::Reindex()
{
    KeyIndex.clear();
    for (int i = 0; i < Lines.size(); ++i) {
        const QString &Key = Lines.at(i).Key;
        // The first line of a key wins, so that line is the one read and written.
        if (!Key.isEmpty() && !KeyIndex.contains(Key))
            KeyIndex.insert(Key, i);
    }
}

int TIniStorage::TSection::LastKeyLine() const
{
    // A comment counts as content too. With no lines or only blank ones the result is -1, so a new
    // key goes first.
    int Last = int(Lines.size()) - 1;
    while (Last >= 0 && IsBlank(Lines.at(Last).Text))
        --Last;
    return Last;
}

void TIniStorage::Clear()
{
    fPreamble.clear();
    fSections.clear();
    fSectionIndex.clear();
    fEncoding = TEncoding::Utf8;
    fLineBreak = QStringLiteral("\n");
    fEndsWithLineBreak = true;
    fDirty = false;
    fUnreadable = false;
    fDamaged = false;
    fDamagedBytes.clear();
}

void TIniStorage::Parse(const QString &Text)
{
    if (Text.isEmpty())
        return;
    // CR LF, LF and a lone CR (old editors) all end a line; the first one
    // decides the file's style, which writing keeps.
    static const QRegularExpression LineBreak(QStringLiteral("\r\n|\r|\n"));
    // A text without any break keeps the "\n" set by Clear.
    const QRegularExpressionMatch First = LineBreak.match(Text);
    if (First.hasMatch())
        fLineBreak = First.captured();
    QStringList Lines = Text.split(LineBreak);
    // Splitting "a\n" gives "a" and "", so a trailing empty entry means the file ended with a
    // break; Serialize adds it back only then.
    fEndsWithLineBreak = Lines.last().isEmpty();
    if (fEndsWithLineBreak)
        Lines.removeLast();

    TSection *Current = nullptr;
    for (const QString &Line : Lines) {
        QString Name;
        if (ParseHeader(Line, Name)) {
            // A repeated section continues the first one.
            Current = FindSection(Name);
            if (!Current) {
                // The header keeps its original text, so its spacing survives writing.
                fSections.append(TSection{Name, Line, {}, {}});
                fSectionIndex.insert(Name, int(fSections.size()) - 1);
                Current = &fSections.last();
            }
            continue;
        }
        if (Current)
            Current->Lines.append(ParseLine(Line));
        else
            fPreamble.append(TLine{Line, QString(), -1});
    }
    for (TSection &Section : fSections)
        Section.Reindex();
}

TIniStorage::TLine TIniStorage::ParseLine(const QString &Text)
{
    const QString Trimmed = Text.trimmed();
    if (Trimmed.startsWith(QLatin1Char(';')) || Trimmed.startsWith(QLatin1Char('#')))
        return TLine{Text, QString(), -1};
    // The first '=' splits: "a=b=c" gives key "a" and value "b=c", while "=v" has no key and is
    // kept as plain text.
    const int Equals = Text.indexOf(QLatin1Char('='));
    const QString Key = Equals > 0 ? Text.left(Equals).trimmed() : QString();
    if (Key.isEmpty())
        return TLine{Text, QString(), -1};
    return TLine{Text, Key, Equals + 1};
}

QString TIniStorage::Serialize() const
{
    QStringList Lines;
    for (const TLine &Line : fPreamble)
        Lines.append(Line.Text);
    for (const TSection &Section : fSections) {
        Lines.append(Section.Header);
        for (const TLine &Line : Section.Lines)
            Lines.append(Line.Text);
    }
    QString Text = Lines.join(fLineBreak);
    // An empty storage serializes to an empty text, without a line break.
    if (fEndsWithLineBreak && !Lines.isEmpty())
        Text += fLineBreak;
    return Text;
}

QString TIniStorage::Decode(const QByteArray &Bytes, TEncoding &Encoding)
{
    auto DecodeAs = [&Bytes](QStringConverter::Encoding Kind, int Skip, bool &Failed) {
        // The mark is skipped by byte count; ConvertInitialBom makes the decoder keep a further
        // leading mark as text instead of dropping it.
        QStringDecoder Decoder(Kind, QStringConverter::Flag::ConvertInitialBom);
        const QString Text = Decoder.decode(QByteArrayView(Bytes).sliced(Skip));
        Failed = Decoder.hasError();
        return Text;
    };
    bool Failed = false;
    if (Bytes.startsWith(Utf8Bom)) {
        Encoding = TEncoding::Utf8Bom;
        return DecodeAs(QStringConverter::Utf8, 3, Failed);
    }
    if (Bytes.startsWith(Utf16LEBom)) {
        Encoding = TEncoding::Utf16LE;
        return DecodeAs(QStringConverter::Utf16LE, 2, Failed);
    }
    if (Bytes.startsWith(Utf16BEBom)) {
        Encoding = TEncoding::Utf16BE;
        return DecodeAs(QStringConverter::Utf16BE, 2, Failed);
    }
    Encoding = TEncoding::Utf8;
    // Without a mark, UTF-8 is tried first; any invalid sequence falls back to Latin-1.
    const QString Text = DecodeAs(QStringConverter::Utf8, 0, Failed);
    if (!Failed)
        return Text;
    // Not UTF-8: an older single-byte file. Latin-1 maps every byte to one
    // character and back, so lines nobody changed are written back unaltered.
    Encoding = TEncoding::Latin1;
    return QString::fromLatin1(Bytes);
}

QByteArray TIniStorage::Encode(const QString &Text)
{
    const auto FitsLatin1 = [&Text] {
        for (const QChar Char : Text)
            if (Char.unicode() > 0xFF)
                return false;
        return true;
    };
    // The switch is kept in fEncoding, so later writes stay UTF-8 too.
    if (fEncoding == TEncoding::Latin1 && !FitsLatin1())
        fEncoding = TEncoding::Utf8; // better than losing the new characters
    switch (fEncoding) {
    case TEncoding::Utf8:
        return Text.toUtf8();
    case TEncoding::Utf8Bom:
        return Utf8Bom + Text.toUtf8();
    case TEncoding::Utf16LE:
        return Utf16LEBom + QStringEncoder(QStringConverter::Utf16LE).encode(Text);
    case TEncoding::Utf16BE:
        return Utf16BEBom + QStringEncoder(QStringConverter::Utf16BE).encode(Text);
    case TEncoding::Latin1:
        return Text.toLatin1();
    }
    return Text.toUtf8();
}

const TIniStorage::TSection *TIniStorage::FindSection(const QString &Section) const
{
    const auto Found = fSectionIndex.constFind(Section);
    // The pointer lasts only until fSections changes.
    return Found == fSectionIndex.constEnd() ? nullptr : &fSections.at(*Found);
}

TIniStorage::TSection *TIniStorage::FindSection(const QString &Section)
{
    const auto Found = fSectionIndex.constFind(Section);
    return Found == fSectionIndex.constEnd() ? nullptr : &fSections[*Found];
}

TIniStorage::TSection &TIniStorage::EnsureSection(const QString &Section)
{
    if (TSection *Found = FindSection(Section))
        return *Found;
    // Keep a blank line between sections, as a person would.
    QList<TLine> &Tail = fSections.isEmpty() ? fPreamble : fSections.last().Lines;
    const bool HasContent = !fPreamble.isEmpty() || !fSections.isEmpty();
    if (HasContent && (Tail.isEmpty() || !IsBlank(Tail.last().Text)))
        Tail.append(TLine{QString(), QString(), -1});
    // A section made here gets the plain "[Name]" header.
    fSections.append(TSection{Section, QLatin1Char('[') + Section + QLatin1Char(']'), {}, {}});
    fSectionIndex.insert(Section, int(fSections.size()) - 1);
    return fSections.last();
}

const TIniStorage::TLine *TIniStorage::FindLine(const QString &Section, const QString &Key) const
{
    const TSection *Found = FindSection(Section);
    if (!Found)
        return nullptr;
    const auto Line = Found->KeyIndex.constFind(Key);
    // Like FindSection, the pointer lasts only until that section's lines change.
    return Line == Found->KeyIndex.constEnd() ? nullptr : &Found->Lines.at(*Line);
}

void TIniStorage::RebuildSectionIndex()
{
    fSectionIndex.clear();
    for (int i = 0; i < fSections.size(); ++i)
        fSectionIndex.insert(fSections.at(i).Name, i);
}
