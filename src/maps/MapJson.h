#pragma once

#include <QString>

class Session;

// The open map as one line of JSON, for scripts and for comparing with
// other tools: offsets as six upper-case hex digits, numbers as numbers,
// cells as their 16-bit values row by row.
namespace MapJson {
QString OpenMapJson(Session& session);
// The layout opened without a map: {"layout": N, "footer": {...},
// "primaryTilesetNumber", "secondaryTilesetNumber", "border": [...],
// "cells": [...]}, its fields as a map's dump has them.
QString OpenLayoutJson(Session& session);
// The name a map is listed with: its entry of the session's MapNameList,
// or the empty text.
QString ListedName(Session& session, int nameByte);
} // namespace MapJson
