#pragma once

class Session;

// The parts of the open map that carry their own change flag. Every step of
// the edit history belongs to one of them, so that undoing and redoing can
// tell each flag whether its part still differs from what the ROM holds.
// None: an edit the ROM took at once (it has no flag to keep).
enum class EditArea { Cells, Footer, Header, Events, MapScripts, Connections, WildPokemon, None };

constexpr int FlaggedAreaCount = int(EditArea::None);

// The session's change flag of an area other than None.
bool& ChangeFlagOf(Session& session, EditArea area);
