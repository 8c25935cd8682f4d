#pragma once

#include "preview/TPlacesList.h"

#include <QComboBox>

// The places box above the file list: the user's folders, the root and the mounted
// volumes. It shows the folder the list shows, also when that is no place of its own.
class TPlacesCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit TPlacesCombo(QWidget *Parent = nullptr);

    void SetPlaces(const QList<TPlace> &Places);
    void AddPlace(const TPlace &Place);
    void SetCurrentFolder(const QString &Folder);

    void showPopup() override;

signals:
    // Emitted before the list drops down, so the offer of network places comes first.
    void DroppingDown();
    void PlaceChosen(const QString &Path);
};
