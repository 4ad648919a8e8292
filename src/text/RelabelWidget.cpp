/*
 * Changes the texts and fonts of existing windows to the open language. Controls carry a text
 * number as a property, and the nearest object up the parent chain with a section property says
 * where to look it up. SpracheAendern sets these texts and then lets the window run its own slot;
 * SchriftAendern applies the language's font separately. The properties are read afresh at each
 * call, so the language can be switched repeatedly.
 */
#include "text/RelabelWidget.h"

#include "rom/UiText.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace Relabel {

QString SectionOf(const QObject* object) {
    // Starts with the object itself, and the nearest section wins. A section set to an empty
    // string also ends the search, which keeps that part from being relabelled.
    for (const QObject* o = object; o; o = o->parent()) {
        const QVariant section = o->property(SectionProperty);
        if (section.isValid())
            return section.toString();
    }
    return {};
}

namespace {
void SetShownText(QObject* object, const QString& text) {
    // QWidget has to be tested last: group boxes, buttons and labels are widgets too and would
    // only get a tooltip.
    if (auto* action = qobject_cast<QAction*>(object)) {
        action->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(object)) {
        group->setTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(object)) {
        label->setText(text);
    } else if (auto* widget = qobject_cast<QWidget*>(object)) {
        // Pictures and other controls show the text as their hint.
        widget->setToolTip(text);
    }
}

void RunOwnLanguageOperation(QWidget* window) {
    // Windows without this slot are left alone. The direct call finishes before this function
    // returns.
    if (window->metaObject()->indexOfMethod("SpracheAendern()") >= 0)
        QMetaObject::invokeMethod(window, "SpracheAendern", Qt::DirectConnection);
}
} // namespace

void SpracheAendern(QWidget* root, const UiText& texts) {
    if (!root || !texts.HasLanguageList())
        return;
    // Searches all levels, and for QObject because actions are not widgets. The root is not among
    // its own children, so it is added.
    QList<QObject*> objects = root->findChildren<QObject*>();
    objects.prepend(root);
    for (QObject* object : objects) {
        // A missing property reads as 0, so 0 cannot serve as a text number.
        const int tag = object->property(TagProperty).toInt();
        if (tag == 0)
            continue;
        const QString section = SectionOf(object);
        if (section.isEmpty())
            continue; // a part that relabels itself (the main menu)
        const QString key = QString::number(tag);
        SetShownText(object, texts(section, key, "[" + key + " " + section + "]"));
    }
    const QVariant titleKey = root->property(TitleKeyProperty);
    // Read from the root alone, so a section set on its parent does not count for the title.
    const QString section = root->property(SectionProperty).toString();
    if (root->isWindow() && titleKey.isValid() && !section.isEmpty()) {
        const QString key = titleKey.toString();
        root->setWindowTitle(texts(section, key, "[" + key + " " + section + "]"));
    }
    // Last, so that the window's own slot can replace texts set above.
    RunOwnLanguageOperation(root);
}

QFont LanguageFont(const QFont& base, const IniFile& languageFile, bool withFamily) {
    QFont font = base;
    // The language files give the height as their authors' font dialogs
    // did: negative numbers are the character height in pixels.
    const int height = languageFile.ReadInteger("INI-Version", "SchriftGroesse", -11);
    // -11 means 11 pixels and 9 means 9 points; 0 keeps the size of the base font.
    if (height < 0)
        font.setPixelSize(-height);
    else if (height > 0)
        font.setPointSize(height);
    if (withFamily) {
        const QString family = languageFile.ReadString("INI-Version", "SchriftArt", "MS Sans Serif");
        // Checked by name because QFont accepts an unknown family and silently substitutes
        // another.
        if (QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
            font.setFamily(family);
        } else {
            // A font written for another desktop: the desktop's own sans-serif.
            font.setFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
            font.setStyleHint(QFont::SansSerif);
        }
    }
    return font;
}

void SchriftAendern(QWidget* window, const UiText& texts, bool withFamily) {
    if (!window || !texts.HasLanguageList() || !texts.IsFileOpen())
        return;
    const QFont font = LanguageFont(window->font(), texts.File(), withFamily);
    window->setFont(font);
    for (QLabel* heading : window->findChildren<QLabel*>()) {
        const QVariant larger = heading->property(HeadingProperty);
        if (!larger.isValid())
            continue;
        // Starts from the new window font, not the heading's current one, so repeated calls do not
        // make it grow. With 11 pixels and a property of 3 the heading gets 14.
        QFont bold = font;
        bold.setBold(true);
        // A font sized in points reports a pixel size of -1, so just one of the two sizes is
        // changed.
        if (font.pixelSize() > 0)
            bold.setPixelSize(font.pixelSize() + larger.toInt());
        else if (font.pointSize() > 0)
            bold.setPointSize(font.pointSize() + larger.toInt());
        heading->setFont(bold);
    }
}

void RefillKeepingValue(QComboBox* box, const QStringList& items) {
    // Index and text must be read before clear() loses them. Text typed into an editable box
    // matches no item at the index and is restored as text, not by position.
    const int index = box->currentIndex();
    const QString shown = box->currentText();
    const bool unlisted = box->isEditable() && (index < 0 || box->itemText(index) != shown);
    // Keeps listeners from seeing the emptied box; signals return when the function ends.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    // Adding items to an empty box may select the first, so the old index is set again even when
    // it was -1. An index beyond a shorter new list leaves nothing selected.
    if (unlisted)
        box->setEditText(shown);
    else if (index < box->count())
        box->setCurrentIndex(index);
    else
        box->setCurrentIndex(-1);
}
} // namespace Relabel
