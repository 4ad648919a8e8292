#pragma once

#include <QImage>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Writes pictures to files on worker threads, one per core, while the caller
// goes on drawing the next ones. Encoding a picture takes far longer than
// drawing it, so this is what makes writing many pictures fast. The queue is
// bounded: Add waits while the workers are behind, so memory stays small
// however many pictures there are.
class PictureWriterPool {
public:
    // write turns one picture into one file and says whether that worked; it
    // runs on the workers and must not touch anything else.
    using Writer = std::function<bool(const QImage& picture, const QString& path)>;

    explicit PictureWriterPool(Writer write, int threads = 0);
    ~PictureWriterPool();
    PictureWriterPool(const PictureWriterPool&) = delete;
    PictureWriterPool& operator=(const PictureWriterPool&) = delete;

    void Add(QImage picture, const QString& path);
    // Waits until every picture added has been written; gives how many could
    // not be.
    int Finish();

private:
    struct Job {
        QImage Picture;
        QString Path;
    };
    void Work();

    Writer Write;
    std::mutex Lock;
    std::condition_variable WorkAdded; // wakes one worker
    std::condition_variable WorkDone;  // wakes the caller waiting in Add or Finish
    std::deque<Job> Queue;
    size_t Limit = 1;
    int Busy = 0;
    bool Stopping = false;
    std::atomic<int> Failed{0};
    std::vector<std::thread> Workers;
};
