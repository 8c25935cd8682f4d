/*
 * Builds a minimal .docx in memory: Make supplies three fixed XML parts, and StoredZip packs them
 * into a hand-written zip archive with uncompressed entries. StoredZip writes each entry's local
 * header and data, gathers the matching central directory records on the side, then appends them
 * and the end record.
 */
#include "support/TTestDocx.h"

#include <QList>
#include <QPair>

namespace {

// Zip's CRC-32, bit by bit. The register starts at all ones and is inverted at the end; 0 minus
// the low bit is a mask of all ones or zero, so the polynomial is XORed in only when the bit
// shifted out was 1.
quint32 Crc32(const QByteArray &Data)
{
    quint32 Crc = 0xFFFFFFFFu;
    for (const char Byte : Data) {
        Crc ^= static_cast<unsigned char>(Byte);
        for (int Bit = 0; Bit < 8; ++Bit)
            Crc = (Crc >> 1) ^ (0xEDB88320u & (0u - (Crc & 1u)));
    }
    return ~Crc;
}

// Little-endian, as zip fields are; bits above 16 are dropped.
void Put16(QByteArray &Out, quint32 Value)
{
    Out.append(char(Value & 0xFF)).append(char((Value >> 8) & 0xFF));
}

void Put32(QByteArray &Out, quint32 Value)
{
    Put16(Out, Value & 0xFFFF);
    Put16(Out, Value >> 16);
}

// A zip archive whose entries are stored, not compressed.
QByteArray StoredZip(const QList<QPair<QByteArray, QByteArray>> &Entries)
{
    QByteArray Archive, Directory;
    for (const auto &[Name, Data] : Entries) {
        // Kept because the directory record must point back at this entry's local header.
        const quint32 Offset = quint32(Archive.size());
        const quint32 Crc = Crc32(Data);
        // Fields shared by the local header and the directory record; both sizes equal Data.size()
        // because nothing is compressed.
        const auto Common = [&](QByteArray &Out) {
            Put16(Out, 20); // version needed
            Put16(Out, 0);  // flags
            Put16(Out, 0);  // stored
            Put32(Out, 0);  // time and date
            Put32(Out, Crc);
            Put32(Out, quint32(Data.size()));
            Put32(Out, quint32(Data.size()));
            Put16(Out, quint32(Name.size()));
            Put16(Out, 0); // extra field
        };
        Put32(Archive, 0x04034B50);
        Common(Archive);
        Archive.append(Name).append(Data);
        Put32(Directory, 0x02014B50);
        Put16(Directory, 20); // made by
        Common(Directory);
        Put16(Directory, 0); // comment
        Put16(Directory, 0); // disk
        Put16(Directory, 0); // internal attributes
        Put32(Directory, 0); // external attributes
        Put32(Directory, Offset);
        Directory.append(Name);
    }
    // The central directory begins where the last entry's data ends; the end record gives the
    // entry count twice, then the directory's size and offset.
    const quint32 DirectoryOffset = quint32(Archive.size());
    Archive.append(Directory);
    Put32(Archive, 0x06054B50);
    Put16(Archive, 0);
    Put16(Archive, 0);
    Put16(Archive, quint32(Entries.size()));
    Put16(Archive, quint32(Entries.size()));
    Put32(Archive, quint32(Directory.size()));
    Put32(Archive, DirectoryOffset);
    Put16(Archive, 0);
    return Archive;
}

} // namespace

QByteArray TTestDocx::Make(const QString &Text)
{
    const QByteArray Types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "</Types>";
    const QByteArray Relations =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>";
    const QByteArray Document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body><w:p><w:r><w:t>" + Text.toHtmlEscaped().toUtf8() + "</w:t></w:r></w:p></w:body></w:document>";
    return StoredZip({{"[Content_Types].xml", Types}, {"_rels/.rels", Relations}, {"word/document.xml", Document}});
}
