// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/DistanceHints.h"

#include "gui/form/PreviewControls.h"
#include "gui/preview/DistanceOverlay.h"
#include "gui/selection/ElementSelection.h"
#include "layout/Distances.h"
#include "layout/Screens.h"
#include "layout/SkinElements.h"
#include "widgets/BiControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

// Pointer moves and Alt keys arrive through the event filter and only set m_screen, m_hovered and
// m_alt; refresh() then works out the gaps from these and the selection. Only controls that are
// direct children of a panel by now get mouse tracking, so the screens must be filled first.
DistanceHints::DistanceHints(PreviewControls& previews, const ElementSelection& selection,
                             const std::vector<DistanceOverlay*>& overlays, QObject* parent)
    : QObject(parent), m_previews(previews), m_selection(selection), m_overlays(overlays)
{
    for (const DistanceOverlay* overlay : m_overlays) {
        QWidget* screen = overlay->screenPanel();
        // Without tracking, Qt sends moves only while a mouse button is down.
        screen->setMouseTracking(true);
        screen->installEventFilter(this);
        for (QWidget* control : screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            control->setMouseTracking(true);
            control->installEventFilter(this);
        }
    }
    // Alt goes to whatever has the focus, which is never a screen.
    qApp->installEventFilter(this);
    connect(&m_selection, &ElementSelection::changed, this, &DistanceHints::refresh);
    connect(&m_previews, &PreviewControls::rectChanged, this, &DistanceHints::refresh);
}

bool DistanceHints::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return key(*event);
    case QEvent::MouseMove: {
        // The filter on the application also sees the moves its windows get, which are no widgets.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        const auto screen = std::ranges::find(m_overlays, widget, &DistanceOverlay::screenPanel);
        // Moves over other widgets of the application change nothing.
        if (screen == m_overlays.end() && !m_previews.controlOf(widget))
            return false;
        // A control's parent is its screen panel, so m_screen is a panel in either case.
        m_screen = screen != m_overlays.end() ? widget : widget->parentWidget();
        m_hovered = widget;
        // Taking Alt from the move itself corrects m_alt when the key was pressed or let go while
        // another application had the keyboard.
        m_alt = static_cast<const QMouseEvent&>(*event).modifiers() & Qt::AltModifier;
        refresh();
        return false;
    }
    case QEvent::Leave:
        // Only a panel's Leave clears the state. One from a control is passed over, as the pointer
        // may merely have gone on to the panel around it, which the next move records.
        if (std::ranges::find(m_overlays, watched, &DistanceOverlay::screenPanel) !=
            m_overlays.end()) {
            m_screen = nullptr;
            m_hovered = nullptr;
            refresh();
        }
        return false;
    default:
        return false;
    }
}

bool DistanceHints::key(const QEvent& event)
{
    const auto& key = static_cast<const QKeyEvent&>(event);
    // Other keys and the repeats of a held Alt pass through untouched.
    if (key.key() != Qt::Key_Alt || key.isAutoRepeat())
        return false;
    // Read before refresh(), which empties the gaps once m_alt is false and so resets m_shown.
    const bool wasShown = m_shown;
    m_alt = event.type() == QEvent::KeyPress;
    refresh();
    // The menu bar would take the keyboard when Alt alone is let go.
    return event.type() == QEvent::KeyRelease && wasShown;
}

void DistanceHints::refresh()
{
    std::vector<tarvilo::Distance> distances;
    const tarvilo::TSkinElement* active = m_selection.active();
    if (m_alt && m_screen && active) {
        const auto controls = tarvilo::ElementControls(*active);
        // The active element is measured by its own control on the screen under the pointer; if it
        // has none there, no gaps are shown.
        const auto own = std::ranges::find_if(controls, [this](tarvilo::PreviewControl control) {
            return m_previews.widget(control)->parentWidget() == m_screen;
        });
        const std::optional<tarvilo::PreviewControl> hovered =
            m_hovered ? m_previews.controlOf(m_hovered) : std::nullopt;
        if (own != controls.end()) {
            std::optional<tarvilo::TElementRect> other;
            // Elements are compared, not controls, so any control of the active element counts as
            // the element itself and other stays empty.
            if (hovered && tarvilo::FindByControl(*hovered) != active)
                other = m_previews.rect(*hovered);
            distances = tarvilo::Distances(m_previews.rect(*own), other, tarvilo::ScreenWidth,
                                           tarvilo::ScreenHeight);
        }
    }
    m_shown = !distances.empty();
    // The other screen gets an empty list, so its gaps vanish when the pointer changes screens;
    // with m_screen null, both are cleared.
    for (DistanceOverlay* overlay : m_overlays)
        overlay->setDistances(
            overlay->screenPanel() == m_screen ? distances : std::vector<tarvilo::Distance>{});
}
