#pragma once

#include "common/TExtType.h"

#include <QHash>
#include <QList>
#include <QString>

// What a move or a copy of files into one folder is asked to do, as plain data.
struct TTransportRequest
{
    struct TFile
    {
        QString Path;
        QString Ext; // the upper-cased matching key, "(NOEXT)" for none
    };

    QString Destination; // ends with "/"
    bool Move = false;
    QList<TFile> Files;  // the last goes first
    // The catalog's type of each extension among Files; a missing one is etNotSet.
    QHash<QString, TExtType> ExtTypes;
};
