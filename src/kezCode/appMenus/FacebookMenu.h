#pragma once
// The social sub-menu: LOGIN!, LIKE US ON FACEBOOK and SHARE!. Only the like button leads
// anywhere, to the game's social page.
#include <memory>

#include "appMenus/AppMenuSub.h"
#include "appMenus/FacebookController.h"

class FacebookMenu : public AppMenuSub {
public:
    FacebookMenu();

    void setupText();
    void addButtons();
    void addListeners();
    void removeListeners() override;

    std::shared_ptr<StdInvisBtn> loginFB, likeFB, shareFB;
    std::shared_ptr<FacebookController> facebookController = std::make_shared<FacebookController>();

private:
    void loginClicked(display::MouseEvent& event);
    void likeClicked(display::MouseEvent& event);
    void shareClicked(display::MouseEvent& event);
};
