// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/PictureReading.h"

#include <QEventLoop>
#include <QMetaObject>

// Runs a worker thread that takes requests from a queue, reads the files and returns the results
// through a queued call to handOver(), which emits them on the object's own thread. The mutex
// guards the queue, the results and the flags that both threads use. Each request gets a serial,
// and a result whose serial is no longer the newest of its key is dropped. The thread starts in
// the constructor, so m_thread has to stay the last member, after what run() uses.
PictureReading::PictureReading(QObject* parent) : QObject(parent), m_thread([this] { run(); }) {}

PictureReading::~PictureReading()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
        m_waiting.clear();
    }
    m_wake.notify_all();
    m_thread.join();
}

void PictureReading::request(const std::vector<Request>& requests)
{
    {
        const std::scoped_lock lock(m_mutex);
        for (const Request& request : requests) {
            const unsigned serial = ++m_serial;
            m_latest[request.key] = serial;
            std::erase_if(m_waiting, [&request](const Numbered& older) {
                return older.request.key == request.key;
            });
            m_waiting.push_back({request, serial});
        }
    }
    m_wake.notify_all();
}

void PictureReading::withdraw(int key)
{
    {
        const std::scoped_lock lock(m_mutex);
        // Serials start at 1, so 0 matches no request, and handOver() drops a read that is already
        // under way.
        m_latest[key] = 0;
        std::erase_if(m_waiting,
                      [key](const Numbered& waiting) { return waiting.request.key == key; });
    }
    // One who waits learns so even where nothing more is read.
    QMetaObject::invokeMethod(this, &PictureReading::handOver, Qt::QueuedConnection);
}

bool PictureReading::isBusy() const
{
    const std::scoped_lock lock(m_mutex);
    return !m_waiting.empty() || m_reading || !m_done.empty();
}

void PictureReading::waitForAll()
{
    if (!isBusy())
        return;
    QEventLoop loop;
    // handOver() is queued to this thread, so idle() cannot slip by between the check above and
    // this connection.
    connect(this, &PictureReading::idle, &loop, &QEventLoop::quit);
    // Excluding user input: the caller goes on only with the pictures, and nothing else.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool PictureReading::isLatest(const Numbered& numbered) const
{
    const auto latest = m_latest.find(numbered.request.key);
    return latest != m_latest.end() && latest->second == numbered.serial;
}

void PictureReading::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
        if (m_stopping)
            return;
        const Numbered next = m_waiting.front();
        m_waiting.pop_front();
        m_reading = true;
        lock.unlock();
        PictureFile picture = ReadPicture(next.request.path, next.request.use);
        lock.lock();
        // Cleared under the same lock that fills m_done, so isBusy() sees no gap between reading
        // and handing over.
        m_reading = false;
        m_done.emplace_back(next, std::move(picture));
        QMetaObject::invokeMethod(this, &PictureReading::handOver, Qt::QueuedConnection);
    }
}

void PictureReading::handOver()
{
    std::vector<std::pair<Numbered, PictureFile>> done;
    {
        const std::scoped_lock lock(m_mutex);
        done.swap(m_done);
        std::erase_if(done, [this](const auto& read) { return !isLatest(read.first); });
    }
    // Emitted without the lock, as a slot may call request() or isBusy(), which take the same
    // mutex.
    for (const auto& [numbered, picture] : done)
        emit read(numbered.request.key, picture);
    if (!isBusy())
        emit idle();
}
