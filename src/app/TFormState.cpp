/*
 * Reads and writes the window placement in the settings file. The geometry is stored as Base64
 * text in the FormState section, and the left width as an integer in its PanelSizes subsection.
 */
#include "app/TFormState.h"

#include "platform/TIniStorage.h"

namespace {
const QString SectionForm = QStringLiteral("FormState");
const QString SectionPanels = QStringLiteral("FormState\\PanelSizes");
const QString KeyGeometry = QStringLiteral("Geometry");
const QString KeyLeftWidth = QStringLiteral("pnlBottomLeft.Width");
} // namespace

TFormState TFormState::Load(const TIniStorage &Ini)
{
    TFormState State;
    // A missing key reads back as empty text, which decodes to an empty Geometry, meaning unknown.
    State.Geometry = QByteArray::fromBase64(Ini.ReadString(SectionForm, KeyGeometry).toLatin1());
    State.LeftWidth = Ini.ReadInteger(SectionPanels, KeyLeftWidth, -1);
    // Any negative stored width is turned into -1, the single value that stands for unknown.
    if (State.LeftWidth < 0)
        State.LeftWidth = -1;
    return State;
}

void TFormState::Save(TIniStorage &Ini) const
{
    // Unknown values are not written, so a value saved by an earlier run stays in the file.
    if (!Geometry.isEmpty())
        Ini.WriteString(SectionForm, KeyGeometry, QString::fromLatin1(Geometry.toBase64()));
    if (LeftWidth >= 0)
        Ini.WriteInteger(SectionPanels, KeyLeftWidth, LeftWidth);
}
