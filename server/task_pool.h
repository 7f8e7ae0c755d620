#pragma once
// A few threads with a bounded queue, for requests too costly for a network thread. A full
// queue refuses at once, so a flood of costly requests waits nowhere unbounded. Tasks queue
// per group (the client's address) and the groups take turns, each holding at most a quarter
// of the queue, so a flood from a few addresses leaves the others their share.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace account_server {

class TaskPool {
  public:
    struct Task {
        std::function<void()> run;
        std::function<void()> cancel;  // instead of run, when the pool stops first
        std::string group;
    };

    TaskPool(unsigned threads, std::size_t maxQueued);
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // False when the queue or the task's group's share is full, or the pool stopped; the task
    // is then dropped unrun.
    bool submit(Task task);
    // Cancels what is queued, lets running tasks end, joins the threads. Idempotent.
    void stop();

  private:
    void work();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::map<std::string, std::deque<Task>> groups_;
    std::deque<std::string> turns_;  // groups with queued tasks, next first
    std::size_t queued_ = 0;
    std::size_t maxQueued_;
    std::size_t maxQueuedPerGroup_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace account_server
