// A notification badge: its object is shown while any of its ids is on. It has to begin active.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "protocol/Forward.h"

namespace nf {

class RedPoint : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override { Ids(); }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    std::vector<E_RedPoint> Ids() const;

    /// By the protocol's names.
    std::vector<std::string> redPointIds;
};

}  // namespace nf
