#pragma once

#include <QVBoxLayout>
#include <QWidget>

// Controls of the main window carry their documented names as objectName, so
// that every subsystem (and every test) finds them by name.
template <typename Widget = QWidget, typename... Args>
Widget *NamedWidget(const char *Name, Args &&...Arguments)
{
    auto *Created = new Widget(std::forward<Args>(Arguments)...);
    Created->setObjectName(QString::fromLatin1(Name));
    return Created;
}

// A named panel with an empty vertical layout, for its owner to fill.
inline QWidget *NamedPanel(const char *Name)
{
    auto *Panel = NamedWidget(Name);
    auto *Layout = new QVBoxLayout(Panel);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    return Panel;
}
