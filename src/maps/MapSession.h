#pragma once

class Session;

// What the map subsystem does when the program starts and when a ROM is
// opened.
namespace MapSession {
// Installs the header, footer, cell and map-script writers that the save
// prompts call, and the reading of the map scripts with the header.
void InstallWriters(Session& session);
// Forgets the previous ROM's map state and counters and reads the map
// names of the ROM now open (ROM load, before the map list is built).
void LoadForRom(Session& session);
} // namespace MapSession
