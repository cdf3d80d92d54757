/*
 * Lets the player pick a number of stars and confirm it. Select stores the pick and reveals the
 * buttons; Confirm tracks it, then opens the store page and goes back for four stars or more, or
 * switches to the second panel for fewer.
 */
#include "services/screens/SuppotUI.h"

#include "engine/host/Device.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

constexpr int kTrackOneStar = 108;
constexpr int kMostStars = 5;
constexpr int kLeastStarsForStore = 4;

}  // namespace

void SuppotUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("btns", btns.buttons);
    fields.Required("btnClose", btnClose);
    fields.Required("BtnConfirm1", BtnConfirm1);
    fields.Required("BtnConfirm2", BtnConfirm2);
    fields.Required("panel1", panel1);
    fields.Required("panel2", panel2);
    fields.Required("applicationId", applicationId);
}

void SuppotUI::OnInit() {
    btns.OnChosen({this, &SuppotUI::Select});
    btnClose->AddListener({this, &SuppotUI::Back});
    BtnConfirm1->AddListener({this, &SuppotUI::Confirm});
    BtnConfirm2->AddListener({this, &SuppotUI::Back});
}

void SuppotUI::OnRefresh(const UIArgs&) {
    panel1->SetActive(true);
    panel2->SetActive(false);
}

void SuppotUI::Select(int stars) {
    curSelect = stars;
    // Fills the row up to the pick: 3 marks buttons 1, 2 and 3 and unmarks 4 and 5.
    for (const auto& [count, button] : btns.buttons) ShowMark(*button, count <= stars);
    btnClose->GetObject().SetActive(true);
    BtnConfirm1->GetObject().SetActive(true);
}

void SuppotUI::Confirm() {
    // Each rating has its own point: 3 stars give 108 + 3 - 1 = 110. With nothing picked, 0 is out
    // of range and nothing is tracked.
    if (curSelect >= 1 && curSelect <= kMostStars) TrackCore::Ins().Tracking(kTrackOneStar + curSelect - 1);
    if (curSelect >= kLeastStarsForStore) {
        Device::OpenUrl("market://details?id=" + applicationId);
        return Back();
    }
    panel1->SetActive(false);
    panel2->SetActive(true);
}

}  // namespace nf
