/*
 * Checks a painter that runs queued jobs in order on a thread of its own and hands back the
 * surfaces with their tickets. finish waits for the jobs, and take passes the surfaces to the
 * caller, who frees them.
 */
#include "engine/backend/picture_painter.h"

#include <gtest/gtest.h>

#include <mutex>

namespace eng::backend {
namespace {

SDL_Surface* picture(int size) {
    return SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
}

TEST(PicturePainter, PaintsInTurnAndSkipsWhatIsNoLongerWanted) {
    PicturePainter painter;
    std::mutex gate;
    gate.lock();  // holds the first job, so the others wait behind it
    const auto first = painter.paint([&] {
        std::lock_guard hold(gate);
        return picture(1);
    });
    const auto dropped = painter.paint([] { return picture(2); });
    const auto last = painter.paint([] { return picture(3); });
    EXPECT_TRUE(painter.cancel(dropped));
    gate.unlock();
    painter.finish();
    // cancel succeeds only for a job it can still drop, so false means the picture has to be taken
    // and freed.
    EXPECT_FALSE(painter.cancel(first)) << "done already";
    const auto done = painter.take();
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].first, first);
    EXPECT_EQ(done[1].first, last);
    EXPECT_EQ(done[1].second->w, 3);
    for (const auto& [ticket, surface] : done) SDL_FreeSurface(surface);
    EXPECT_TRUE(painter.take().empty());
}

TEST(PicturePainter, GoingAwayLetsQueuedPicturesGo) {
    PicturePainter painter;
    // Nothing is taken here, so painted and waiting pictures alike are left to the painter's
    // destructor.
    for (int i = 1; i <= 20; ++i) painter.paint([i] { return picture(i); });
}

}  // namespace
}  // namespace eng::backend
