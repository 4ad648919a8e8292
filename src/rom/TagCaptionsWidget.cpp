/*
 * Puts translated captions on the controls of a window, taking each text from the language section
 * by Tag with the table's own text as fallback.
 */
#include "rom/TagCaptionsWidget.h"

#include "rom/UiText.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace TagCaptions {

void Relabel(QWidget* root, const UiText& texts, const QString& section,
             std::span<const TagCaption> captions) {
    for (const TagCaption& c : captions) {
        const QString text = texts(section, QString::number(c.Tag), QString::fromUtf8(c.Text));
        // findChild searches only below root, hence the separate test of root itself; a name not
        // found gives null, which fails every cast.
        QWidget* w = root->objectName() == c.Name ? root : root->findChild<QWidget*>(c.Name);
        if (auto* group = qobject_cast<QGroupBox*>(w))
            group->setTitle(text);
        else if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(text);
    }
}

} // namespace TagCaptions
