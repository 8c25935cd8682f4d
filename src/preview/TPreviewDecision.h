#pragma once

#include "preview/TExplanation.h"
#include "common/TExtType.h"

#include <QString>

// Which preview a selected path gets.
enum class TPreviewKind {
    Nothing,     // the path is gone: the request is dropped
    Explanation, // the explanation panel with the decision's texts
    Picture,     // a still picture
    WebP,        // an animated WebP
    GIF,         // an animated GIF
    Text,        // plain text in the preview encoding
    RichText,    // RTF
    Pdf,
    Html,        // shown inert: nothing remote, no scripts
    Office,      // converted to PDF first
    Video,       // the media player
    Audio,
};

struct TPreviewDecision
{
    TPreviewKind Kind = TPreviewKind::Nothing;
    QString Ext;     // the extension the dispatch settled on (TXT for text fallbacks)
    TExtType Type = etNotSet;
    TExplanation Explanation; // for TPreviewKind::Explanation
};
