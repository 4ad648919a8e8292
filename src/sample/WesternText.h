#pragma once

#include <QByteArray>
#include <QString>

// Game text in the Western character set the three families share: capital
// letters from 0xBB, small letters from 0xD5, digits from 0xA1, blank 0x00,
// the usual punctuation, é, the umlauts, the quotation marks “ ” (which the
// German games draw as „ “), line break 0xFE and the end byte 0xFF. Characters
// outside that set become a question mark, so a sample text never carries an
// end byte in its middle.
QByteArray EncodeWesternText(const QString& text, bool withEnd = true);

// Text of exactly `length` bytes: the encoded text (cut to length - 1), its
// end byte, then `padding` up to the length (species and item names).
QByteArray EncodeWesternField(const QString& text, int length, char padding = 0);
