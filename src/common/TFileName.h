#pragma once

#include <QLatin1String>
#include <QString>

// What a file name says about its type. Each routine takes a name or a path and
// looks only at the part after the last '/'. The extension starts at the last dot
// of the name, also when that dot opens the name (".bashrc") or ends it ("notes.").
// Nothing is trimmed: a blank belongs to the name.
class TFileName
{
public:
    // The extension key of a name without any dot, so that profiles can take
    // such files like any other type.
    static constexpr QLatin1String NoExtensionKey{"(NOEXT)"};

    // The extension as the name spells it, with its dot: ".Jpg", "." for
    // "notes.", ".bashrc"; empty when the name has no dot.
    static QString DottedExtension(const QString &Path);
    // The name without its dotted extension: "archive.tar" for "archive.tar.gz",
    // empty for ".bashrc", the whole name when there is no dot.
    static QString Stem(const QString &Path);
    // The extension text: upper case, without the dot ("JPG"); empty when the
    // name has no dot or ends in one.
    static QString Extension(const QString &Path);
    // The extension text, or NoExtensionKey when the name has no dot at all.
    static QString ExtensionKey(const QString &Path);

private:
    // Index of the extension's dot in Path, or -1.
    static qsizetype DotOf(const QString &Path);
};
