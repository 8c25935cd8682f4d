/*
 * Registers Dialog as the current modal dialog during exec, then restores the previous one, so
 * nested dialogs unwind in order.
 */
#include "common/ui/ExecModal.h"

#include "common/TAppState.h"

#include <QDialog>
#include <QPointer>

int ExecModal(QDialog &Dialog)
{
    QPointer<QObject> &Modal = TAppState::Instance().CurrentModalDialog;
    const QPointer<QObject> Previous = Modal;
    Modal = &Dialog;
    const int Result = Dialog.exec();
    Modal = Previous;
    return Result;
}
