#pragma once

#include "preview/TExtTypeOf.h"
#include "preview/TPreviewDecision.h"
#include "preview/TPreviewEncoding.h"

#include <functional>
#include <optional>

// The preferences and the parts of the system the decision depends on.
struct TPreviewSettings
{
    bool TreatAsText = false;     // "Treat unknown file types as text"
    bool SVGAsText = false;       // "Display SVG code instead of rendering it"
    bool MediaPlayerAvailable = false;
    // Asked only for office documents: the answer may cost a search of the PATH.
    std::function<bool()> OfficeConverterAvailable = [] { return false; };
};

// Decides, for one selected path, which preview it gets and which explanation
// is shown when there is none, and holds the texts of every failure. Only the
// file's name, its first bytes and its content type are looked at; loading is
// the caller's.
class TPreviewDispatch
{
public:
    // Above this size a text in UTF-16 is loaded only after the user agreed.
    static constexpr qint64 LargeUtf16File = 5000000;

    explicit TPreviewDispatch(TExtTypeOf TypeOf);

    TPreviewDecision Decide(const QString &Path, bool IsFolder, const TPreviewSettings &Settings) const;

    static bool AsksBeforeLoading(qint64 FileSize, TPreviewEncoding Encoding);

    // What replaces a preview of Decision's kind that could not be shown; Error
    // is the failure's own description.
    static TExplanation Failure(const TPreviewDecision &Decision, const QString &Path, const QString &Error);

private:
    TPreviewDecision DecideFile(const QString &Path, const TPreviewSettings &Settings) const;
    std::optional<TPreviewDecision> AsPhoto(const QString &Path, const QString &Ext) const;
    QString FallBackToText(const QString &Path, const QString &Ext, bool TreatAsText) const;
    TPreviewDecision ByType(const QString &Path, const QString &Ext, const TPreviewSettings &Settings) const;
    static TPreviewDecision ByContent(const QString &Path, TPreviewDecision Decision);

    TExtTypeOf fTypeOf;
};
