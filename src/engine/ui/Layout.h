// Rows, columns and grids. Layouts are worked out before drawing, and only where something changed.
#pragma once

#include <vector>

#include "engine/ui/UiRect.h"

namespace nf {

class Layout {
public:
    /// Brings every layout and fitting rectangle up to date at once, so that sizes can be read.
    static void RebuildNow();
    /// Its content, children or size changed.
    static void MarkDirty(UiRect& rect);
    /// The length that a rectangle asks of a layout.
    static float Measure(UiRect& rect, Axis axis);
};

/// How a layout treats this child. Without one, a child keeps its own size.
class LayoutItem : public UiComponent {
public:
    void Describe(Fields& fields) override;

    /// A negative length leaves that axis alone.
    Vector2 PreferredSize() const { return preferredSize; }
    void SetPreferredSize(Vector2 value);
    /// Its share of the room that a row or column has left over; that is then its whole length.
    float Grow() const { return grow; }
    bool IsIgnored() const { return ignore; }

private:
    void OnEnabled() override;
    void OnDisabled() override;

    Vector2 preferredSize{-1};
    float grow = 0;
    bool ignore = false;
};

/// Places its object's active children.
class LayoutGroup : public UiComponent {
public:
    void Describe(Fields& fields) override;

    /// Widths are settled before heights are asked for.
    virtual float PreferredSize(Axis axis) const = 0;
    virtual void Arrange(Axis axis) const = 0;
    std::vector<UiRect*> Items() const;

protected:
    float Padding(Axis axis) const { return padding[axis] + padding[axis + 2]; }
    float Room(Axis axis) const { return GetRect().Size()[axis] - Padding(axis); }
    /// Where content of that length begins, from the left or the top.
    float AlignedStart(Axis axis, float length) const;

    Vector2 spacing;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    Vector4 padding;  ///< Left, top, right, bottom.
    Align align = Align::TopLeft;
};

class LineLayout : public LayoutGroup {
public:
    void Describe(Fields& fields) override;
    float PreferredSize(Axis axis) const override;
    void Arrange(Axis axis) const override;

protected:
    explicit LineLayout(Axis along) : along(along) {}

private:
    void ArrangeAlong() const;

    Axis along;
    bool stretch = false;  ///< Children take the whole breadth.
};

class RowLayout : public LineLayout {
public:
    RowLayout() : LineLayout(kAxisX) {}
};

class ColumnLayout : public LineLayout {
public:
    ColumnLayout() : LineLayout(kAxisY) {}
};

/// Equal cells, row by row; with `rows` set, column by column.
class GridLayout : public LayoutGroup {
public:
    void Describe(Fields& fields) override;
    float PreferredSize(Axis axis) const override;
    void Arrange(Axis axis) const override;

private:
    glm::ivec2 CellCounts(int items) const;
    float Extent(Axis axis, int cells) const;

    Vector2 cell{100};
    int columns = 0;  ///< 0 is as many as fit.
    int rows = 0;
};

}  // namespace nf
