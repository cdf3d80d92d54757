// Sparks, embers and dust inside the interface. They run in real time, and are born anywhere in the rectangle.
#pragma once

#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace nf {

class UiParticles : public Graphic {
public:
    void Describe(Fields& fields) override;

    /// Starts again from nothing.
    void Play();
    /// The same for every effect on an object and below it.
    static void PlayAll(SceneObject& object);
    /// Those that are alive live on.
    void Stop() { emitting = false; }
    int Count() const { return static_cast<int>(particles.size()); }

    Texture* MainTexture() const override { return sprite ? sprite->texture.get() : nullptr; }

private:
    struct Particle {
        Vector2 position, velocity;
        float size, age, life;
    };

    void OnEnabled() override;
    void OnUpdate(float) override;
    void BuildMesh(UiMesh& mesh) override;
    void Emit();

    std::shared_ptr<Sprite> sprite;
    bool playOnEnable = true;
    int burst = 0;
    float rate = 0;  ///< Per second.
    // Each the least and the most.
    Vector2 life{1, 2};
    Vector2 speed{20, 80};
    Vector2 size{8, 20};
    Vector2 angle{0, 360};  ///< Degrees anticlockwise from the right.
    Vector2 gravity;

    std::vector<Particle> particles;
    Random random{0};
    bool emitting = false;
    float owed = 0;
};

}  // namespace nf
