// The bases of the entries of lists.
#pragma once

#include "engine/scene/Component.h"

namespace nf {

class Button;
class SelectableUIItem;

/// For a component on the root of a pooled entry.
class IRecyclableUIItem {
public:
    virtual ~IRecyclableUIItem() = default;
    /// Hands the object back to its pool. An override ends with this.
    virtual void Recycle();
};

/// For the screen or panel that owns selectable entries.
class IUIItemContainer {
public:
    virtual ~IUIItemContainer() = default;
    virtual void OnClickItem(SelectableUIItem& item) = 0;
};

/// An entry that is picked with the button on its own object.
class SelectableUIItem : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    virtual void OnClickSelfBtn();
    /// Shows or hides the marker, if it has one.
    virtual void OnSelect(bool enable);
    bool IsSelected() const { return select && select->IsActiveSelf(); }

    Handle<IUIItemContainer> Owner() const { return owner; }
    void SetOwner(Handle<IUIItemContainer> container) { owner = std::move(container); }
    Handle<Button> SelfBtn() const;

protected:
    /// An override calls this.
    void OnCreated() override;

private:
    Handle<SceneObject> select;
    Handle<IUIItemContainer> owner;
};

}  // namespace nf
