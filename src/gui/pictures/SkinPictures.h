// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/pictures/PictureChoice.h"
#include "gui/pictures/PictureFile.h"
#include "layout/Screens.h"
#include "layout/SkinElements.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <array>
#include <optional>

// Which colour of a picture without transparency of its own lets what lies beneath show through.
enum class TransparentColour { None, White, Magenta, BottomLeft };

// The pictures the designer chose to see the skin as the device shows it: one for each screen,
// under the elements, and one for each element that has one, read once into memory and read
// again when their files change on disk. A chosen picture that cannot be read stays chosen with
// its error and is read again when its file or folder changes, so that a file saved anew comes
// back by itself. Nothing of this belongs to the layout.
class SkinPictures : public QObject
{
    Q_OBJECT

public:
    explicit SkinPictures(QObject* parent = nullptr);

    // The picture chosen for the element at that catalogue index, read or not, or nullptr.
    const PictureFile* elementPicture(std::size_t index) const;

    // The picture chosen for under the screen, read or not, or nullptr.
    const PictureFile* screenPicture(tarvilo::Screen screen) const;

    // Whether any picture is chosen.
    bool isEmpty() const;

    // Gives every element the picture of its section name in the folder (PictureMatch), and
    // takes every other element's away. Returns the errors, and reports how many elements now
    // show a picture.
    QStringList loadFolder(const QString& folder);

    // Gives the element at that catalogue index the picture of the file; returns the error
    // where it cannot be read now.
    QString assign(std::size_t index, const QString& path);

    // Takes the element's picture away.
    void remove(std::size_t index);

    // Puts the picture of the file under the screen; returns the error where it cannot be read
    // now (a picture lying on its side is refused: the screens stand upright).
    QString setScreenPicture(tarvilo::Screen screen, const QString& path);

    void removeScreenPicture(tarvilo::Screen screen);

    // Chooses what the choice names: the folder, the screens' pictures and the outlines. Returns
    // the errors.
    QStringList choose(const PictureChoice& choice);

    // Reads every chosen picture again, whether it could be read before or not. Returns the
    // errors.
    QStringList reload();

    // Only the elements' outlines are drawn, over the screen pictures.
    bool isOutlined() const { return m_outlined; }
    void setOutlined(bool outlined);

    // How much of the screen pictures covers the built-in backgrounds, in percent.
    int opacity() const { return m_opacity; }
    void setOpacity(int percent);

    TransparentColour transparentColour() const { return m_transparentColour; }
    void setTransparentColour(TransparentColour colour);

signals:
    // A picture or how they are shown has changed.
    void changed();

    // A line for the status bar: what a load found, or what became of a file that changed.
    void reported(const QString& text);

private:
    void watchFiles();
    void findChangedFiles();
    void readChangedFiles();

    std::array<std::optional<PictureFile>, tarvilo::SkinElementCount> m_elements;
    std::optional<PictureFile> m_map;
    std::optional<PictureFile> m_schematic;
    bool m_outlined = false;
    int m_opacity = 100;
    TransparentColour m_transparentColour = TransparentColour::None;
    QFileSystemWatcher m_watcher;
    QSet<QString> m_changedFiles;
    QTimer m_changeDelay;
};
