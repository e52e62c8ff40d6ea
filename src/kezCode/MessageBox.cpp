/*
 * Lays a blocker and a close button over the message artwork, fills in the two text fields, and
 * takes the whole card apart when the button is clicked.
 */
#include "MessageBox.h"

#include "AllGameText.h"
#include "display/TextField.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"
#include "reuse/StdFaderIn.h"

MessageBox::MessageBox(const std::string& text) : MovieClip(GameSymbols::timeline("MessageBox")) {
    stop();
    blocker = std::make_shared<StdInvisBtn>(0, 0, 480, 800);
    blocker->setName("blocker");
    addChild(blocker);
    closeBtn = std::make_shared<StdInvisBtn>(330, 515, 115, 100);
    closeBtn->setName("closeBtn");
    closeBtn->addEventListener(display::MouseEvent::CLICK, this, &MessageBox::removeThis);
    // Added after the blocker and so above it; in the other order the blocker would cover the
    // button and take its clicks.
    addChild(closeBtn);
    if (auto tf = getChildByNameAs<display::TextField>("messageText"))
        tf->setHtmlText(text.empty() ? MESSAGE_TEXT : text);
    if (auto tf = getChildByNameAs<display::TextField>("okayBtnTF"))
        tf->setText(AllGameText::textOrEmpty("ok"));
    addChild(std::make_shared<StdFaderIn>());
}

void MessageBox::removeThis(display::MouseEvent&) {
    if (closeBtn)
        closeBtn->removeEventListener(display::MouseEvent::CLICK, this, &MessageBox::removeThis);
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}
