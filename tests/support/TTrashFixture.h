#pragma once

#include "platform/TMountTable.h"
#include "platform/TTrashExpectation.h"
#include "platform/TTrashItem.h"

#include <QByteArray>
#include <QString>

// Helpers for tests of the trash: a mount table that shows the trash one volume of
// the test's own (so no real volume's trash is ever read or emptied), and hand-made
// trash entries.
namespace TTrashFixture {

TMountTable OnlyVolume(const QString &TopDir);
// The trash folder our user gets at the top of that volume.
QString VolumeTrash(const QString &TopDir);
// An item with the given information file, as another program might leave it.
void PlantItem(const QString &TrashDir, const QString &Name, const QByteArray &Info);
// All that is known of an item just trashed, as the record of its deletion keeps it.
TTrashExpectation ExpectationOf(const TTrashItem &Item);
// Only the former path, as for an item another program trashed.
TTrashExpectation FromPath(const QString &OriginalPath);

} // namespace TTrashFixture
