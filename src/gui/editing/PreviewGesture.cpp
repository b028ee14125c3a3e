// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/PreviewGesture.h"

#include "gui/form/PreviewControls.h"
#include "gui/preview/ScreenMapping.h"
#include "gui/preview/SelectionHandle.h"
#include "gui/preview/SelectionOverlay.h"
#include "gui/selection/ElementSelection.h"
#include "layout/Screens.h"
#include "widgets/BiControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {

// Hands every key press and release of the application to a function, which may take it.
class KeyFilter : public QObject
{
public:
    // Turns mouse presses on preview controls and selection handles into selecting, moving and
    // resizing, with a key filter that listens during a drag. A press records where and how it
    // began; movement past the drag distance begins the gesture, which collects the affected
    // elements with their starting rectangles. Further mouse moves and modifier keys compute new
    // rectangles from those starts and apply them, and the end of the gesture reports before and
    // after by signal. The state goes from Idle through Pressed to Active, or to Cancelled after
    // Escape, and end() brings it back to Idle.
    KeyFilter(std::function<bool(const QKeyEvent&)> take, QObject* parent)
        : QObject(parent), m_take(std::move(take))
    {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The type is tested first because the cast holds only for key events.
        return (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
               m_take(static_cast<const QKeyEvent&>(*event));
    }

private:
    std::function<bool(const QKeyEvent&)> m_take;
};

} // namespace

// The key filter is created here but installed on the application only while a gesture is active.
// The window becomes the parent, by which eventFilter() tells its events from those of the watched
// widgets.
PreviewGesture::PreviewGesture(PreviewControls& previews, const ScreenMapping& mapping,
                               std::vector<SelectionOverlay*> overlays, ElementSelection& selection,
                               QWidget* window)
    : QObject(window), m_previews(previews), m_mapping(mapping), m_overlays(std::move(overlays)),
      m_selection(selection),
      m_keys(new KeyFilter([this](const QKeyEvent& event) { return key(event); }, this))
{
    // A dialog or another window would leave the gesture without its release.
    window->installEventFilter(this);
}

void PreviewGesture::watch(QWidget* widget)
{
    widget->installEventFilter(this);
}

bool PreviewGesture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::WindowDeactivate)
            interrupt();
        return false;
    }
    switch (event->type()) {
    // The second press of a double-click comes as an event of its own; it presses as any other.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return press(static_cast<QWidget*>(watched), static_cast<QMouseEvent&>(*event));
    case QEvent::MouseMove:
        // Moves and releases count only on the widget that took the press; with no press m_source
        // is null and they pass through.
        return watched == m_source && move(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease:
        return watched == m_source && release(static_cast<QMouseEvent&>(*event));
    default:
        return false;
    }
}

bool PreviewGesture::press(QWidget* source, const QMouseEvent& event)
{
    // A gesture whose release never came, as when the window lost the mouse, ends here.
    interrupt();
    // A press of another button therefore ends a running gesture but starts none.
    if (event.button() != Qt::LeftButton)
        return false;
    if (const auto* handle = qobject_cast<SelectionHandle*>(source)) {
        const auto overlay = std::find_if(m_overlays.begin(), m_overlays.end(), [&](auto* each) {
            return std::ranges::find(each->handles(), handle) != each->handles().end();
        });
        if (overlay == m_overlays.end())
            return false;
        m_screen = (*overlay)->screenPanel();
        m_edges = handle->edges();
    } else {
        const std::optional<tarvilo::PreviewControl> control = m_previews.controlOf(source);
        if (!control || !tarvilo::FindByControl(*control))
            return false;
        m_screen = source->parentWidget();
        m_edges = {};
    }
    m_source = source;
    m_pressedAt = event.globalPosition().toPoint();
    // Needs m_screen, which both branches above have set by now.
    m_pressedOnScreen = screenPoint(m_pressedAt);
    m_state = State::Pressed;
    m_press = !m_edges && event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)
                  ? Press::Toggling
                  : Press::Plain;
    // The control shows itself pressed as before, unless the press toggles, which is no click;
    // the handle keeps the press from its parents.
    return m_edges || m_press == Press::Toggling;
}

bool PreviewGesture::move(const QMouseEvent& event)
{
    switch (m_state) {
    case State::Pressed:
        // The distance is the sum of both axes: with a drag distance of 10, 6 across and 4 down
        // are enough. When begin() fails the state stays Pressed, and the next move tries again.
        if ((event.globalPosition().toPoint() - m_pressedAt).manhattanLength() <
                QApplication::startDragDistance() ||
            !begin())
            return false;
        // The first step covers the whole way from the press, so the drag distance is not lost and
        // the element stays under the mouse.
        step(event.globalPosition().toPoint(), event.modifiers());
        return true;
    case State::Active:
        step(event.globalPosition().toPoint(), event.modifiers());
        return true;
    // After Escape the moves are still swallowed until the button comes up, so that the control
    // does not see the rest of the drag.
    case State::Cancelled:
        return true;
    case State::Idle:
        break;
    }
    return false;
}

// Settles the selection first, then collects what will move. The dereferences of the control and
// its element rely on press() having refused sources that lack either.
bool PreviewGesture::begin()
{
    if (m_edges) {
        m_element = m_selection.active();
    } else {
        // The control must not report a click when the button comes up.
        if (auto* control = qobject_cast<BiControl*>(m_source))
            control->cancelPress();
        const tarvilo::PreviewControl control = *m_previews.controlOf(m_source);
        m_element = tarvilo::FindByControl(control);
        // A Shift or Ctrl drag adds an element that is not selected yet, but never takes a
        // selected one out; that happens only in release(), when the press did not become a drag.
        if (m_press == Press::Toggling && !m_selection.contains(*m_element))
            m_selection.toggle(*m_element);
        else if (m_selection.contains(*m_element) && m_selection.size() > 1)
            m_selection.setActive(*m_element);
        else
            emit selectRequested(control);
    }
    if (!m_element)
        return false;
    // The order matters: take() reads the selection settled above, and snapLines() leaves out the
    // group that take() fills.
    take(*m_element);
    m_snapLines = snapLines();
    setState(State::Active);
    // The keys go to whatever has the focus, which is never a preview control or a handle.
    qApp->installEventFilter(m_keys);
    return true;
}

bool PreviewGesture::key(const QKeyEvent& event)
{
    if (m_state != State::Active)
        return false;
    if (event.key() == Qt::Key_Escape) {
        if (event.type() == QEvent::KeyPress)
            cancel();
        return true;
    }
    // Ctrl and Shift count from the moment they go down or up, not from the next move; the
    // event's own modifiers may not yet say so.
    if (event.key() == Qt::Key_Control || event.key() == Qt::Key_Shift) {
        Qt::KeyboardModifiers modifiers = event.modifiers();
        modifiers.setFlag(event.key() == Qt::Key_Control ? Qt::ControlModifier : Qt::ShiftModifier,
                          event.type() == QEvent::KeyPress);
        // Repeats the last step with the mouse at rest: pressing Ctrl, for instance, releases the
        // element from a snap line at once. The key itself is then passed on.
        step(m_pointer, modifiers);
    }
    return false;
}

void PreviewGesture::take(const tarvilo::TSkinElement& element)
{
    m_group.clear();
    // A resize concerns a single element even when several are selected, so step() can treat a
    // larger group as a pure move.
    const bool together = !m_edges && m_selection.contains(element) && m_selection.size() > 1;
    for (const tarvilo::TSkinElement* each :
         together ? m_selection.elements() : std::vector{&element}) {
        // The rectangle is stored twice: before stays fixed as the start for each step and for
        // cancelling, after follows the gesture.
        const tarvilo::TElementRect rect = tarvilo::CurrentRect(m_previews, *each);
        m_group.push_back({each, rect, rect});
    }
    // The element under the mouse first, whose rectangle the fields show.
    std::ranges::stable_partition(
        m_group, [&](const ElementEdit& edit) { return edit.element == &element; });
}

void PreviewGesture::step(QPoint globalPosition, Qt::KeyboardModifiers modifiers)
{
    m_pointer = globalPosition;
    // The movement is counted from the press, not from the previous step. Snapping therefore does
    // not add up over many moves, and bringing the mouse back brings the element back.
    const QPoint delta = screenPoint(globalPosition) - m_pressedOnScreen;
    const SnapLines* snap = modifiers & Qt::ControlModifier ? nullptr : &m_snapLines;
    const bool lockAxis = modifiers & Qt::ShiftModifier;
    std::vector<tarvilo::TElementRect> rects;
    std::vector<GuideLine> guides;
    if (m_group.size() == 1) {
        GestureStep next = gestureStep(m_group.front().before, m_edges, delta, snap, lockAxis);
        rects.push_back(next.rect);
        guides = std::move(next.guides);
    } else {
        for (const ElementEdit& edit : m_group)
            rects.push_back(edit.before);
        // One shift is worked out for the whole group and applied to each member, which keeps the
        // distances between them.
        GroupMove move = groupMove(rects, delta, snap, lockAxis);
        for (tarvilo::TElementRect& rect : rects)
            rect = movedBy(rect, move.dx, move.dy);
        guides = std::move(move.guides);
    }
    if (placeGroup(rects))
        emit rectShown(m_group.front().after);
    overlayOn(m_screen)->setGuides(guides);
}

bool PreviewGesture::placeGroup(const std::vector<tarvilo::TElementRect>& rects)
{
    bool moved = false;
    const tarvilo::RectChanges together(m_previews);
    for (std::size_t i = 0; i < m_group.size(); ++i) {
        // Compared with the last placed rectangle, so a mouse move that leads to the same place,
        // as while snapped, applies nothing and reports no change.
        if (rects[i] != m_group[i].after) {
            m_group[i].after = rects[i];
            tarvilo::ApplyRect(m_previews, *m_group[i].element, rects[i]);
            moved = true;
        }
    }
    return moved;
}

bool PreviewGesture::release(const QMouseEvent& event)
{
    // Another button coming up during a drag is swallowed and the drag goes on.
    if (event.button() != Qt::LeftButton)
        return m_state == State::Active || m_state == State::Cancelled;
    if (m_state != State::Pressed) {
        finish();
        return true;
    }
    const bool onHandle = bool(m_edges);
    const Press pressed = m_press;
    QWidget* screen = m_screen;
    QWidget* source = m_source;
    // end() clears the source and the screen, hence the copies above. Calling it before the
    // signals lets receivers find the gesture idle.
    end();
    if (pressed == Press::Toggling) {
        m_selection.toggle(*tarvilo::FindByControl(*m_previews.controlOf(source)));
        return true;
    }
    if (!onHandle)
        return false; // the control's own click
    const QPoint point = screen->mapFromGlobal(event.globalPosition().toPoint());
    if (const std::optional<tarvilo::PreviewControl> control = m_previews.controlAt(screen, point))
        emit selectRequested(*control);
    return true;
}

void PreviewGesture::interrupt()
{
    if (m_state != State::Idle)
        finish();
}

void PreviewGesture::finish()
{
    // Only an active gesture can report a change; a mere press, a cancelled drag or one that came
    // back to its start ends silently. This must be read before end() resets the state and the
    // group.
    const bool changed =
        m_state == State::Active && std::ranges::any_of(m_group, [](const ElementEdit& edit) {
            return edit.after != edit.before;
        });
    const std::vector<ElementEdit> group = std::move(m_group);
    end();
    if (!changed)
        return;
    if (group.size() == 1)
        emit finished(*group.front().element, group.front().before, group.front().after);
    else
        emit groupFinished(group);
}

void PreviewGesture::cancel()
{
    if (m_state != State::Active)
        return;
    std::vector<tarvilo::TElementRect> starts;
    for (const ElementEdit& edit : m_group)
        starts.push_back(edit.before);
    placeGroup(starts);
    emit rectShown(m_group.front().before);
    overlayOn(m_screen)->setGuides({});
    qApp->removeEventFilter(m_keys);
    // The source is kept, unlike in end(), so that the remaining moves and the release are still
    // recognised and swallowed.
    setState(State::Cancelled);
}

void PreviewGesture::end()
{
    if (m_screen)
        overlayOn(m_screen)->setGuides({});
    // Also reached from a press that never became a gesture; removing a filter that is not
    // installed does nothing.
    qApp->removeEventFilter(m_keys);
    setState(State::Idle);
    m_source = nullptr;
    m_screen = nullptr;
    m_element = nullptr;
    m_group.clear();
}

void PreviewGesture::setState(State state)
{
    const bool wasActive = isActive();
    m_state = state;
    // Idle to Pressed and Cancelled to Idle stay silent, so receivers hear of each active phase
    // once at its start and once at its end.
    if (isActive() != wasActive)
        emit activeChanged(isActive());
}

QPoint PreviewGesture::screenPoint(QPoint globalPosition) const
{
    return m_mapping.toScreen(m_screen->mapFromGlobal(globalPosition));
}

SelectionOverlay* PreviewGesture::overlayOn(const QWidget* screen) const
{
    // The result is dereferenced unchecked: each screen that holds watched controls needs its
    // overlay in m_overlays.
    return *std::ranges::find(m_overlays, screen, &SelectionOverlay::screenPanel);
}

SnapLines PreviewGesture::snapLines() const
{
    SnapLines lines{{0, tarvilo::ScreenWidth / 2, tarvilo::ScreenWidth},
                    {0, tarvilo::ScreenHeight / 2, tarvilo::ScreenHeight}};
    for (const tarvilo::TSkinElement& other : tarvilo::SkinElements) {
        // An element that moves must not offer its own edges, or it would snap to where it
        // started.
        if (std::ranges::any_of(m_group,
                                [&](const ElementEdit& edit) { return edit.element == &other; }))
            continue;
        for (const tarvilo::PreviewControl control : tarvilo::ElementControls(other)) {
            const tarvilo::TElementRect rect = m_previews.rect(control);
            // The other control of a pair may lie on the other screen, and an empty rectangle has
            // no edges worth snapping to.
            if (m_previews.widget(control)->parentWidget() != m_screen || rect.Width <= 0 ||
                rect.Height <= 0)
                continue;
            // Left 10 and Width 30 give lines at 10 and 40. Widening before the addition keeps
            // large values from overflowing.
            lines.vertical.insert(lines.vertical.end(),
                                  {rect.Left, std::int64_t{rect.Left} + rect.Width});
            lines.horizontal.insert(lines.horizontal.end(),
                                    {rect.Top, std::int64_t{rect.Top} + rect.Height});
        }
    }
    return lines;
}
