/*
 * Builds a fixed farm record with 18 planted plots and 4 pens, the same on each call, so tests can
 * compare its written form.
 */
#include "account_fixture.h"

namespace account_test {

LoDatData fullFarm() {
    LoDatData farm;
    farm.isFirst = true;
    farm.slodat = 18;
    farm.slodatkhoa = 12;
    for (int plot = 0; plot < 18; ++plot)
        farm.cayOdatList.push_back({plot, plot % 7, 77760000 + plot});
    for (int pen = 0; pen < 4; ++pen) farm.chuongGaList.push_back({40 + pen, 3 + pen, 77760500});
    farm.typeLand = 2;
    farm.levelCurrentLand = 3;
    return farm;
}

}  // namespace account_test
