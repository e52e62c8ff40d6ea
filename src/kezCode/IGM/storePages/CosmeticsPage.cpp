/*
 * Supplies StorePage with the decal category and five colour categories, with multi-buy off.
 */
#include "IGM/storePages/CosmeticsPage.h"

// Button order is slot order: the six entries fill two rows of three, ending with EYE_COLOURS at
// 280, 303.
CosmeticsPage::CosmeticsPage()
    : StorePage({"CosmeticsPage",
                 "storeBtnCosmetics",
                 false,
                 {"DECALS", "BODY_COLOURS", "WING_COLOURS", "HEAD_COLOURS", "HALO_COLOURS",
                  "EYE_COLOURS"},
                 {"storePageCosmeticsHeaderDecal", "storePageCosmeticsHeaderBodyColour",
                  "storePageCosmeticsHeaderWingColour", "storePageCosmeticsHeaderHeadColour",
                  "storePageCosmeticsHeaderHaloColour", "storePageCosmeticsHeaderEyeColour"},
                 {}}) {}

void CosmeticsPage::setupMenu() {
    StorePage::setupMenu();
}
