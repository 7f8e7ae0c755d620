#pragma once
// Paints pictures on a thread of its own, so a frame that wants a picture at a new size (a zoom
// that settled, a crop that grew) does not wait while it is rasterised: the caller shows a
// stand-in meanwhile and takes the picture once it is done. A job makes a surface from its own
// inputs only; the caller turns it into a texture on its thread.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace eng::backend {

class PicturePainter {
  public:
    using Job = std::function<SDL_Surface*()>;
    using Done = std::pair<std::uint64_t, SDL_Surface*>;  // ticket, surface (null: failed)

    PicturePainter();
    // Finishes the job under way; jobs not started and pictures not taken are dropped.
    ~PicturePainter();
    PicturePainter(const PicturePainter&) = delete;
    PicturePainter& operator=(const PicturePainter&) = delete;

    // Queues a job; its picture comes back from take() with the ticket returned here.
    std::uint64_t paint(Job job);
    // The pictures finished since the last call, in the order they were asked for; the caller
    // owns their surfaces.
    std::vector<Done> take();
    // Drops a job not started yet (its picture is no longer wanted); false when it has started
    // or is done.
    bool cancel(std::uint64_t ticket);
    // Until the jobs queued so far are done.
    void finish();

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::pair<std::uint64_t, Job>> jobs_;
    std::vector<Done> done_;
    std::uint64_t next_ = 1;
    bool busy_ = false, stopping_ = false;
    std::thread worker_;  // last: starts after everything above exists
};

}  // namespace eng::backend
