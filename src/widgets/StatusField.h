// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QString>

// A part of a status bar that shows one line of text. Assistive technology hears its caption and
// its text as one name ("Zeiger: x 122, y 81"), where the screen shows the text alone. A text
// wider than the field is cut with "…" and shown whole in the tooltip; the field never asks for
// more width than that "…", so a long text never widens the window.
class StatusField : public QLabel
{
    Q_OBJECT

public:
    explicit StatusField(const QString& caption, QWidget* parent = nullptr);

    // Shows the text, whole where it fits; empty shows nothing and leaves the caption alone.
    void setValue(const QString& value);

    // The whole text, also where the field shows it cut.
    const QString& value() const { return m_value; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFitting();

    QString m_caption;
    QString m_value;
};
