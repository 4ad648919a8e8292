#pragma once

#include "rom/RomTypes.h"

#include <array>
#include <cstdint>

class QObject;
class Session;

// Which of the four categories (grass, water, trees, fishing) a map has.
using WildKinds = std::array<bool, 4>;

// Bytes of the encounter blocks for the chosen categories: 56 for grass,
// 28 for water, 28 for trees, 48 for fishing.
int32_t WildDataSize(const WildKinds& kinds);

// Gives bank.map (-1, -1: the open map) exactly the chosen categories, laid
// out anew one behind the other at target (-1: asked for): a category the map
// had keeps its rate and slots, a new one gets rate 0 and slots of level 1
// without species. A map without an entry gets one in the first reserved
// entry of the table (the table moves first, with 10 reserved entries, when
// none is left). Unchosen categories lose their pointer; their data stays.
// The old blocks of re-laid categories are given up once the entry leads to
// the new ones, unless something else still points to them. Returns false
// when nothing was written (cancelled or refused, the user has been told).
bool ChangeWildEntry(Session& session, const WildKinds& kinds, RomOffset target, int bank = -1, int map = -1,
                     QObject* owner = nullptr);
