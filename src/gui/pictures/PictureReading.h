// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/pictures/PictureFile.h"

#include <QObject>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// Reads picture files one at a time on a thread of its own, so that the window keeps answering
// while large pictures are decoded, and hands each picture over on the thread that made this
// object, in the order asked. A newer request under the same key supersedes an older one: the
// older is not read if it has not begun, and is not handed over if it has.
class PictureReading : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        int key;
        QString path;
        PictureUse use;
    };

    explicit PictureReading(QObject* parent = nullptr);
    // Waits for the picture being read, if any, and reads no more.
    ~PictureReading() override;

    // Asks for the pictures, after those asked for before.
    void request(const std::vector<Request>& requests);

    // Withdraws what is asked under the key and not yet handed over.
    void withdraw(int key);

    // Whether a picture asked for has not been handed over yet.
    bool isBusy() const;

    // Returns once every picture asked for is handed over (read() and idle() meanwhile), for a
    // caller that must have them before it goes on.
    void waitForAll();

signals:
    // A picture asked for under the key.
    void read(int key, const PictureFile& picture);

    // Every picture asked for is handed over.
    void idle();

private:
    struct Numbered
    {
        Request request;
        unsigned serial;
    };

    void run();
    void handOver();
    bool isLatest(const Numbered& numbered) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Numbered> m_waiting;
    std::vector<std::pair<Numbered, PictureFile>> m_done;
    bool m_reading = false;
    bool m_stopping = false;
    // The serial of the newest request under each key; 0 where it was withdrawn.
    std::map<int, unsigned> m_latest;
    unsigned m_serial = 0;
    std::thread m_thread;
};
