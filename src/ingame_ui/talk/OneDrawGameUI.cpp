/*
 * Runs a puzzle in which every link between the nodes must be drawn once, in one unbroken path.
 * OnRefresh loads the gear's board and BuildBoard fills it from pooled objects. The nodes pass
 * presses and entries to OnSelectNode, which lengthens curLinkList until it holds as many links as
 * the board, and then calls Won. Winning has two stages: Won shows the win panel, and
 * OnGameSuccess, offered by name in Describe, lets a click on the background report to the gear
 * and leave.
 */
#include "ingame_ui/talk/OneDrawGameUI.h"

#include <cmath>
#include <set>

#include "engine/core/Fields.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "framework/AssetMgr.h"
#include "framework/ResPath.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UITools.h"
#include "level/gears/Puzzles.h"

namespace nf {
namespace {

constexpr const char* kStepSound = "Xiaoyouxiguangdian";
constexpr const char* kWinSound = "Xiaoyouxichenggong";

Vector2 BoardPos(const Component& item) {
    return UiRect::Of(item).AnchoredPosition();
}

}  // namespace

void OneDrawGameNodeData::Describe(Fields& fields) {
    fields.Required("id", id);
    fields.Required("pos", pos);
    fields.Optional("link", link);
}

void OneDrawGameData::Describe(Fields& fields) {
    fields.Required("nodes", nodes);
}

std::shared_ptr<OneDrawGameData> OneDrawGameData::Load(const AssetFile& file) {
    auto data = std::make_shared<OneDrawGameData>(FromJson<OneDrawGameData>(Json::Parse(file.bytes)));
    std::set<int> ids;
    for (const OneDrawGameNodeData& node : data->nodes) {
        if (!ids.insert(node.id).second) Fail("{}: node {} is there twice", file.path, node.id);
    }
    // A second pass, once all ids are known, so a node may link to one that is listed after it.
    for (const OneDrawGameNodeData& node : data->nodes) {
        for (const int other : node.link) {
            if (!ids.contains(other)) Fail("{}: node {} is linked to {}, which no node is", file.path, node.id, other);
            if (other == node.id) Fail("{}: node {} is linked to itself", file.path, node.id);
        }
    }
    return data;
}

// A node.

void OneDrawGameNode::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("highlight", highlight);
}

void OneDrawGameNode::Init(OneDrawGameUI& window, const OneDrawGameNodeData& data) {
    // The object may come from the pool with its highlight still on from an earlier board.
    ShowHighlight(false);
    owner = &window;
    nodeData = data;
}

void OneDrawGameNode::ShowHighlight(bool shown) {
    highlight->SetActive(shown);
}

bool OneDrawGameNode::IsHighlighted() const {
    return highlight->IsActiveSelf();
}

void OneDrawGameNode::Recycle() {
    AssetMgr::RecycleObject(&GetObject());
}

void OneDrawGameNode::OnPointerDown(const PointerEvent&) {
    if (!owner) return;
    owner->OnSelectNode(*this);
    owner->OnStartMovePointer();
}

void OneDrawGameNode::OnPointerUp(const PointerEvent&) {
    if (owner) owner->OnEndMovePointer();
}

void OneDrawGameNode::OnPointerEnter(const PointerEvent&) {
    // Entering a node counts only during a drag; otherwise just a press selects it.
    if (owner && owner->IsDragging()) owner->OnSelectNode(*this);
}

// A link.

void OneDrawGameLink::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("highlight", highlight);
}

// The order of the ids does not matter. Equal ids are refused first, because both searches would
// find the same entry.
bool OneDrawGameLink::CanLink(int a, int b) const {
    return a != b && std::ranges::find(linkedNodes, a) != linkedNodes.end() &&
           std::ranges::find(linkedNodes, b) != linkedNodes.end();
}

void OneDrawGameLink::Init(OneDrawGameUI& window, int id1, int id2) {
    ShowHighlight(false);
    owner = &window;
    linkedNodes = {id1, id2};
    // Both nodes must already be in the window's list and in position, since the bar is laid
    // between the places they have now.
    const Handle<OneDrawGameNode> from = window.NodeOf(id1), to = window.NodeOf(id2);
    if (!from || !to) Fail("a link between {} and {} needs both nodes", id1, id2);
    OneDrawGameUI::Stretch(UiRect::Of(*this), BoardPos(*from), BoardPos(*to), OneDrawGameUI::kLinkGap);
}

void OneDrawGameLink::ShowHighlight(bool shown) {
    highlight->SetActive(shown);
}

bool OneDrawGameLink::IsHighlighted() const {
    return highlight->IsActiveSelf();
}

void OneDrawGameLink::Recycle() {
    // With no ids left, a link in the pool answers false to every CanLink.
    linkedNodes.clear();
    AssetMgr::RecycleObject(&GetObject());
}

// The window.

void OneDrawGameUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("nodeContent", nodeContent);
    fields.Required("linkContent", linkContent);
    fields.Required("Dragger", Dragger);
    fields.Required("resetBtn", resetBtn);
    fields.Required("gamePanel", gamePanel);
    fields.Required("winPanel", winPanel);
    fields.Required("closeBtn", closeBtn);
    fields.Required("btnBg", btnBg);
    fields.Method("OnGameSuccess", this, &OneDrawGameUI::OnGameSuccess);
}

void OneDrawGameUI::OnInit() {
    UIWindowView::OnInit();
    curLinkList.clear();
    resetBtn->AddListener({this, &OneDrawGameUI::OnClickReset});
    btnBg->AddListener({this, &OneDrawGameUI::OnClickBg});
}

void OneDrawGameUI::OnRefresh(const UIArgs& args) {
    // One finger draws.
    Input::SetMultiTouch(false);
    UIWindowView::OnRefresh(args);
    isWin = false;
    closeBtn->SetActive(true);
    gamePanel->SetActive(true);
    resetBtn->GetObject().SetActive(true);
    winPanel->SetActive(false);
    btnBg->SetCanClick(false);
    gear = args.Find<Handle<HeiKe_Gear>>().value_or(nullptr);
    curNode = nullptr;
    curLinkList.clear();
    isDragging = false;
    // The window can be refreshed with a board still up, so the old objects go back before new
    // ones are added.
    RecycleAll();
    // Without a gear there is no data, and BuildBoard leaves the board empty.
    curData =
        gear ? AssetMgr::LoadAssetSync<OneDrawGameData>(HeiKe_Gear::kPuzzleFolder + gear->Arg().Str1Arg) : nullptr;
    BuildBoard();
}

void OneDrawGameUI::OnExit() {
    UIWindowView::OnExit();
    // OnRefresh turned multi-touch off for the whole input, not just for this window, so it has to
    // be turned back on here.
    Input::SetMultiTouch(true);
    curLinkList.clear();
    RecycleAll();
    Dragger->GetObject().SetActive(false);
    curNode = nullptr;
    curData = nullptr;
}

void OneDrawGameUI::RecycleAll() {
    UITools::RecycleAll(nodes);
    UITools::RecycleAll(links);
}

void OneDrawGameUI::BuildBoard() {
    if (!curData) return;
    for (const OneDrawGameNodeData& data : curData->nodes) {
        const Handle<OneDrawGameNode> node =
            AssetMgr::LoadObjectSyncWithPool<OneDrawGameNode>(ResPath::OneDrawGameNode);
        node->GetObject().SetParent(nodeContent->GetObject(), Keep::Local);
        nodes.push_back(node);
        node->Init(*this, data);
        UiRect::Of(*node).SetAnchoredPosition({data.pos.x, data.pos.y});
    }
    // Links come after all the nodes are placed, because a link's Init looks up both of its ends.
    for (const Handle<OneDrawGameNode>& node : std::vector(nodes)) {
        const int id = node->GetData().id;
        for (const int other : node->GetData().link) {
            // When node 1 lists 2 and node 2 lists 1, one link is made. A second would never be
            // found by OnSelectNode, which takes the first match, yet would count in links.size(),
            // so the board could not be won.
            const bool known = std::ranges::any_of(links, [&](const auto& link) { return link->CanLink(id, other); });
            if (known) continue;
            const Handle<OneDrawGameLink> link =
                AssetMgr::LoadObjectSyncWithPool<OneDrawGameLink>(ResPath::OneDrawGameLink);
            link->GetObject().SetParent(linkContent->GetObject(), Keep::Local);
            links.push_back(link);
            link->Init(*this, id, other);
        }
    }
}

Handle<OneDrawGameNode> OneDrawGameUI::NodeOf(int id) const {
    for (const Handle<OneDrawGameNode>& node : nodes) {
        if (node && node->GetData().id == id) return node;
    }
    return {};
}

void OneDrawGameUI::OnSelectNode(OneDrawGameNode& node) {
    // The win panel blocks drawing from the moment Won shows it, before isWin is set.
    if (isWin || !winPanel || winPanel->IsActiveSelf()) return;
    if (curNode.Get() == &node) return;
    // The first node only starts the path; it uses no link.
    if (!curNode) {
        curNode = &node;
        node.ShowHighlight(true);
        AudioCore::Ins().PlayUI(kStepSound);
        return;
    }
    const int from = curNode->GetData().id, to = node.GetData().id;
    const auto found = std::ranges::find_if(links, [&](const auto& link) { return link->CanLink(to, from); });
    // Nodes without a link between them, or with one already drawn, change nothing, and the path
    // goes on from curNode. A node itself may be passed again.
    if (found == links.end() || std::ranges::find(curLinkList, *found) != curLinkList.end()) return;

    curLinkList.push_back(*found);
    for (const Handle<OneDrawGameLink>& link : links) link->ShowHighlight(false);
    for (const Handle<OneDrawGameLink>& link : curLinkList) link->ShowHighlight(true);
    curNode = &node;
    node.ShowHighlight(true);
    AudioCore::Ins().PlayUI(kStepSound);
    // On a triangle of nodes 1, 2 and 3, the path 1, 2, 3, 1 puts three links in the list, which
    // equals the board's three, and wins.
    if (curLinkList.size() == links.size()) Won();
}

void OneDrawGameUI::Won() {
    // Ending the drag here makes the next OnUpdate hide the line to the finger.
    isDragging = false;
    closeBtn->SetActive(false);
    resetBtn->GetObject().SetActive(false);
    gamePanel->SetActive(false);
    winPanel->SetActive(true);
    AudioCore::Ins().PlayUI(kWinSound);
}

// Only the path is cleared. The board stays, and the next press may start from any node.
void OneDrawGameUI::OnClickReset() {
    curNode = nullptr;
    for (const Handle<OneDrawGameNode>& node : nodes) node->ShowHighlight(false);
    for (const Handle<OneDrawGameLink>& link : links) link->ShowHighlight(false);
    curLinkList.clear();
}

void OneDrawGameUI::OnGameSuccess() {
    isWin = true;
    btnBg->SetCanClick(true);
}

void OneDrawGameUI::OnClickBg() {
    if (!isWin) return;
    // The gear hears of the success before the window goes back; without a gear it just goes back.
    if (gear) gear->MatchSuccess();
    Back();
}

// Lays a bar between two points, cutting half of `shorten` from each end. From (0, 0) to (30, 40)
// with 10 cut, the length is 50, so the bar is 40 long, turned by about 53 degrees and placed at
// (15, 20). The midpoint is right only for a bar whose pivot is its centre.
void OneDrawGameUI::Stretch(UiRect& bar, Vector2 from, Vector2 to, float shorten) {
    const Vector2 along = to - from;
    const float length = glm::length(along);
    // Points closer together than the cut give a length of zero, not a negative one.
    bar.SetSizeDelta({std::max(0.0f, length - shorten), bar.SizeDelta().y});
    bar.SetLocalEuler({0, 0, glm::degrees(std::atan2(along.y, along.x))});
    bar.SetAnchoredPosition((from + to) * 0.5f);
}

void OneDrawGameUI::OnUpdate(float) {
    // Before a node is pressed there is no end to draw from, so the line waits for one.
    if (!isDragging || !curNode) {
        Dragger->GetObject().SetActive(false);
        return;
    }
    Dragger->GetObject().SetActive(true);
    // The finger is brought into the space of nodeContent, where the nodes are placed, so that
    // both ends of the line are measured alike.
    const Vector2 finger = nodeContent->ScreenToLocal(Input::PrimaryPosition());
    Stretch(*Dragger, BoardPos(*curNode), finger, 0);
}

}  // namespace nf
