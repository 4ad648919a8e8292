#pragma once

#include "scripts/ScriptDecoder.h"

#include <QString>
#include <map>

class UiText;

// A decoded listing as the viewer and the command line show it: a heading
// per script, one command a line after its address, the texts in double
// quotes, movements and item lists under their commands, and what stopped a
// script. As HTML, the branches are links "script:0x08XXXXXX".
namespace ScriptListingText {
// labels: words for the heading of a script, by the pointer it was asked for.
QString Format(const ScriptListing& listing, const UiText& texts, bool html,
               const std::map<uint32_t, QString>& labels = {});
// The pointer a link of the HTML form leads to; false for any other text.
bool ParseLink(const QString& link, uint32_t& pointer);
} // namespace ScriptListingText
