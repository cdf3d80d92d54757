// A filled polygon whose corners lie at a share of one radius each, with a band of outline outside its edge. The
// attributes and talents pages show how much of each talent tree is active with one of three corners.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/ui/Graphic.h"

namespace nf {

struct Sprite;

class RadarChart : public Graphic {
public:
    static constexpr int kMaxSides = 65000;

    void Describe(Fields& fields) override;

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    /// Brought into 3..65000, and kept so.
    int SideCount();

    /// Sizes the rectangle to the chart, and gives every corner without a ratio the ratio 1.
    void SetRadarChart();
    void InitRatioList();
    /// Copies the ratios of the corners that both lists have; the rest keep theirs.
    void SetRatioList(const std::vector<float>& ratioList);
    const std::vector<float>& GetRatioList() const { return m_RatioList; }

    Action<> OnRatioValueChanged;

    Texture* MainTexture() const override;

protected:
    /// Corner 0 points straight up and the rest follow clockwise; the outline's vertices come after the fill's.
    void BuildMesh(UiMesh& mesh) override;

private:
    std::shared_ptr<Sprite> m_Sprite;
    float m_Radius = 100;
    int m_SideCount = 0;
    std::vector<float> m_RatioList;
    float m_OutlineWidth = 5;
    Color m_OutlineColor{1, 1, 1, 1};
};

}  // namespace nf
