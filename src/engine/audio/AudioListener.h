// The ear, and the rooms' echo around it.
#pragma once

#include "engine/scene/Component.h"

namespace nf {

/// Sounds in space are heard from the listener that was enabled last. Without one they are heard as if from close by.
class AudioListener : public Component {
private:
    void OnEnabled() override;
    void OnDisabled() override;
};

enum class ReverbPreset { Off, Room, Bathroom, Hallway, StoneCorridor, Hall, Cave, Sewer, Outdoors };

/// Gives its preset to what a listener within its radius hears. The nearest such zone wins.
class ReverbZone : public Component {
public:
    void Describe(Fields& fields) override;

    ReverbPreset preset = ReverbPreset::Off;
    float radius = 10;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace nf
