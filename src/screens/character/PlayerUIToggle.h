// The tab button of the character window, also used by the weapon, armour and bag views, the shop and the ranking.
#pragma once

#include "framework/ui/UIArgs.h"
#include "framework/ui/UIItems.h"

namespace nf {

/// A tab: a selectable entry that knows its place in its owner's list and shows `underNode` while it is not chosen.
class PlayerUIToggle : public SelectableUIItem {
public:
    void Describe(Fields& fields) override;

    void Init(int idx, Handle<IUIItemContainer> container);
    int Index() const { return index; }

    /// A tap on the tab that is already chosen is ignored.
    void OnClickSelfBtn() override;
    void OnSelect(bool enable) override;

private:
    Handle<SceneObject> underNode;
    int index = 0;
};

/// A page of a tabbed window; every operation does nothing unless the page needs it.
class IPlayerUINodeBase {
public:
    virtual ~IPlayerUINodeBase() = default;
    /// Called each time the page's tab is shown; the window passes no arguments.
    virtual void OnRefresh(const UIArgs& args) { (void)args; }
    virtual void OnDrag() {}
    virtual void OnEndDrag() {}
    /// Called when the page's tab is left, or the window closes on it.
    virtual void CloseCurrRedPoint() {}
};

}  // namespace nf
