#pragma once

#include <QString>
#include <QStringList>

class IniFile;
class QComboBox;
class QFont;
class QObject;
class QWidget;
class UiText;

// Relabelling by Tag. A control whose text comes from the language carries
// its key as the dynamic property "tag" (a number other than 0). The section
// it is looked up in is named by the nearest widget around it (the control
// itself, a panel, or its window) that carries the property
// "languageSection". A window that also carries "languageTitleKey" takes its
// title from that key of its section.
//
// How a window joins in: set "languageSection" on it (and on any part that
// reads another section), give its controls their "tag", and nothing else —
// the main window relabels every window of the program, open or hidden,
// whenever the language changes, and each of them again when it is shown
// (the main window's OwnedWindows says which they are). Texts without Tags
// (lists, composed captions) go into a slot or Q_INVOKABLE method
// "SpracheAendern()" of the window, which the relabelling calls after the
// Tags. A window in the language check: see tests/data/LanguageKeysTest.cpp.
namespace Relabel {
inline constexpr char SectionProperty[] = "languageSection";
inline constexpr char TitleKeyProperty[] = "languageTitleKey";
inline constexpr char TagProperty[] = "tag";
// A heading label: bold, and larger than the language's font by this many
// pixels (or points, when the language gives points).
inline constexpr char HeadingProperty[] = "languageHeading";

// The section an object's Tag is read from: that of the nearest object
// around it (itself included) naming one; empty when none does.
QString SectionOf(const QObject* object);

// Relabels every control with a Tag in root and below, from the sections
// their parts name, then runs the window's own "SpracheAendern()". Does
// nothing without a language list (every control keeps its built-in text).
void SpracheAendern(QWidget* root, const UiText& texts);

// The font of the language: "SchriftGroesse" below 0 is a height in pixels,
// above 0 in points; with withFamily the family is "SchriftArt", or the
// desktop's sans-serif font when the system lacks it.
QFont LanguageFont(const QFont& base, const IniFile& languageFile, bool withFamily);
// Applies the language's font to a window (when a language list exists),
// and its larger bold form to the window's heading labels.
void SchriftAendern(QWidget* window, const UiText& texts, bool withFamily = false);

// Refills a list from the language, keeping the chosen item; an editable
// list whose shown value is no item keeps that value.
void RefillKeepingValue(QComboBox* box, const QStringList& items);
} // namespace Relabel
