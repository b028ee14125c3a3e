// SPDX-License-Identifier: GPL-3.0-or-later
#include "ElementDescription.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarvilo {
namespace {

// By section name, so that a row cannot describe the wrong element; the catalogue test finds a
// row that is missing or misspelt.
constexpr std::array<std::pair<std::string_view, std::string_view>, SkinElementCount> Descriptions{{
    {"route", "Route planen"},
    {"pan", "Karte verschieben"},
    {"north", "Karte nach Norden ausrichten"},
    {"birdview", "3D-Ansicht aus der Vogelperspektive"},
    {"center", "Karte auf die eigene Position zentrieren"},
    {"zoomin", "Hineinzoomen"},
    {"zoomwin", "Zoomskala"},
    {"zoomout", "Herauszoomen"},
    {"auto", "Automatischer Zoom"},
    {"distance", "Entfernung bis zum nächsten Abbiegen"},
    {"to", "Zielstraße: die Straße, in die als Nächstes abgebogen wird"},
    {"from", "Ausgangsstraße: die Straße, auf der man gerade fährt"},
    {"largedummy", "Statuszeile mit Maßstab, Steigung, Richtung, Höhe und Tempo"},
    {"infobar", "Statuszeile mit Maßstab, Steigung, Richtung, Höhe und Tempo"},
    {"menu", "Menü öffnen"},
    {"info", "Informationen anzeigen"},
    {"schematic", "Abbiegehinweis: der Pfeil der nächsten Abbiegung"},
    {"schematic2", "Richtungspfeil"},
    {"routeinfo", "Routeninfo: Ankunft, Restzeit und Restweg bis zum Ziel"},
    {"nextinfo", "Zwischenziel-Info: Ankunft, Restzeit und Restweg bis zum nächsten Zwischenziel"},
}};

} // namespace

// Looks the section name up in Descriptions and returns a view of the German text. The texts are
// string literals, so the view stays valid for the whole run and needs no owner; a section without
// a row gives an empty view instead of an error.
std::string_view ElementDescription(const TSkinElement& element)
{
    // The projection compares only the first of each pair. The match is exact, unlike SameIniName,
    // so "ZoomIn" would not find the row of "zoomin".
    const auto found = std::ranges::find(Descriptions, element.Section,
                                         &std::pair<std::string_view, std::string_view>::first);
    // The end iterator points at no row, so it must be ruled out before second is read.
    return found == Descriptions.end() ? std::string_view{} : found->second;
}

} // namespace tarvilo
