// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/form/PreviewControls.h"

#include "gui/form/BuiltInPictures.h"
#include "gui/form/PreviewFace.h"
#include "gui/form/SkinFonts.h"
#include "layout/SkinElements.h"
#include "widgets/TBI_Button.h"
#include "widgets/TBI_ImageButton.h"

#include <QString>
#include <algorithm>
#include <utility>

namespace {

// The first filled part of the face decides: an image wins over a glyph, a glyph over a caption.
// The screen becomes the parent and so owns the button.
BiControl* makeControl(const PreviewFace& face, QWidget* screen)
{
    if (!face.image.isEmpty()) {
        auto* button = new TBI_ImageButton(screen);
        button->setImage(Picture(face.image));
        button->setStretch(face.stretched);
        button->setTransparent(face.transparent);
        return button;
    }
    auto* button = new TBI_Button(screen);
    if (!face.glyph.isEmpty()) {
        button->setGlyph(Picture(face.glyph));
    } else {
        button->setFont(PixelFont(face.font.family, face.font.pixelSize, QFont::Bold));
        button->setFontColour(Qt::white);
        button->setCaption(face.caption.toString());
    }
    return button;
}

} // namespace

PreviewControls::PreviewControls(QWidget* schematicScreen, QWidget* mapScreen, QObject* parent)
    : QObject(parent)
{
    // Creation order is stacking order, since a later child lies above its earlier siblings; the
    // order of the two tables therefore decides what covers what.
    for (const PreviewFace& face : SchematicStack)
        create(face, schematicScreen);
    for (const PreviewFace& face : MapStack)
        create(face, mapScreen);
}

void PreviewControls::create(const PreviewFace& face, QWidget* screen)
{
    BiControl* control = makeControl(face, screen);
    control->setObjectName(QString::fromLatin1(tarvilo::ControlName(face.control)));
    const tarvilo::TSkinElement* element = tarvilo::FindByControl(face.control);
    control->setAccessibleName(element ? QString::fromLatin1(element->Section)
                                       : face.spokenName.toString());
    // Must come before setRect, which looks the widget up in this array.
    m_widgets[tarvilo::ControlIndex(face.control)] = control;
    setRect(face.control, tarvilo::DesignRect(face.control));
    // The lambda copies the control's value, so it does not depend on the reference to face.
    connect(control, &BiControl::clicked, this, [this, id = face.control] { emit clicked(id); });
}

tarvilo::TElementRect PreviewControls::rect(tarvilo::PreviewControl control) const
{
    const ControlBounds bounds = widget(control)->bounds();
    return {.Width = bounds.width, .Height = bounds.height, .Left = bounds.left, .Top = bounds.top};
}

void PreviewControls::setRect(tarvilo::PreviewControl control, const tarvilo::TElementRect& rect)
{
    BiControl* shown = widget(control);
    shown->setBounds(
        {.left = rect.Left, .top = rect.Top, .width = rect.Width, .height = rect.Height});
    shown->setAccessibleDescription(QStringLiteral("%1 × %2 an %3, %4")
                                        .arg(rect.Width)
                                        .arg(rect.Height)
                                        .arg(rect.Left)
                                        .arg(rect.Top));
    // Sent at once even while changes are held; only layoutChanged waits. Three setRect calls
    // between beginChanges and endChanges give three rectChanged and one layoutChanged.
    emit rectChanged(control);
    if (m_heldChanges == 0)
        emit layoutChanged();
    else
        m_changedMeanwhile = true;
}

void PreviewControls::beginChanges()
{
    // A counter rather than a flag, so that held changes can nest; each call needs its matching
    // endChanges.
    ++m_heldChanges;
}

void PreviewControls::endChanges()
{
    // The flag is looked at only when the outermost hold ends, and is cleared before the signal,
    // so a slot that starts new changes begins afresh. A hold without any setRect sends nothing.
    if (--m_heldChanges == 0 && std::exchange(m_changedMeanwhile, false))
        emit layoutChanged();
}

std::optional<tarvilo::PreviewControl> PreviewControls::controlAt(const QWidget* screen,
                                                                  QPoint point) const
{
    // The panel's children stand in stacking order, the last one on top.
    const QObjectList& children = screen->children();
    // Walking backwards meets the topmost child first; children that are no preview controls are
    // passed over.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        const std::optional<tarvilo::PreviewControl> control = controlOf(*child);
        // geometry() is relative to the panel, the same coordinates as the point.
        if (control && widget(*control)->geometry().contains(point))
            return control;
    }
    return std::nullopt;
}

std::optional<tarvilo::PreviewControl> PreviewControls::controlOf(const QObject* widget) const
{
    // No slot is null once the constructor has run, so a null widget finds no control.
    const auto found = std::find(m_widgets.begin(), m_widgets.end(), widget);
    if (found == m_widgets.end())
        return std::nullopt;
    // A slot's position is its ControlIndex, so this relies on AllPreviewControls() listing the
    // controls in that same order.
    return tarvilo::AllPreviewControls()[std::size_t(found - m_widgets.begin())];
}

BiControl* PreviewControls::widget(tarvilo::PreviewControl control) const
{
    return m_widgets[tarvilo::ControlIndex(control)];
}
