/*
 * Draws and resizes bars by a fill value. ExtendImage cuts the mesh of a nine-slice picture, while
 * the other two bars change the width of a rect, one on each update and one when told to.
 * EnableBinder only passes its own enabled state on to another object.
 */
#include "framework/ui/ImageWidgets.h"

namespace nf {

void ExtendImage::Describe(Fields& fields) {
    Image::Describe(fields);
    fields.Optional("SlicedClipMode", slicedClipMode);
}

void ExtendImage::BuildMesh(UiMesh& mesh) {
    const bool isLinearFill = Type() == ImageType::Filled && GetFillMethod() != FillMethod::Radial;
    // Radial fills, other image types and sprites without a border have no slices to cut along a
    // line, so the base class draws them.
    if (!slicedClipMode || !isLinearFill || !GetSprite() || !GetSprite()->HasBorder()) return Image::BuildMesh(mesh);

    const Axis axis = GetFillMethod() == FillMethod::Horizontal ? kAxisX : kAxisY;
    const Slices whole = Slice();
    const float end = Lerp(whole.lines.front()[axis], whole.lines.back()[axis], FillAmount());
    // The loop changes only the copy. Each share is measured between the original lines, which
    // would be wrong once a line had been moved.
    Slices cut = whole;
    for (size_t line = 1; line < cut.lines.size(); ++line) {
        if (whole.lines[line][axis] <= end) continue;
        // With lines at 0, 10, 90 and 100, a fill of 0.95 ends at 95: only the last line moves,
        // and its border shows (95 - 90) / (100 - 90), half of its picture. A fill of 0.5 moves
        // the last two lines to 50, which leaves the end border no width.
        cut.lines[line][axis] = end;
        // A border shows only its share of the picture. The middle is stretched anyway, so it keeps all of it.
        constexpr size_t kEndOfMiddle = 2;
        if (line == kEndOfMiddle) continue;
        const float share = InverseLerp(whole.lines[line - 1][axis], whole.lines[line][axis], end);
        cut.uvs[line][axis] = Lerp(whole.uvs[line - 1][axis], whole.uvs[line][axis], share);
    }
    AddSlices(mesh, cut);
}

void TiledFillImage::Describe(Fields& fields) {
    UiComponent::Describe(fields);
    fields.Optional("fillAmount", fillAmount);
}

void TiledFillImage::Validate() {
    UiComponent::Validate();
    if (GetObject().ChildCount() == 0) Fail("needs a child to widen");
    UiRect::Of(*GetObject().ChildAt(0));
}

void TiledFillImage::OnUpdate(float) {
    UiRect& bar = UiRect::Of(*GetObject().ChildAt(0));
    // Only the right edge moves: a full width of 200 and a fill of 0.25 put it at 50. The fill is
    // not clamped, so a value above 1 goes past the full width.
    bar.SetOffsets(bar.OffsetMin(), {fullWidth * fillAmount, bar.OffsetMax().y});
}

void UIMaskSliderDouble::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("maskSlider", maskSlider);
}

void UIMaskSliderDouble::SetValue(float value) {
    const Vector2 size = maskSlider->SizeDelta();
    // The width is remembered before the first change. Measured anew on each call, a mask of 200
    // set to 0.5 twice would shrink to 100 and then to 50.
    if (!maxLength) maxLength = size.x;
    maskSlider->SetSizeDelta({*maxLength * value, size.y});
}

void EnableBinder::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("bindObj", bindObj);
}

void EnableBinder::OnEnabled() {
    if (bindObj) bindObj->SetActive(true);
}

void EnableBinder::OnDisabled() {
    if (bindObj) bindObj->SetActive(false);
}

}  // namespace nf
