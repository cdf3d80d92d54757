/*
 * Answers that a lesson is finished, whichever id is asked about.
 */
#include "ingame_ui/GameUITeach.h"

namespace nf::GameUITeach {

bool IsDone(Id) {
    return true;
}

}  // namespace nf::GameUITeach
