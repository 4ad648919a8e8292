#pragma once

#include <QByteArray>
#include <QString>

// JSON readers keep one of two equal keys of an object without a word; a
// map object with "music" twice would be written with whichever came last.
// The first key that an object of text holds twice, named with the keys of
// the objects around it ("header.music"); empty when there is none. Text
// that is no valid JSON is left to the JSON reader to refuse.
QString FirstDuplicateKey(const QByteArray& text);
