// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/ControlBounds.h"

#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

class QImage;
class QPainter;

// What the two button components share: a control that never takes the keyboard focus, keeps its
// rectangle exactly as set, draws a raised 3D edge around it that is sunken while the left button
// is held down on it, and reports a click when the left button is pressed and released inside.
//
// Assistive technology sees it as a push button (BiControlAccessible).
//
// The widget itself covers only the part of the rectangle that can be seen, so that rectangles
// anywhere in the 32-bit range neither overflow nor cost anything to draw; the face is still laid
// out on the whole rectangle, so that whatever is visible of it lies where it belongs.
//
// A zoomed control is drawn as it is unzoomed, each pixel enlarged to a square of sharp pixels;
// its rectangle stays in unzoomed pixels, and only the widget's geometry is scaled. At a device
// pixel ratio other than 1 it is drawn the same way, as it looks at 1, enlarged (DevicePixels).
class BiControl : public QWidget
{
    Q_OBJECT

public:
    // Coordinates beyond this distance from the parent's origin are never on screen.
    static constexpr int Reach = 1 << 14;

    explicit BiControl(QWidget* parent = nullptr);

    // Takes the rectangle unchanged and redraws at once; the widget geometry becomes the part of
    // it within Reach, which is empty (nothing drawn, no clicks) for a zero or negative size.
    void setBounds(const ControlBounds& bounds);

    // The rectangle exactly as last given to setBounds(), all zero before.
    ControlBounds bounds() const { return m_bounds; }

    // Shows the control enlarged factor times (1 or more): the widget geometry becomes the
    // visible part of the rectangle scaled by factor, and every pixel a factor × factor square.
    void setZoom(int factor);

    int zoom() const { return m_zoom; }

    // True while the left button, pressed on the control, is held down over it.
    bool isDown() const { return m_down; }

    // Forgets the press in progress, when the press has come to mean something else: the face
    // comes up, and the release reports no click.
    void cancelPress();

    // Reports a click as a press and release of the left button inside would; for assistive
    // technology, which has no mouse.
    void click();

    // Shows the picture in place of the face and its edge, as the device shows a skin's bitmap: at
    // its own size from the rectangle's top-left corner, cut off at the rectangle's edges, its
    // transparent pixels letting what lies beneath show through. name is what assistive technology
    // hears of it. A null picture brings the face back.
    void setSkinPicture(const QImage& picture, const QString& name = {});
    const QImage& skinPicture() const { return m_skinPicture; }
    const QString& skinPictureName() const { return m_skinPictureName; }

    // Outlined: neither face nor picture is drawn, only a one-pixel outline along the rectangle,
    // and everything else lets what lies beneath show through. Off until set.
    void setOutlined(bool outlined);
    bool isOutlined() const { return m_outlined; }

    // The colour of the outline, which stands out on screenshots of either screen.
    static constexpr QRgb OutlineColour = 0xff00ffff;

signals:
    // The left button was pressed on the control and released over it.
    void clicked();

protected:
    // Draws the face below the edge in unzoomed coordinates, whose origin is the top-left corner
    // of shownRect(); face is the whole rectangle, which may reach far beyond shownRect().
    virtual void paintFace(QPainter& painter, const QRectF& face) = 0;

    // The visible part of the rectangle in unzoomed coordinates: at zoom 1 the widget's rect().
    QRect shownRect() const { return QRect(QPoint(), m_shown.size()); }

    // Draws the part of picture that falls into shownRect() when the whole picture is scaled to
    // target (unzoomed coordinates, any size); nearest-neighbour scaling keeps pixels sharp.
    void drawPicture(QPainter& painter, const QRectF& target, const QPixmap& picture) const;

    // The picture with every pixel of exactly that colour made fully transparent.
    static QPixmap withTransparentColour(const QImage& picture, QRgb colour);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF faceRect() const;
    void paintUnzoomed(QPainter& painter);
    void paintSkinPicture(QPainter& painter, const QRectF& face) const;
    void paintEdge(QPainter& painter, const QRectF& face, const QColor& topLeft,
                   const QColor& bottomRight) const;
    void setDown(bool down);

    ControlBounds m_bounds;
    QRect m_shown; // the visible part of m_bounds, unzoomed, in the parent's coordinates
    int m_zoom = 1;
    QImage m_skinPicture;
    QString m_skinPictureName;
    bool m_outlined = false;
    bool m_pressed = false;
    bool m_down = false;
};
