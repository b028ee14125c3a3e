// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RenderPreviews.h"

#include "gui/Unit1.h"

#include <algorithm>

QImage RenderPreviews(TForm1& form, int scale)
{
    const int width = form.Panel3->width() + form.Panel2->width();
    const int height = std::max(form.Panel3->height(), form.Panel2->height());
    QImage picture(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and below a shorter panel they would stay in the
    // picture.
    picture.fill(form.Panel3->palette().color(QPalette::Window));
    form.Panel3->render(&picture);
    form.Panel2->render(&picture, QPoint(form.Panel3->width(), 0));
    const int factor = std::clamp(scale, 1, MaxRenderScale);
    // FastTransformation repeats pixels without blending them: two panels of 244 × 324 at factor 3
    // give 1464 × 972.
    return picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
