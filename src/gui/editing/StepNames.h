// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Arrangement.h"

#include <QString>
#include <cstddef>
#include <string_view>

// The names of the layout's steps, as the menu items "&Rückgängig" and "&Wiederholen" show them;
// section is the element's name, e.g. "zoomin".

// "Setze Werte" or Enter in a value field.
QString ApplyValuesStep(std::string_view section);

// "Element zurücksetzen".
QString ResetElementStep(std::string_view section);

// "Alles zurücksetzen".
QString ResetAllStep();

// A command of "&Anordnen" of that group applied to count elements, e.g. "3 Elemente ausrichten".
QString ArrangeStep(tarvilo::ArrangeGroup group, std::size_t count);

// "Ö&ffnen".
QString LoadLayoutStep();

// Dragging the element, or nudging it with the keyboard.
QString MoveStep(std::string_view section);

// Dragging a handle of the element.
QString ResizeStep(std::string_view section);

// Dragging or nudging several elements together; count is how many.
QString GroupMoveStep(std::size_t count);

// "Größe vom Bild übernehmen" for one element, "Größe vom Bild übernehmen (3 Elemente)" for more.
QString AdoptPictureSizeStep(std::size_t count);

// Values pasted into the element table; count is how many elements they gave rectangles.
QString PasteRowsStep(std::size_t count);

// "Aus dem Vergleich übernehmen": the rectangles of the file named (without its folder).
QString TakeOverStep(const QString& fileName);
