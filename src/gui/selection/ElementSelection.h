// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/SkinElements.h"

#include <QObject>
#include <span>
#include <vector>

// The elements selected on the previews, in the order they were added, and the active one among
// them: the element that the label and the value fields show and whose handles resize it. Empty
// at start. Every room that shows or acts on the selection reads it here.
class ElementSelection : public QObject
{
    Q_OBJECT

public:
    explicit ElementSelection(QObject* parent = nullptr);

    // The active element, or nullptr while the selection is empty.
    const tarvilo::TSkinElement* active() const { return m_active; }

    // The selected elements in the order they were added.
    const std::vector<const tarvilo::TSkinElement*>& elements() const { return m_elements; }

    bool contains(const tarvilo::TSkinElement& element) const;
    bool isEmpty() const { return m_elements.empty(); }
    std::size_t size() const { return m_elements.size(); }

    // Makes a selection of the element alone, active.
    void selectOnly(const tarvilo::TSkinElement& element);

    // Adds the element as the active one, or takes it out if it is in: the element added before
    // it (else the first left) becomes active if it was.
    void toggle(const tarvilo::TSkinElement& element);

    // Selects the elements in their order, in place of the selection, or after it when adding;
    // active, which must be among them or already selected, becomes the active element (nullptr
    // keeps the active element while it stays selected, else takes the first).
    void select(std::span<const tarvilo::TSkinElement* const> elements,
                const tarvilo::TSkinElement* active, bool adding);

    // Makes the element, which must be selected, the active one; nothing for another.
    void setActive(const tarvilo::TSkinElement& element);

    // Empties the selection.
    void clear();

signals:
    // The selected elements or their order have changed; the active element may have.
    void changed();

    // The active element is now element (nullptr: none).
    void activeChanged(const tarvilo::TSkinElement* element);

private:
    void assign(std::vector<const tarvilo::TSkinElement*> elements,
                const tarvilo::TSkinElement* active);

    std::vector<const tarvilo::TSkinElement*> m_elements;
    const tarvilo::TSkinElement* m_active = nullptr;
};
