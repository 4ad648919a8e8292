#pragma once

class Session;

// What the world map subsystem does when the program starts.
namespace WorldMapSession {
// Installs the layer writer the save prompts call, and tells the free-space
// search about the tables of the installed fly routines.
void Install(Session& session);
} // namespace WorldMapSession
