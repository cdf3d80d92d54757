// A notification badge. RedPointCore shows its object while any of its ids is on.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "protocol/Forward.h"

namespace nf {

class RedPoint : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    const std::vector<E_RedPoint>& RedPointIds() const { return redPointIds; }

private:
    void OnCreated() override;
    void OnDestroyed() override;

    /// In a template, by the protocol's names.
    std::vector<std::string> idNames;
    std::vector<E_RedPoint> redPointIds;
};

}  // namespace nf
