#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class TIniStorage;

// How the profile database is saved: the changes go into the INI copy, the file
// is written once, atomically, and only then are the objects marked saved. A
// failure is returned as an error text and leaves every object changed, so the
// next save writes it again. A second instance never writes the file.
class TIniSave
{
public:
    // Stage returns the errors of objects it left out (see StageOne); they are
    // reported, while everything else is saved.
    static QString Run(TIniStorage &Ini, const std::function<QString(TIniStorage &)> &Stage,
                       const std::function<void()> &Commit);

    // Stages one object. One that cannot be stored is left out (the copy as it
    // was before it) and its error returned, so that it never blocks the others.
    static QString StageOne(TIniStorage &Ini, const std::function<void(TIniStorage &)> &Stage);

    // StageOne for each object, in order; LeftOut receives the objects left out.
    template <class TObject>
    static QString StageEach(TIniStorage &Ini, const QList<TObject *> &Objects, QSet<const TObject *> &LeftOut)
    {
        LeftOut.clear();
        QStringList Errors;
        for (TObject *Object : Objects) {
            const QString Error = StageOne(Ini, [Object](TIniStorage &Target) { Object->StageSave(Target); });
            if (!Error.isEmpty()) {
                LeftOut.insert(Object);
                Errors.append(Error);
            }
        }
        return Errors.join(QLatin1Char('\n'));
    }
};
