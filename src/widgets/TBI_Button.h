// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/BiControl.h"

#include <QColor>
#include <QPixmap>
#include <QString>

// A button with a plain face colour that shows either a glyph or a one-line caption, centred on
// its rectangle and cut off at its edges.
class TBI_Button : public BiControl
{
    Q_OBJECT

public:
    explicit TBI_Button(QWidget* parent = nullptr);

    // The colour that fills the whole rectangle; black until set.
    void setFaceColour(const QColor& colour);

    // Shows the glyph instead of any caption; pixels in the colour of its bottom-left pixel (its
    // background) let the face show through. A null image removes the glyph.
    void setGlyph(const QImage& glyph);

    // The caption, drawn on one line in the widget's font while there is no glyph.
    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }

    // The colour of the caption; the window-text colour until set.
    void setFontColour(const QColor& colour);

protected:
    void paintFace(QPainter& painter, const QRectF& face) override;

private:
    QColor m_faceColour = Qt::black;
    QPixmap m_glyph;
    QString m_caption;
};
