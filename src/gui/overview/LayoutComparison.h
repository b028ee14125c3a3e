// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/RectTable.h"
#include "layout/SkinElements.h"

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

class PreviewControls;

// A second layout file beside the one being edited, read once and never written: its rectangles
// and which stored elements differ from the layout now, by the rules of tarvilo-layout diff.
class LayoutComparison : public QObject
{
    Q_OBJECT

public:
    // No comparison until compareWith(); follows every change of the controls.
    explicit LayoutComparison(const PreviewControls& previews, QObject* parent = nullptr);

    // Why a file is not compared with: the message and, below it, its cause, both in German.
    struct Refusal
    {
        QString message;
        QString cause;
    };

    // Reads the file as the one to compare with; a file that cannot be read, or that holds none
    // of the stored elements' sections, changes nothing and gives why, else nullopt.
    std::optional<Refusal> compareWith(const QString& fileName);

    // Ends the comparison.
    void end();

    bool isActive() const { return !m_fileName.isEmpty(); }

    // The file compared with, "" while none is.
    const QString& fileName() const { return m_fileName; }

    // Its name without the folder, "alt.ini".
    QString shortName() const;

    // The element's rectangle in the file compared with.
    tarvilo::TElementRect otherRect(const tarvilo::TSkinElement& element) const;

    // Whether the element is among the differing ones; false while no comparison is.
    bool differs(const tarvilo::TSkinElement& element) const;

    // The differing elements in file order.
    const std::vector<const tarvilo::TSkinElement*>& differing() const { return m_differing; }

    // "7 Elemente anders als in „alt.ini“", "keine Unterschiede zu „alt.ini“", or "" while no
    // comparison is.
    QString summary() const;

signals:
    // The comparison started, ended, or which elements differ changed.
    void changed();

private:
    void evaluate();

    const PreviewControls& m_previews;
    tarvilo::RectTable m_other;
    QString m_fileName;
    std::vector<const tarvilo::TSkinElement*> m_differing;
};
