#pragma once

#include "rom/RomTypes.h"

#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

// Chains more behind what a hook does already, so that several views can
// follow one event.
template <typename... Args>
void ChainHook(std::function<void(Args...)>& hook, std::type_identity_t<std::function<void(Args...)>> more) {
    hook = [before = hook, more = std::move(more)](Args... args) {
        if (before)
            before(args...);
        more(args...);
    };
}

// What the map view shows for the chosen slot.
enum class MapSlotState {
    Map,           // a map is open: map, permission and border views shown
    Layout,        // a layout without a map: map, permission and border views, no events, header or wild data
    NewMap,        // a reserved or free map slot: "Neue Map erstellen"
    NewBank,       // a reserved bank entry: "Neue Bank erstellen"
    InvalidFooter, // a map without a usable layout: the views are hidden
    Missing        // no such slot in the tables: nothing is shown, nothing offered
};

// Where opening and saving a map reaches the rest of the program: the pages
// and windows install these, the map core calls them. Any of them may be
// empty (the command-line tool and most tests install none).
struct MapHooks {
    // Neighbouring subsystems, in the order a map load reaches them.
    std::function<void()> LoadMapScripts; // header page's map scripts
    // Reads both TilesetHeader records (primary, secondary) and loads the pair.
    std::function<void(RomOffset, RomOffset)> LoadTilesets;
    std::function<void()> InvalidateMapPicture; // the map picture must be drawn anew
    std::function<void()> DrawMap;              // map and border, after the cells are read
    std::function<void()> LoadEvents;           // events of the open map
    std::function<void()> ShowEvents;           // the events in memory were put back: show them
    std::function<void()> ShowConnections;      // the connections in memory were put back: show them
    std::function<void()> ShowWildPokemon;      // the wild data in memory was put back: show it
    std::function<void()> ReloadConnections;    // connection window
    std::function<void()> ConnectionsEdited;    // a record changed in memory (not yet saved)
    std::function<void()> LoadWildPokemon;      // wild Pokémon page
    std::function<void()> ShowWorldMapPosition; // the map's place on the world map
    std::function<void()> ShowHeaderPage;       // refresh the header page
    std::function<void()> ReloadOpenMap;        // read the open map again from the ROM
    std::function<void(const QString&, const QString&)> LoadMapFile; // .map file, then its .Evt file

    // The main window.
    std::function<void(const QString&)> SetCaption;
    std::function<void(int, const QString&)> SetStatus;
    std::function<void(MapSlotState)> ShowSlot;
    std::function<void(bool)> SetHeaderViewsVisible;
    // A map with a header is open: scroll the pages home, redraw the shown
    // page and enable the map menus.
    std::function<void()> MapOpened;
    // The map list: select a node (-1: none) and repaint.
    std::function<void(int)> SelectListNode;
    // The list was rebuilt from the session's tree.
    std::function<void()> ListRebuilt;

    template <class F, class... Args> static void Call(const F& hook, Args&&... args) {
        if (hook)
            hook(std::forward<Args>(args)...);
    }
};
