#pragma once

#include "common/TResult.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class TIniStorage;

// How the profile database is saved: the changes go into the INI copy, the file
// is written once, atomically, and only then are the objects marked saved. A
// failure leaves every object changed, so the next save writes it again. A
// second instance never writes the file.
class TIniSave
{
public:
    // Stage fails with the errors of objects it left out (see StageOne); they are
    // reported, while everything else is saved.
    static TResult Run(TIniStorage &Ini, const std::function<TResult(TIniStorage &)> &Stage,
                       const std::function<void()> &Commit);

    // Stages one object. One that cannot be stored is left out (the copy as it
    // was before it) and fails, so that it never blocks the others.
    static TResult StageOne(TIniStorage &Ini, const std::function<void(TIniStorage &)> &Stage);

    // StageOne for each object, in order; LeftOut receives the objects left out.
    template <class TObject>
    static TResult StageEach(TIniStorage &Ini, const QList<TObject *> &Objects, QSet<const TObject *> &LeftOut)
    {
        LeftOut.clear();
        QStringList Errors;
        for (TObject *Object : Objects) {
            const TResult Staged = StageOne(Ini, [Object](TIniStorage &Target) { Object->StageSave(Target); });
            if (!Staged.Ok()) {
                LeftOut.insert(Object);
                Errors.append(Staged.ErrorString());
            }
        }
        return Joined(Errors);
    }

    // One failure telling every error of the list, one a line; success when none
    // is left after dropping the empty ones.
    static TResult Joined(QStringList Errors);
};
