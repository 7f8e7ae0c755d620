/*
 * Worker threads take one task from the group at the front of the line, then send that group to
 * the back if it has more. groups_, turns_ and queued_ change together under mutex_: a group
 * stands in turns_ once while it holds tasks, and queued_ is the sum over the groups. Tasks are
 * run and cancelled outside the lock.
 */
#include "server/task_pool.h"

#include <algorithm>

namespace account_server {

// A limit of 100 gives each group 25 places; a limit of 3 would divide down to 0, so the share is
// raised to 1.
TaskPool::TaskPool(unsigned threads, std::size_t maxQueued)
    : maxQueued_(maxQueued), maxQueuedPerGroup_(std::max<std::size_t>(1, maxQueued / 4)) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

TaskPool::~TaskPool() {
    stop();
}

bool TaskPool::submit(Task task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || threads_.empty() || queued_ >= maxQueued_) return false;
        std::deque<Task>& group = groups_[task.group];
        if (group.size() >= maxQueuedPerGroup_) return false;
        if (group.empty()) turns_.push_back(task.group);
        group.push_back(std::move(task));
        ++queued_;
    }
    ready_.notify_one();
    return true;
}

void TaskPool::stop() {
    std::map<std::string, std::deque<Task>> cancelled;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        cancelled.swap(groups_);
        turns_.clear();
        queued_ = 0;
    }
    ready_.notify_all();
    for (auto& [name, group] : cancelled) {
        for (Task& task : group) task.cancel();
    }
    for (std::thread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
}

void TaskPool::work() {
    while (true) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || queued_ > 0; });
            // Only a stopped pool wakes with nothing queued, since stop() empties the queue.
            if (queued_ == 0) return;
            const std::string name = std::move(turns_.front());
            turns_.pop_front();
            std::deque<Task>& group = groups_[name];
            task = std::move(group.front());
            group.pop_front();
            --queued_;
            if (group.empty()) {
                groups_.erase(name);
            } else {
                // With two tasks in A and one in B, the order is A, B, A.
                turns_.push_back(name);
            }
        }
        task.run();
    }
}

}  // namespace account_server
