/*
 * Lists places by label, keeping each path as the item's data and tooltip. It reports the path the
 * user picks through PlaceChosen.
 */
#include "preview/ui/TPlacesCombo.h"

TPlacesCombo::TPlacesCombo(QWidget *Parent)
    : QComboBox(Parent)
{
    setObjectName(QStringLiteral("jamDrives"));
    setEditable(false);
    setFocusPolicy(Qt::NoFocus);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
    // activated is emitted only for a user's choice, so SetCurrentFolder emits nothing.
    connect(this, &QComboBox::activated, this, [this](int Index) { emit PlaceChosen(itemData(Index).toString()); });
}

void TPlacesCombo::SetPlaces(const QList<TPlace> &Places)
{
    clear();
    for (const TPlace &Place : Places)
        AddPlace(Place);
}

void TPlacesCombo::AddPlace(const TPlace &Place)
{
    // A path that is already listed keeps its first label, and its tooltip is set again.
    if (findData(Place.Path) < 0)
        addItem(Place.Label, Place.Path);
    setItemData(findData(Place.Path), Place.Path, Qt::ToolTipRole);
}

void TPlacesCombo::SetCurrentFolder(const QString &Folder)
{
    // A folder that is no place shows as the box's placeholder text.
    setPlaceholderText(Folder);
    // findData gives -1 for an unlisted folder, which empties the selection so the placeholder
    // shows.
    setCurrentIndex(findData(Folder));
}

void TPlacesCombo::showPopup()
{
    emit DroppingDown();
    QComboBox::showPopup();
}
