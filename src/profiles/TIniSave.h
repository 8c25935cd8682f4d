#pragma once

#include <QString>

#include <functional>

class TIniStorage;

// How the profile database is saved: the changes go into the INI copy, the file
// is written once, atomically, and only then are the objects marked saved. A
// failure is returned as an error text and leaves every object changed, so the
// next save writes it again. A second instance never writes the file.
class TIniSave
{
public:
    static QString Run(TIniStorage &Ini, const std::function<void(TIniStorage &)> &Stage,
                       const std::function<void()> &Commit);
};
