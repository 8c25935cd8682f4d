/*
 * Registers Dialog as the current modal dialog and opens it without blocking. On finished, the
 * earlier registration comes back only if Dialog is still current, so a dialog opened on top
 * meanwhile stays registered.
 */
#include "common/ui/OpenModal.h"

#include "common/TAppState.h"

#include <QDialog>
#include <QPointer>

void OpenModal(QDialog &Dialog)
{
    QPointer<QObject> &Modal = TAppState::Instance().CurrentModalDialog;
    const QPointer<QObject> Previous = Modal;
    Modal = &Dialog;
    QObject::connect(&Dialog, &QDialog::finished, &Dialog, [&Dialog, Previous] {
        QPointer<QObject> &Current = TAppState::Instance().CurrentModalDialog;
        if (Current == &Dialog)
            Current = Previous;
    }, Qt::SingleShotConnection);
    Dialog.open();
}
