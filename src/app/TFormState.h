#pragma once

#include <QByteArray>

class TIniStorage;

// The window placement as the settings file keeps it: the window's geometry
// and the width of the working area on the left.
struct TFormState
{
    QByteArray Geometry; // as QWidget::saveGeometry() gives it; empty when unknown
    int LeftWidth = -1;  // -1 when unknown

    static TFormState Load(const TIniStorage &Ini);
    void Save(TIniStorage &Ini) const;
};
