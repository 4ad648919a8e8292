#include "wild/WildSession.h"

#include "app/Session.h"
#include "wild/WildEditing.h"

namespace WildSession {

void InstallHooks(Session& s) {
    ChainHook(s.MapUi.LoadWildPokemon, [&s] { WildEditing::Load(s); });
    s.Writers.WildPokemon = [&s] { WildEditing::Save(s); };
}

void LoadForRom(Session& s) {
    s.Wild = WildState{};
    s.WildPokemonChanged = false;
}

} // namespace WildSession
