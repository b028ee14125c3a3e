// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/BiControl.h"

#include <QImage>
#include <QPixmap>

// A button drawn from a picture, either stretched over its whole rectangle or at its own size
// from the top-left corner. The same picture stands for the up, down and mouse-over states.
class TBI_ImageButton : public BiControl
{
    Q_OBJECT

public:
    explicit TBI_ImageButton(QWidget* parent = nullptr);

    // The picture to show; a null image shows none.
    void setImage(const QImage& image);

    // Stretched: the picture is scaled to the whole rectangle. Otherwise it keeps its size and is
    // cut off where the rectangle ends. Off until set.
    void setStretch(bool stretch);

    // Transparent: what lies beneath shows through every pure-white pixel of the picture.
    // Otherwise the button is opaque and fills the rest of its rectangle with the colour of the
    // panel it stands on. Off until set.
    void setTransparent(bool transparent);

protected:
    void paintFace(QPainter& painter, const QRectF& face) override;

private:
    void preparePicture();

    QImage m_image;
    QPixmap m_picture;
    bool m_stretch = false;
    bool m_transparent = false;
};
