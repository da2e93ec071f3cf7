#include "resources/Tables.h"
#include "resources/ids.h"

namespace resources {

namespace {

// No key has the virtual key code 0, so this entry never fires; Restart is
// chosen from the menu. The table is kept because the frame asks for one.
constexpr PmAccelEntry kEntries[] = {
    {AF_VIRTUALKEY, 0, IDM_RESTART},
};

}  // namespace

constexpr PmAccelTable kMainAccelTable{ID_MAINWND, kEntries};

}  // namespace resources
