#pragma once

#include <functional>

// The writers the save prompts call. Each subsystem installs its own when it
// is set up; an empty handler means that area has nothing to write. A
// handler that gives false was cancelled by the user.
struct SaveHandlers {
    std::function<void()> Header;
    std::function<void()> Footer;
    std::function<void()> Cells;
    std::function<void()> Events;
    std::function<bool()> MapScripts;
    std::function<void()> MapFile;
    std::function<bool()> Connections;
    std::function<void()> WildPokemon;
    std::function<void()> WorldMap;
};
