/*
 * Writes pictures to files on several threads. Add queues a job and blocks while the queue holds
 * two jobs per thread, which bounds the memory for waiting pictures; Work takes jobs out and
 * counts failed writes. The destructor lets the workers empty the queue before joining them.
 */
#include "gfx/PictureWriterPool.h"

#include <algorithm>

PictureWriterPool::PictureWriterPool(Writer write, int threads) : Write(std::move(write)) {
    if (threads <= 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    Limit = size_t(threads) * 2;
    for (int i = 0; i < threads; ++i)
        Workers.emplace_back([this] { Work(); });
}

PictureWriterPool::~PictureWriterPool() {
    {
        std::lock_guard<std::mutex> guard(Lock);
        Stopping = true;
    }
    WorkAdded.notify_all();
    for (std::thread& worker : Workers)
        worker.join();
}

void PictureWriterPool::Add(QImage picture, const QString& path) {
    std::unique_lock<std::mutex> guard(Lock);
    WorkDone.wait(guard, [this] { return Queue.size() < Limit; });
    Queue.push_back({std::move(picture), path});
    guard.unlock();
    WorkAdded.notify_one();
}

int PictureWriterPool::Finish() {
    std::unique_lock<std::mutex> guard(Lock);
    // An empty queue is not enough, as a worker may still be writing the last picture.
    WorkDone.wait(guard, [this] { return Queue.empty() && Busy == 0; });
    return Failed.load();
}

void PictureWriterPool::Work() {
    for (;;) {
        std::unique_lock<std::mutex> guard(Lock);
        WorkAdded.wait(guard, [this] { return Stopping || !Queue.empty(); });
        if (Queue.empty())
            return; // stopping, and nothing is left to write
        Job job = std::move(Queue.front());
        Queue.pop_front();
        // Raised under the same lock as the removal, so Finish cannot miss a job between queue and
        // writer.
        ++Busy;
        guard.unlock();
        WorkDone.notify_one();
        if (!Write(job.Picture, job.Path))
            ++Failed;
        // Frees the picture now rather than when the next job arrives.
        job = Job();
        guard.lock();
        --Busy;
        guard.unlock();
        WorkDone.notify_one();
    }
}
