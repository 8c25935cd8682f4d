#pragma once

#include <QStringList>

class TFileListModel;

// The files either side of Path in the list's order, the next one first:
// the nearest file row below it and the nearest above it, folders passed over.
QStringList NeighbourFiles(const TFileListModel &Model, const QString &Path);
