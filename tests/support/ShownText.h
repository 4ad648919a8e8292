#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <optional>

// What a control shows: its caption, title or text; nothing for a control
// without one.
inline std::optional<QString> ShownText(QObject* object) {
    if (auto* action = qobject_cast<QAction*>(object))
        return action->text();
    if (auto* group = qobject_cast<QGroupBox*>(object))
        return group->title();
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(object))
        return label->text();
    return std::nullopt;
}
