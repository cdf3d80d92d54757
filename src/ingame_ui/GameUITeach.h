// The lessons after which the heads-up display shows more of itself.
#pragma once

namespace nf::GameUITeach {

/// Tutorial ids, as the server records them.
enum Id { RuningTeach = 3, CrouchTeach = 4, TipTeach = 9, ArsenalTeach = 13, PopupRunTeach = 1003 };

/// Whether the account has finished the lesson. The tutorial manager keeps the record; without it, there is nothing
/// left to teach, so every control counts as taught.
bool IsDone(Id id);

}  // namespace nf::GameUITeach
