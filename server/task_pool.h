#pragma once
// A few threads with a bounded queue, for requests too costly for a network thread. A full
// queue refuses at once, so a flood of costly requests waits nowhere unbounded.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace account_server {

class TaskPool {
  public:
    struct Task {
        std::function<void()> run;
        std::function<void()> cancel;  // instead of run, when the pool stops first
    };

    TaskPool(unsigned threads, std::size_t maxQueued);
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // False when the queue is full or the pool stopped; the task is then dropped unrun.
    bool submit(Task task);
    // Cancels what is queued, lets running tasks end, joins the threads. Idempotent.
    void stop();

  private:
    void work();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Task> queue_;
    std::size_t maxQueued_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace account_server
