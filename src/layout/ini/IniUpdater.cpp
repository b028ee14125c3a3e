// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/IniUpdater.h"

#include "layout/ini/IniAsked.h"
#include "layout/ini/IniLines.h"

namespace tarvilo::ini {
namespace {

// Copies the text line by line, setting the found keys on the way. Empty lines at the end of an
// asked section are held back until the section ends, since missing keys go before them.
template <class Unit> class Updater
{
public:
    Updater(Decoder& decoder, ByteSink& sink, std::span<const IniAssignment> assignments)
        : m_decoder(decoder), m_sink(sink), m_lines(decoder), m_out(sink, decoder),
          m_asked(assignments)
    {
        for (std::size_t k = 0; k < assignments.size(); ++k)
            m_asked.keys[k].value = assignments[k].value;
    }

    void run()
    {
        SectionSlot* current = nullptr;
        Line<Unit> line;
        const auto awaited = [this](View<Unit> rest) { return m_asked.mayAwait(rest); };
        const auto copy = [this](View<Unit> lines) { m_out.put(lines); };
        for (;;) {
            if (!current && m_asked.allSectionsSeen())
                return passRest();
            if (!(current ? m_lines.next(line) : m_lines.nextHeader(line, awaited, copy)))
                break;
            const auto parsed = parseLine(line.content);
            if (parsed.kind == LineKind::Section) {
                if (current)
                    close(*current);
                current = m_asked.enter(parsed.name);
                m_out.put(line.content);
            } else if (parsed.kind == LineKind::Empty) {
                m_held.append(line.content).append(line.lineBreak);
                continue;
            } else {
                putHeld();
                // The assignments are collapsed, so at most one key matches.
                bool set = false;
                if (parsed.kind == LineKind::Key) {
                    m_asked.see(*current, parsed.name, [&](const KeySlot& slot) {
                        m_out.put(line.content.substr(0, parsed.valueOffset));
                        m_out.put(widen<Unit>(slot.value));
                        set = true;
                    });
                }
                if (!set)
                    m_out.put(line.content);
            }
            m_out.put(line.lineBreak);
        }
        if (current)
            close(*current);
        for (const auto& section : m_asked.sections) {
            if (!section.found) {
                m_out.startLine(m_lines.lineBreak());
                m_out.put(Unit('[') + widen<Unit>(section.name) + Unit(']'));
                m_out.put(m_lines.lineBreak());
                putMissingKeys(section);
            }
        }
        m_out.finish();
    }

private:
    // Nothing after the last asked section changes: the rest goes out as it is, without being
    // decoded, so that a file sink can have the kernel copy it.
    void passRest()
    {
        m_out.put(m_lines.takeBuffered());
        m_out.flush();
        m_decoder.passRest(m_sink);
        m_out.finish();
    }

    void close(const SectionSlot& section)
    {
        if (std::any_of(section.keys.begin(), section.keys.end(),
                        [&](std::size_t k) { return !m_asked.keys[k].found; })) {
            m_out.startLine(m_lines.lineBreak());
            putMissingKeys(section);
        }
        putHeld();
    }

    void putMissingKeys(const SectionSlot& section)
    {
        for (const auto k : section.keys) {
            const auto& slot = m_asked.keys[k];
            if (slot.found)
                continue;
            m_out.put(widen<Unit>(slot.key) + Unit('=') + widen<Unit>(slot.value));
            m_out.put(m_lines.lineBreak());
        }
    }

    void putHeld()
    {
        m_out.put(m_held);
        m_held.clear();
    }

    Decoder& m_decoder;
    ByteSink& m_sink;
    LineStream<Unit> m_lines;
    Emitter<Unit> m_out;
    Asked m_asked;
    Text<Unit> m_held;
};

} // namespace

void updateText(Decoder& decoder, ByteSink& sink, std::span<const IniAssignment> assignments)
{
    inUnits(decoder, [&]<class Unit>(Unit) { Updater<Unit>(decoder, sink, assignments).run(); });
}

} // namespace tarvilo::ini
