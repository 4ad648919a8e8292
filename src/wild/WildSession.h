#pragma once

class Session;

// What the wild Pokémon subsystem does when the program starts and when a
// ROM is opened.
namespace WildSession {
// Reads the open map's wild Pokémon when a map is opened and installs the
// writer the save prompts call.
void InstallHooks(Session& session);
// Forgets the previous ROM's wild state.
void LoadForRom(Session& session);
} // namespace WildSession
