// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

// Answers the next modal dialog of type Dialog (that the filter accepts) as a user would: once it
// is the active modal widget, shown and active, calls the answer with it from inside the dialog's
// own event loop.
// An answer that leaves the dialog open (a failed check returns early) fails the test and closes
// the dialog, so that the command under test still ends.
template <typename Dialog> class ModalAnswer
{
public:
    explicit ModalAnswer(std::function<void(Dialog&)> answer,
                         std::function<bool(const Dialog&)> filter = {})
        : m_answer(std::move(answer)), m_filter(std::move(filter))
    {
        // Polling, since Qt announces no modal dialog; each look costs next to nothing.
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start();
    }

    // Whether the dialog came and was answered.
    bool given() const { return m_given; }

private:
    void look()
    {
        QPointer<Dialog> dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !dialog->isActiveWindow() ||
            (m_filter && !m_filter(*dialog)))
            return;
        m_timer.stop();
        m_given = true;
        m_answer(*dialog);
        if (dialog && dialog->isVisible()) {
            QTest::qFail("the answer left the dialog open", __FILE__, __LINE__);
            dialog->reject();
        }
    }

    std::function<void(Dialog&)> m_answer;
    std::function<bool(const Dialog&)> m_filter;
    QTimer m_timer;
    bool m_given = false;
};

// The name field of a file dialog, which holds what the user typed or the chosen file's name.
inline QLineEdit* fileNameField(QFileDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Types the text over whatever the field holds, as a user selecting all and typing would.
inline void typeOver(QWidget* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Types the name over whatever the file dialog's name field holds and presses Enter.
inline void typeFileName(QFileDialog& dialog, const QString& name)
{
    typeOver(fileNameField(dialog), name);
    QTest::keyClick(fileNameField(dialog), Qt::Key_Return);
}
