// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/pictures/PictureChoice.h"
#include "gui/pictures/PictureFile.h"
#include "gui/pictures/PictureReading.h"
#include "layout/Screens.h"
#include "layout/SkinElements.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <array>
#include <optional>

// The pictures the designer chose to see the skin as the device shows it: one for each screen,
// under the elements, and one for each element that has one, read into memory in the background
// (PictureReading) and read again when their files change on disk. A chosen picture that cannot
// be read stays chosen with its error and is read again when its file or folder changes, so that
// a file saved anew comes back by itself. Nothing of this belongs to the layout.
class SkinPictures : public QObject
{
    Q_OBJECT

public:
    explicit SkinPictures(QObject* parent = nullptr);

    // The picture chosen for the element at that catalogue index, read or not (still being read,
    // or with its error), or nullptr.
    const PictureFile* elementPicture(std::size_t index) const;

    // The picture chosen for under the screen, read or not, or nullptr.
    const PictureFile* screenPicture(tarvilo::Screen screen) const;

    // Whether any picture is chosen.
    bool isEmpty() const;

    // Gives every element the picture of its section name in the folder (PictureMatch), and
    // takes every other element's away; a folder that gives none changes nothing (refused()).
    void loadFolder(const QString& folder);

    // The folder the elements' pictures were last loaded from, "" while none was.
    const QString& folder() const { return m_folder; }

    // Gives the element at that catalogue index the picture of the file.
    void assign(std::size_t index, const QString& path);

    // Takes the element's picture away.
    void remove(std::size_t index);

    // Takes every element's picture away, and forgets the folder.
    void removeElementPictures();

    // Puts the picture of the file under the screen (one lying on its side is refused: the
    // screens stand upright).
    void setScreenPicture(tarvilo::Screen screen, const QString& path);

    void removeScreenPicture(tarvilo::Screen screen);

    // Chooses what the choice names: the folder, the screens' pictures, the outlines and the
    // transparent colour.
    void choose(const PictureChoice& choice);

    // Reads every chosen picture again, whether it could be read before or not.
    void reload();

    // Returns once every picture asked for is read, with the errors of what the designer asked
    // for, the folder's first, which failed() and refused() then do not tell.
    QStringList waitUntilRead();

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

    // A line for the status bar of what holds once the pictures are read after a change: how
    // many elements show a picture where theirs were given or taken, how a screen's picture is
    // fitted, which pictures cannot be read; empty where an earlier line no longer holds and
    // nothing else is to be said.
    void reported(const QString& text);

    // Pictures the designer asked for cannot be read, once all is read; a picture read again
    // (reload()) is told only where this version of its file has not given the error before.
    void failed(const QStringList& errors);

    // The folder asked for gave no picture at all, and why: it cannot be listed, or none of its
    // files is named after an element.
    void refused(const QString& error);

private:
    // Why a picture is being read, which decides whether its error is shown as a box.
    enum class Reading {
        Changed,  // its file changed on disk
        Reloaded, // reload()
        Chosen    // the designer chose it
    };

    std::optional<PictureFile>& chosen(int key);
    void ask(int key, const QString& path, Reading why);
    void take(int key, const PictureFile& picture);
    void settle();
    // "9 von 20 Elementen mit Bild": how many elements show a picture now.
    QString shownCount() const;
    void watchFiles();
    void findChangedFiles();
    void readChangedFiles();

    std::array<std::optional<PictureFile>, tarvilo::SkinElementCount> m_elements;
    std::optional<PictureFile> m_map;
    std::optional<PictureFile> m_schematic;
    QString m_folder;
    bool m_outlined = false;
    int m_opacity = 100;
    TransparentColour m_transparentColour = TransparentColour::None;
    QFileSystemWatcher m_watcher;
    QSet<QString> m_changedFiles;
    QTimer m_changeDelay;
    PictureReading m_reading;
    // The keys being read, and why.
    QHash<int, Reading> m_pending;
    // What is told once everything asked for is read.
    QString m_folderError;
    QStringList m_errors;
    QStringList m_notices;
    QString m_folderChoices;
    QStringList m_fits;
    bool m_countDue = false;
    bool m_screenDue = false;
    bool m_waiting = false;
};
