/*
 * One worker thread takes jobs in order, runs each with the mutex released and puts its surface in
 * the list that take() empties. mutex_ guards the queue, the results and both flags; wake_
 * announces work or stopping, and idle_ announces that nothing is queued or running.
 */
#include "engine/backend/picture_painter.h"

#include <algorithm>

namespace eng::backend {

PicturePainter::PicturePainter() : worker_([this] { run(); }) {}

PicturePainter::~PicturePainter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between its check and its wait.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
    for (auto& [ticket, surface] : done_)
        if (surface) SDL_FreeSurface(surface);
}

std::uint64_t PicturePainter::paint(Job job) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        ticket = next_++;
        jobs_.emplace_back(ticket, std::move(job));
    }
    wake_.notify_one();
    return ticket;
}

std::vector<PicturePainter::Done> PicturePainter::take() {
    std::vector<Done> out;
    std::lock_guard lock(mutex_);
    out.swap(done_);
    return out;
}

bool PicturePainter::cancel(std::uint64_t ticket) {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(jobs_.begin(), jobs_.end(),
                                 [ticket](const auto& job) { return job.first == ticket; });
    if (it == jobs_.end()) return false;
    jobs_.erase(it);
    // Dropping the last queued job may be what finish() waits for, and the worker will not
    // announce it.
    if (jobs_.empty() && !busy_) idle_.notify_all();
    return true;
}

void PicturePainter::finish() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void PicturePainter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        auto [ticket, job] = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        SDL_Surface* surface = job();
        lock.lock();
        busy_ = false;
        done_.emplace_back(ticket, surface);
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace eng::backend
