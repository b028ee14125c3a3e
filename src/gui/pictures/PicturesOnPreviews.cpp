// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/PicturesOnPreviews.h"

#include "gui/form/PreviewControls.h"
#include "gui/pictures/PictureFaces.h"
#include "gui/pictures/PictureTexts.h"
#include "gui/pictures/ScreenFit.h"
#include "gui/pictures/SkinPictures.h"
#include "layout/SkinElements.h"
#include "widgets/BiControl.h"
#include "widgets/PixelPicture.h"

// Redraws both previews whenever SkinPictures reports a change. The constructor keeps each
// screen's background and tooltip as they are at that moment, so both have to be set before.
// show() gives the elements' controls their faces and then composes the screens from the kept
// originals. The pictures and previews are held by reference and have to outlive this object.
PicturesOnPreviews::PicturesOnPreviews(const SkinPictures& pictures, PreviewControls& previews,
                                       ScreenView schematic, ScreenView map, QObject* parent)
    : QObject(parent), m_pictures(pictures),
      m_previews(previews), m_schematic{schematic, tarvilo::Screen::Schematic,
                                        schematic.background->picture(),
                                        schematic.panel->toolTip()},
      m_map{map, tarvilo::Screen::Map, map.background->picture(), map.panel->toolTip()}
{
    connect(&m_pictures, &SkinPictures::changed, this, &PicturesOnPreviews::show);
}

void PicturesOnPreviews::show()
{
    for (std::size_t i = 0; i < tarvilo::SkinElementCount; ++i) {
        const PictureFile* chosen = m_pictures.elementPicture(i);
        // A picture that failed or is still being read counts as none here: its controls get a
        // null image and an empty name.
        const PictureFile* picture = chosen && chosen->isRead() ? chosen : nullptr;
        const QImage face =
            picture ? ElementFace(picture->image, m_pictures.transparentColour()) : QImage();
        const QString name = picture ? FileNameOf(picture->path) : QString();
        for (const tarvilo::PreviewControl control :
             tarvilo::ElementControls(tarvilo::SkinElements[i]))
            m_previews.widget(control)->setSkinPicture(face, name);
    }
    for (const tarvilo::PreviewControl control : tarvilo::AllPreviewControls())
        m_previews.widget(control)->setOutlined(m_pictures.isOutlined());
    showScreen(m_schematic);
    showScreen(m_map);
    emit shown();
}

void PicturesOnPreviews::showScreen(const Screen& screen)
{
    const PictureFile* picture = m_pictures.screenPicture(screen.screen);
    const bool read = picture && picture->isRead();
    // Starts from builtIn and not from the background on show, or each change of opacity would be
    // laid over the result of the last.
    screen.view.background->setPicture(
        read ? ScreenBackground(screen.builtIn, picture->image, m_pictures.opacity())
             : screen.builtIn);
    // Also empty for a picture that was read but needed no fitting, and for one still being read;
    // the tooltip is then the original one.
    const QString line = !picture ? QString()
                         : read   ? FitText(picture->size, FitToScreen(picture->size))
                                  : PictureErrorLine(*picture);
    screen.view.panel->setToolTip(line.isEmpty() ? screen.toolTip : screen.toolTip + u'\n' + line);
}
