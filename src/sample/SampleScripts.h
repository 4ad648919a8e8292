#pragma once

#include <QString>

class RomBuilder;

// The scripts of the demo image's people, signs, triggers and map scripts:
// message boxes, a flag check with a given item, a yes/no question, a
// movement, two trainer battles and a mart, so that the script viewer has
// something to show. The labels are those of RomBuilder::AddScriptData.
namespace SampleScripts {
void Add(RomBuilder& builder);

namespace Label {
inline const QString TownWelcome = QStringLiteral("town_welcome");
inline const QString TownWalker = QStringLiteral("town_walker");
inline const QString TownWater = QStringLiteral("town_water");
inline const QString TownTrigger = QStringLiteral("town_trigger");
inline const QString TownSign = QStringLiteral("town_sign");
inline const QString TownTransition = QStringLiteral("town_transition");
inline const QString RouteHiker = QStringLiteral("route_hiker");
inline const QString RouteYoungster = QStringLiteral("route_youngster");
inline const QString RouteMerchant = QStringLiteral("route_merchant");
inline const QString RouteSign = QStringLiteral("route_sign");
inline const QString CaveListener = QStringLiteral("cave_listener");
inline const QString CaveTrigger = QStringLiteral("cave_trigger");
inline const QString CaveFrame = QStringLiteral("cave_frame");
} // namespace Label
} // namespace SampleScripts
