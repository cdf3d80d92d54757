// The one-stroke puzzle of a terminal: a board of nodes joined by links, to be traced so that every link is drawn
// exactly once in one unbroken path. Open the window with the terminal as its argument; solved, a tap on the win
// screen opens the terminal's lock.
#pragma once

#include <array>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/ui/Pointer.h"
#include "framework/ui/UIWindowView.h"

namespace nf {

class HeiKe_Gear;
class OneDrawGameUI;
class UIBtnBase;
class UiRect;

struct OneDrawGameNodeData {
    void Describe(Fields& fields);

    int id = 0;
    /// On the board, in interface units from its middle.
    Vector3 pos;
    /// The nodes that it is joined to. A link may be listed at one end or at both.
    std::vector<int> link;
};

/// A file in "TinyGame/OneDrawGame/". One that links a node to an id that no node has is refused.
struct OneDrawGameData : Asset {
    static constexpr std::string_view kExtension = ".json";
    static std::shared_ptr<OneDrawGameData> Load(const AssetFile& file);
    void Describe(Fields& fields);

    std::vector<OneDrawGameNodeData> nodes;
};

class OneDrawGameNode : public Component, public PressHandler, public HoverHandler {
public:
    void Describe(Fields& fields) override;

    void Init(OneDrawGameUI& window, const OneDrawGameNodeData& data);
    const OneDrawGameNodeData& GetData() const { return nodeData; }
    void ShowHighlight(bool shown);
    bool IsHighlighted() const;
    void Recycle();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;

private:
    Handle<SceneObject> highlight;
    Handle<OneDrawGameUI> owner;
    OneDrawGameNodeData nodeData;
};

class OneDrawGameLink : public Component {
public:
    void Describe(Fields& fields) override;

    /// Whether it joins these two different nodes.
    bool CanLink(int a, int b) const;
    /// Lays it between the two nodes' items, which must be on the board.
    void Init(OneDrawGameUI& window, int id1, int id2);
    void ShowHighlight(bool shown);
    bool IsHighlighted() const;
    void Recycle();

private:
    std::vector<int> linkedNodes;
    Handle<SceneObject> highlight;
    Handle<OneDrawGameUI> owner;
};

class OneDrawGameUI : public UIWindowView {
public:
    static constexpr const char* kName = "OneDrawGameUI";
    /// Links stop short of the nodes' middles by half of this at each end.
    static constexpr float kLinkGap = 100;

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;
    void OnExit() override;

    void OnSelectNode(OneDrawGameNode& node);
    void OnStartMovePointer() { isDragging = true; }
    void OnEndMovePointer() { isDragging = false; }
    bool IsDragging() const { return isDragging; }
    void OnClickReset();
    /// The win screen has appeared: from now a tap on it goes on.
    void OnGameSuccess();
    void OnClickBg();

    /// Empty if no item on the board has that id.
    Handle<OneDrawGameNode> NodeOf(int id) const;
    const std::vector<Handle<OneDrawGameNode>>& Nodes() const { return nodes; }
    const std::vector<Handle<OneDrawGameLink>>& Links() const { return links; }
    size_t DrawnCount() const { return curLinkList.size(); }
    Handle<OneDrawGameNode> PathEnd() const { return curNode; }
    bool IsWin() const { return isWin; }

    /// Stretches a bar between two points of the board, turned along them.
    static void Stretch(UiRect& bar, Vector2 from, Vector2 to, float shorten);

private:
    void OnUpdate(float dt) override;
    void RecycleAll();
    void BuildBoard();
    void Won();

    std::shared_ptr<OneDrawGameData> curData;
    Handle<OneDrawGameNode> curNode;
    std::vector<Handle<OneDrawGameLink>> curLinkList;
    Handle<UiRect> nodeContent, linkContent, Dragger;
    std::vector<Handle<OneDrawGameNode>> nodes;
    std::vector<Handle<OneDrawGameLink>> links;
    Handle<UIBtnBase> resetBtn, btnBg;
    Handle<SceneObject> gamePanel, winPanel, closeBtn;
    Handle<HeiKe_Gear> gear;
    bool isDragging = false;
    bool isWin = false;
};

}  // namespace nf
