#pragma once
// Process-wide values of the game: the game clock, the flags through which world objects,
// dialogs and drags coordinate, fixed constants, and the time rules shared by every countdown.
// Nothing here is saved; resetForNewFarm() puts every value back as a fresh farm scene starts.
// The published `instance` pointers of the game's components live beside their classes and
// clear themselves when their object goes.
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

// A remaining time split for display.
struct TimeParts {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

class Until {
  public:
    Until() = delete;

    static inline bool onSound = true;
    static inline bool showPanel = false;
    static inline bool checkShowDialogChild = false;
    static inline bool checkInstanceObj = false;
    static inline bool moveObj = false;
    static inline bool checkInstanHatgiong = false;
    static inline bool checkInstanItemMake = false;
    static inline bool checkThuhoachlua = false;
    static inline int maxLevel = 50;
    static inline float speedtime = 0.5f;
    static inline int timeminspeed = 30;
    static inline int idNhamayClick = 0;
    static inline std::string tagNhamayClick;
    static inline eng::Ref<eng::GameObject> nhamayControll;
    static inline eng::Ref<eng::GameObject> chuongController;
    static inline eng::Ref<eng::GameObject> itemMakeBtn;
    static inline std::string nameLodat = "Odat dat";
    static inline std::string tagOdat = "odat";
    static inline int doubleClick = 0;
    static inline int idItemMake = 0;

    // Every value above back to its start, and the log of not-built calls forgotten: the game
    // calls it as the farm scene is built (before any of its objects exists), tests between cases.
    static void resetForNewFarm();

    // Game-clock seconds: 30-day months, no year. Steps back at the end of a 31-day month.
    static int timeNow();
    static bool checkTagNhamay(std::string_view tag);
    // Scale factor for floating texts and panels by the camera zoom.
    static float getSize();
    // The world point under the centre of the screen.
    static eng::Vec2 centerCamera();
    // True on a Vietnamese device; asked anew at every call so a language change shows at once.
    static bool checkLanguage();
    // Full-screen advert; never fails and never waits.
    static void showQc();

    // Countdown texts. A negative time reads as 0.
    static TimeParts splitTime(int seconds);
    static std::string formatLetter(int seconds);  // 1h2m5s, 1m5s, 9s
    static std::string formatClock(int seconds);   // 01:02:05

    // Remaining seconds after one speed-up.
    static int speedUp(int remaining);
    // Coins to finish at once, with total duration T, remaining r and the item's price K.
    static int instantPrice(int T, int r, int K);
};
