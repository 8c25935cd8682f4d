/*
 * Builds the rows of the profile editor's two flow panels. Each row is a hidden QWidget with a
 * horizontal layout. Named controls are added to it left to right, then the row is appended to the
 * panel's layout and shown. The controls call back through copies of the TEditorRowHandlers
 * captured in their lambdas. Each lambda passes the slot or folder index the row was built with,
 * so a row's index stays fixed until the rows are rebuilt.
 */
#include "profiles/ui/TEditorRows.h"

#include "common/ScaleDimension.h"
#include "common/ui/SetCommonButtonProperties.h"
#include "common/ui/TPickerButton.h"
#include "platform/TDestinationCheck.h"
#include "profiles/TExtTypeNames.h"
#include "profiles/TExtension.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace {

// Object names are the prefix followed by the decimal index, e.g. Named("EXT_", 3) gives "EXT_3".
QString Named(const char *Prefix, int Index)
{
    return QString::fromLatin1(Prefix) + QString::number(Index);
}

QWidget *NewRow(QWidget *FlowPanel)
{
    auto *Row = new QWidget(FlowPanel);
    // Kept hidden while its controls are added; Finish shows it only after it is in the panel's
    // layout.
    Row->hide();
    Row->setFixedHeight(ScaleDimension(30));
    auto *Layout = new QHBoxLayout(Row);
    Layout->setContentsMargins(0, 0, 1, 0);
    Layout->setSpacing(ScaleDimension(3));
    return Row;
}

void Finish(QWidget *FlowPanel, QWidget *Row)
{
    FlowPanel->layout()->addWidget(Row);
    Row->show();
}

TPickerButton *AddButton(QWidget *Row, const QString &Name, const QString &Text, TClipMode Mode)
{
    // The Ignored horizontal policy lets the layout choose the button's width instead of its text.
    // The text is handed to SetClippedText with the clipping mode the caller asks for.
    auto *Button = new TPickerButton(Row);
    Button->setObjectName(Name);
    SetCommonButtonProperties(Button, true);
    Button->SetTag(0);
    Button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    LeftAlignButton(Button);
    Button->SetClippedText(Text, Mode);
    Row->layout()->addWidget(Button);
    return Button;
}

QToolButton *AddIconButton(QWidget *Row, const QString &Name, QStyle::StandardPixmap Icon, const QString &Hint,
                           const std::function<void()> &OnClick)
{
    auto *Button = new QToolButton(Row);
    Button->setObjectName(Name);
    Button->setIcon(Row->style()->standardIcon(Icon));
    Button->setToolTip(Hint);
    Button->setAccessibleName(Hint);
    Button->setFocusPolicy(Qt::StrongFocus);
    Button->setFixedSize(ScaleDimension(22), ScaleDimension(22));
    // The row is the connection's context object, so the connection ends when the rebuild frees
    // the row.
    QObject::connect(Button, &QToolButton::clicked, Row, OnClick);
    Row->layout()->addWidget(Button);
    return Button;
}

QComboBox *AddTypeBox(QWidget *Row, int Slot, TExtType Type, const TEditorRowHandlers &Handlers)
{
    auto *Box = new QComboBox(Row);
    Box->setObjectName(Named("EXTTYPE_", Slot));
    SetCommonButtonProperties(Box, true);
    // Items follow the order of TExtTypeNames::All(), so a combo index equals the TExtType
    // ordinal. Both setCurrentIndex(int(Type)) and the Ordinal sent to TypeChosen rely on that.
    Box->addItems(TExtTypeNames::All());
    Box->setCurrentIndex(int(Type));
    Box->setFixedWidth(ScaleDimension(105));
    Box->setToolTip(QStringLiteral("CAUTION: If you change this here, it will affect how Tidymoor handles this "
                                   "extension throughout the entire app."));
    // Only the user's choice counts: selections made by code must not start a rebuild.
    QObject::connect(Box, qOverload<int>(&QComboBox::activated), Row,
                     [Slot, Handlers](int Ordinal) { Handlers.TypeChosen(Slot, Ordinal); });
    Row->layout()->addWidget(Box);
    return Box;
}

} // namespace

QWidget *TEditorRows::AddExtensionRow(QWidget *FlowPanel, int Slot, const TExtension &Entry,
                                      const TEditorRowHandlers &Handlers)
{
    QWidget *Row = NewRow(FlowPanel);
    AddTypeBox(Row, Slot, Entry.ExtType(), Handlers);
    TPickerButton *Extension = AddButton(Row, Named("EXT_", Slot), Entry.Extension(), TClipMode::AtEnd);
    // The extension column has a fixed scaled width of 75, so it lines up across rows. The
    // description takes the remaining width through stretch factor 1.
    Extension->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Extension->setFixedWidth(ScaleDimension(75));
    TPickerButton *Description = AddButton(Row, Named("DESC_", Slot), Entry.Description(), TClipMode::InMiddle);
    static_cast<QHBoxLayout *>(Row->layout())->setStretchFactor(Description, 1);
    // Of the two text buttons, only the description is connected; clicking the extension text does
    // nothing.
    QObject::connect(Description, &QPushButton::clicked, Row, [Slot, Handlers] { Handlers.EditText(Slot); });
    AddIconButton(Row, Named("DELETE_", Slot), QStyle::SP_TrashIcon, QStringLiteral("Removes this extension from the profile"),
                  [Slot, Handlers] { Handlers.Remove(Slot); });
    Finish(FlowPanel, Row);
    return Row;
}

QWidget *TEditorRows::AddFolderRow(QWidget *FlowPanel, int Index, QChar Key, const QString &Path,
                                   const TEditorRowHandlers &Handlers)
{
    QWidget *Row = NewRow(FlowPanel);
    auto *KeyButton = new TPickerButton(Row);
    KeyButton->setObjectName(Named("EDITFOLDER2_", Index));
    SetCommonButtonProperties(KeyButton, true);
    KeyButton->SetKey(QString(Key), Path);
    KeyButton->setFixedWidth(ScaleDimension(25));
    Row->layout()->addWidget(KeyButton);
    TPickerButton *PathButton = AddButton(Row, Named("EDITFOLDER_", Index), Path, TClipMode::InMiddle);
    static_cast<QHBoxLayout *>(Row->layout())->setStretchFactor(PathButton, 1);
    // A folder brought from another system stands out, so its new place is picked.
    if (!TDestinationCheck::IsLocalPath(Path)) {
        // The warning icon and tooltip mark a path that TDestinationCheck does not report as
        // local.
        PathButton->setIcon(PathButton->style()->standardIcon(QStyle::SP_MessageBoxWarning));
        PathButton->setToolTip(TDestinationCheck::NotLocalText(Path));
    }
    // Clicking either the key or the path runs the same EditText handler with the folder's index.
    for (QPushButton *Button : {static_cast<QPushButton *>(KeyButton), static_cast<QPushButton *>(PathButton)})
        QObject::connect(Button, &QPushButton::clicked, Row, [Index, Handlers] { Handlers.EditText(Index); });
    AddIconButton(Row, Named("DELETE2_", Index), QStyle::SP_TrashIcon, QStringLiteral("Removes this folder from the profile"),
                  [Index, Handlers] { Handlers.Remove(Index); });
    // Only folder rows call OpenFolder, so extension handlers can leave it unset.
    AddIconButton(Row, Named("OPENDIR_", Index), QStyle::SP_DirOpenIcon,
                  QStringLiteral("Open this folder in the file manager"), [Index, Handlers] { Handlers.OpenFolder(Index); });
    Finish(FlowPanel, Row);
    return Row;
}
