/*
 * Lays three invisible hit areas over the timeline's artwork and fills its two labels from the
 * catalogue; a caller attaches click handlers through the public button pointers.
 */
#include "reuse/LargeGalleryPic.h"

#include "AllGameText.h"
#include "display/TextField.h"
#include "reuse/GameSymbols.h"

LargeGalleryPic::LargeGalleryPic() : MovieClip(GameSymbols::timeline("LargeGalleryPic")) {
    // Added before the buttons, so that it lies beneath them and leaves their taps alone.
    auto blocker = std::make_shared<StdInvisBtn>(0, -195, 480, 800);
    blocker->setName("blocker");
    addChild(blocker);
    postToFB = std::make_shared<StdInvisBtn>(255, BUTTONS_Y, 110, 95);
    postToFB->setName("postToFB");
    addChild(postToFB);
    closeBtn = std::make_shared<StdInvisBtn>(122, BUTTONS_Y, 110, 95);
    closeBtn->setName("closeBtn");
    addChild(closeBtn);
    if (auto tf = getChildByNameAs<display::TextField>("shareBtnTF"))
        tf->setText(AllGameText::textOrEmpty("largeGalleryPicShareBtn"));
    if (auto tf = getChildByNameAs<display::TextField>("closeBtnTF"))
        tf->setText(AllGameText::textOrEmpty("largeGalleryPicCloseBtn"));
}
