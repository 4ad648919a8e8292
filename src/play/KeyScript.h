#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// Timed inputs for a run: one line "FRAME KEYS" each, FRAME counted from the
// moment the map was entered, KEYS the held buttons joined by "+" (a b
// select start right left up down r l) or "none". A line's keys are held
// until the next line's frame; "#" starts a comment.
//
//   0 up
//   4 none
struct TimedKeys {
    int Frame = 0;
    uint32_t Keys = 0;
};

// The lines in frame order; nullopt with the line at fault in error.
std::optional<std::vector<TimedKeys>> ParseKeyScript(const QString& text, QString& error);

// The keys held at frame.
uint32_t KeysAt(const std::vector<TimedKeys>& script, int frame);
