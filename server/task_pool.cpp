#include "server/task_pool.h"

namespace account_server {

TaskPool::TaskPool(unsigned threads, std::size_t maxQueued) : maxQueued_(maxQueued) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

TaskPool::~TaskPool() {
    stop();
}

bool TaskPool::submit(Task task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || threads_.empty() || queue_.size() >= maxQueued_) return false;
        queue_.push_back(std::move(task));
    }
    ready_.notify_one();
    return true;
}

void TaskPool::stop() {
    std::deque<Task> cancelled;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        cancelled.swap(queue_);
    }
    ready_.notify_all();
    for (Task& task : cancelled) task.cancel();
    for (std::thread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
}

void TaskPool::work() {
    while (true) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task.run();
    }
}

}  // namespace account_server
