#pragma once

#include <QString>
#include <QWidget>
#include <span>

class UiText;

// The built-in caption of one control and the Tag under which its window's
// language section holds the translated one.
struct TagCaption {
    const char* Name;
    int Tag;
    const char* Text;
};

namespace TagCaptions {
// Names the widget and gives it its Tag when the table has its name.
template <class W> W* Named(W* widget, const char* name, std::span<const TagCaption> captions) {
    widget->setObjectName(name);
    for (const TagCaption& c : captions)
        if (qstrcmp(c.Name, name) == 0)
            widget->setProperty("tag", c.Tag);
    return widget;
}
// Sets the text of every control of the table found below root (group
// titles, labels, buttons, check boxes) from section, by Tag.
void Relabel(QWidget* root, const UiText& texts, const QString& section,
             std::span<const TagCaption> captions);
} // namespace TagCaptions
