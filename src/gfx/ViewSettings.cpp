#include "gfx/ViewSettings.h"

#include "app/Session.h"

#include <algorithm>
#include <cmath>

namespace ViewSettings {

bool Grid(Session& s) {
    return s.Profile.ReadProfileBool("Gitter", ProfileSectionKind::Settings, false);
}

int BlocksPerRow(Session& s) {
    // A width below 1 cannot lay out the palette; such a value (typed into
    // the ini by hand) shows one block per row.
    return std::max(1, s.Profile.ReadProfileInt("BlockPaletteBreite", ProfileSectionKind::Settings, 8));
}

double PermissionWeight(Session& s) {
    // The menu accepts only 0 .. 1; a value from elsewhere must not push the
    // blend outside the byte range.
    const double w = s.Profile.ReadProfileFloat("GehDataTrasparenz", ProfileSectionKind::Settings, 0.3);
    return std::isnan(w) ? 0.3 : std::clamp(w, 0.0, 1.0);
}

} // namespace ViewSettings
