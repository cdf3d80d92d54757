/*
 * Rebuilds stale layouts, each from the top of its run of nested layouts, so that one pass settles
 * the whole run. MarkDirty climbs to that top and queues it; the Layout phase, or a direct call of
 * RebuildNow, empties the queue. A rebuild settles x through the whole run and then y, measuring
 * children and placing them. Components take part through the roles of their UiRect, set when they
 * are enabled and cleared when they are disabled.
 */
#include "engine/ui/Layout.h"

#include <deque>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace nf {
namespace {

/// Each entry is the top of a run of nested layouts.
struct LayoutQueue : System {
    void Run(Phase phase) override {
        if (phase == Phase::Layout) Layout::RebuildNow();
    }

    std::deque<Handle<UiRect>> dirty;
};

bool IsIgnored(const UiRect& rect) {
    return rect.roles.layoutItem && rect.roles.layoutItem->IsIgnored();
}

float GrowOf(const UiRect& rect) {
    return rect.roles.layoutItem ? rect.roles.layoutItem->Grow() : 0;
}

// Parents go before their nested layouts, because a nested layout divides the length that its
// parent has just given it.
void ArrangeBelow(const UiRect& rect, Axis axis) {
    if (!rect.roles.layout) return;
    rect.roles.layout->Arrange(axis);
    for (const UiRect* item : rect.roles.layout->Items()) ArrangeBelow(*item, axis);
}

void Rebuild(UiRect& top) {
    // Width comes first, since height can depend on it: a grid with neither rows nor columns set
    // counts its columns from its present width.
    for (const Axis axis : {kAxisX, kAxisY}) {
        if (top.Fits(axis)) top.SetSize(axis, Layout::Measure(top, axis));
        ArrangeBelow(top, axis);
    }
}

}  // namespace

// The climb ends below a parent without a layout, or at an ignored item, which its parent does not
// place. A top that neither arranges children nor fits its content has nothing to work out and is
// not queued.
void Layout::MarkDirty(UiRect& rect) {
    UiRect* top = &rect;
    for (UiRect* above; (above = top->ParentRect()) && above->roles.layout && !IsIgnored(*top);) top = above;
    if (!top->roles.layout && !top->Fits(kAxisX) && !top->Fits(kAxisY)) return;
    auto& dirty = Engine::Get<LayoutQueue>().dirty;
    if (!std::ranges::count(dirty, Handle<UiRect>(top))) dirty.emplace_back(top);
}

void Layout::RebuildNow() {
    // An entry stays queued while it is rebuilt, so that the changes this makes do not queue it again.
    for (auto& dirty = Engine::Get<LayoutQueue>().dirty; !dirty.empty(); dirty.pop_front()) {
        UiRect* top = dirty.front().Get();
        if (top && top->IsActiveAndEnabled()) Guarded([&] { return top->Label(); }, [&] { Rebuild(*top); });
    }
}

// The first source that applies wins: the item's preferred length, where 0 counts but a negative
// one does not; on a fitting axis the rectangle's own layout, then its graphic; and last its
// present size.
float Layout::Measure(UiRect& rect, Axis axis) {
    const UiRect::Roles& roles = rect.roles;
    if (roles.layoutItem && roles.layoutItem->PreferredSize()[axis] >= 0)
        return roles.layoutItem->PreferredSize()[axis];
    if (rect.Fits(axis) && roles.layout) return roles.layout->PreferredSize(axis);
    if (rect.Fits(axis) && roles.graphic) return roles.graphic->PreferredSize(axis);
    return rect.Size()[axis];
}

void LayoutItem::Describe(Fields& fields) {
    UiComponent::Describe(fields);
    fields.Optional("preferredSize", preferredSize);
    fields.Optional("grow", grow);
    fields.Optional("ignore", ignore);
}

void LayoutItem::SetPreferredSize(Vector2 value) {
    preferredSize = value;
    Layout::MarkDirty(GetRect());
}

void LayoutItem::OnEnabled() {
    // Marked before the role is set, because an ignored item would end the climb at itself and its
    // parent would not be arranged again. OnDisabled clears the role first for the same reason.
    Layout::MarkDirty(GetRect());
    GetRect().roles.layoutItem = this;
}

void LayoutItem::OnDisabled() {
    GetRect().roles.layoutItem = nullptr;
    Layout::MarkDirty(GetRect());
}

void LayoutGroup::Describe(Fields& fields) {
    UiComponent::Describe(fields);
    fields.Optional("spacing", spacing);
    fields.Optional("padding", padding);
    fields.Optional("align", align);
}

void LayoutGroup::OnEnabled() {
    GetRect().roles.layout = this;
    Layout::MarkDirty(GetRect());
}

void LayoutGroup::OnDisabled() {
    GetRect().roles.layout = nullptr;
}

std::vector<UiRect*> LayoutGroup::Items() const {
    std::vector<UiRect*> items;
    for (const auto& child : GetObject().ChildrenInPlace()) {
        UiRect* rect = child->IsActiveSelf() ? UiRect::Find(*child) : nullptr;
        if (rect && !IsIgnored(*rect)) items.push_back(rect);
    }
    return items;
}

float LayoutGroup::AlignedStart(Axis axis, float length) const {
    // Starts count from the top, hence the 1 - y. With padding 10, a room of 200 and a centred
    // length of 80, the start is 10 + 120 * 0.5 = 70.
    const float share = axis == kAxisX ? FractionOf(align).x : 1 - FractionOf(align).y;
    return padding[axis] + (Room(axis) - length) * share;
}

void LineLayout::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields.Optional("stretch", stretch);
}

float LineLayout::PreferredSize(Axis axis) const {
    const std::vector<UiRect*> items = Items();
    // Starting one gap below zero leaves n - 1 gaps for n items: three of 50 with spacing 10 give
    // -10 + 3 * 60 = 170. A growing item adds its gap but no length.
    float length = axis == along && !items.empty() ? -spacing[axis] : 0;
    for (UiRect* item : items) {
        if (axis == along) {
            length += spacing[axis] + (GrowOf(*item) > 0 ? 0 : Layout::Measure(*item, axis));
        } else {
            length = std::max(length, Layout::Measure(*item, axis));
        }
    }
    return length + Padding(axis);
}

void LineLayout::Arrange(Axis axis) const {
    if (axis == along) return ArrangeAlong();
    for (UiRect* item : Items()) {
        const float length = stretch ? Room(axis) : Layout::Measure(*item, axis);
        item->PlaceInParent(axis, AlignedStart(axis, length), length);
    }
}

void LineLayout::ArrangeAlong() const {
    const std::vector<UiRect*> items = Items();
    float shares = 0;
    for (const UiRect* item : items) shares += GrowOf(*item);
    const float needed = PreferredSize(along) - Padding(along);
    // In a room of 300 with spacing 10, an item of 100 and two that grow by 1 and 3 need 120. The
    // spare 180 is split into 45 and 135.
    const float spare = shares > 0 ? std::max(Room(along) - needed, 0.0f) : 0;
    float start = AlignedStart(along, needed + spare);
    for (UiRect* item : items) {
        const float length = GrowOf(*item) > 0 ? spare * GrowOf(*item) / shares : Layout::Measure(*item, along);
        item->PlaceInParent(along, start, length);
        start += length + spacing[along];
    }
}

void GridLayout::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields.Optional("cell", cell);
    fields.Optional("columns", columns);
    fields.Optional("rows", rows);
}

glm::ivec2 GridLayout::CellCounts(int items) const {
    const auto linesOf = [&](int perLine) { return (items + perLine - 1) / perLine; };
    if (rows > 0) return {linesOf(rows), rows};
    constexpr float kRounding = 0.01f;
    // The last cell needs no gap after it, so one is added to the room: 320 wide with cells of 100
    // and gaps of 10 gives 330 / 110 = 3 columns. The small allowance keeps rounding from losing a
    // column that just fits.
    const int fitting = FloorToInt((Room(kAxisX) + spacing.x + kRounding) / std::max(cell.x + spacing.x, 1.0f));
    const int across = columns > 0 ? columns : std::max(fitting, 1);
    return {across, linesOf(across)};
}

float GridLayout::Extent(Axis axis, int cells) const {
    return cells > 0 ? cells * (cell[axis] + spacing[axis]) - spacing[axis] : 0;
}

float GridLayout::PreferredSize(Axis axis) const {
    return Extent(axis, CellCounts(std::ssize(Items()))[axis]) + Padding(axis);
}

void GridLayout::Arrange(Axis axis) const {
    const std::vector<UiRect*> items = Items();
    const glm::ivec2 counts = CellCounts(std::ssize(items));
    const float start = AlignedStart(axis, Extent(axis, counts[axis]));
    for (int i = 0; i < std::ssize(items); ++i) {
        const glm::ivec2 at = rows > 0 ? glm::ivec2(i / rows, i % rows) : glm::ivec2(i % counts.x, i / counts.x);
        items[i]->PlaceInParent(axis, start + at[axis] * (cell[axis] + spacing[axis]), cell[axis]);
    }
}

}  // namespace nf
