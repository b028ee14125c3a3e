// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of scripts/startup-bench.sh: the least a Qt Widgets program with a window like
// Tarvilo's costs, a bare QMainWindow of the same size with one menu.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Yardstick"));
    window.menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Beenden"));
    window.resize(642, 337 + window.menuBar()->sizeHint().height());
    window.show();
    return QApplication::exec();
}
