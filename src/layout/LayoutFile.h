// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ControlRects.h"
#include "SkinElements.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvilo {

// A failed save; what() is "nach <absolute file name> kann nicht geschrieben werden", cause() says
// why in a few German words ("" when that is not known).
class LayoutWriteError : public std::runtime_error
{
public:
    LayoutWriteError(const std::string& message, std::string cause)
        : std::runtime_error(message), m_cause(std::move(cause))
    {}

    const std::string& cause() const { return m_cause; }

private:
    std::string m_cause;
};

// Gives every stored element the rectangle in the file ("x", "y", "cx", "cy"; 0 for whatever is
// missing or does not convert) and never fails; returns false when the file could not be read at
// all, which reads as a file without sections.
bool ReadLayoutFile(const std::string& fileName, ControlRects& controls);

// What a read of a layout file found: whether the file could be read, and if not why, in a few
// German words; how many stored elements' sections held at least one of the four layout keys; and
// whether the file is text: false for one that is plainly something else, with a NUL byte in what
// was read and no UTF-16 byte-order mark.
struct LayoutRead
{
    bool readable = false;
    std::string cause;
    std::size_t sections = 0;
    bool text = true;
};

// Reads the file as ReadLayoutFile() does and tells what it found.
LayoutRead ReadLayoutSections(const std::string& fileName, ControlRects& controls);

// Updates the four keys of every stored element in the file, creating it if needed, in one
// atomic step; throws LayoutWriteError and leaves the file as it was when it cannot be written.
void WriteLayoutFile(const std::string& fileName, const ControlRects& controls);

// Updates the four keys of one element's section only, with the same rules as WriteLayoutFile.
void WriteElementRect(const std::string& fileName, const TSkinElement& element,
                      const TElementRect& rect);

// Replaces the whole content of a file that is no layout (a picture drawn of one) with bytes, with
// the same rules as WriteLayoutFile.
void WriteWholeFile(const std::string& fileName, std::string_view bytes);

// The four layout keys in the order they are read and written.
inline constexpr std::array<std::string_view, 4> LayoutKeys{"x", "y", "cx", "cy"};

} // namespace tarvilo
