#pragma once
// A category page of the store: the sub-category buttons of one area, each opening the item grid
// of one store category. The twelve pages differ only in their values (title, multi-buy, buttons,
// labels), which each subclass hands to setupMenu.
#include <memory>
#include <string>
#include <vector>

#include "display/Event.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

class StorePage : public display::MovieClip {
public:
    static constexpr const char* SUB_NAVIGATION_TIME = "subNavigationTime";
    static constexpr const char* BACK_TO_HOME_PAGE_NOW = "backToHomePageNow";
    static constexpr double BUTTON_WIDTH = 100;
    static constexpr double BUTTON_HEIGHT = 85;

    // What tells one category page from another.
    struct PageValues {
        std::string className;
        std::string titleKey;
        bool multiBuy = false;
        std::vector<std::string> buttons;     // store categories, in slot order
        std::vector<std::string> labelKeys;   // fields named key + "TF"
        std::vector<std::string> noticeKeys;  // fields named key + "_TF"
    };

    // The panel slot of the n-th button (from 1); slot 7 sits two pixels higher on the
    // upgrades page than on the fun-stuff page.
    static std::pair<double, double> slot(int n, const std::string& pageClass);

    void removeListeners();
    // HOME: back to the store's home page.
    void closeThis(display::MouseEvent& tap);
    // The store takes the page away without going home.
    void closeThisFromAbove();

    std::shared_ptr<StdInvisBtn> homeBtn;
    const PageValues& values() const { return values_; }
    // The sub-category buttons laid out so far, in slot order.
    const std::vector<std::shared_ptr<StdInvisBtn>>& buttons() const { return buttons_; }
    std::shared_ptr<display::DisplayObjectContainer> buttonPanel() const;

protected:
    // The page's symbol is "Store" followed by its class name.
    explicit StorePage(PageValues pageValues);

    void init(display::Event& event);
    // Each subclass sets its values up here; the base runs the common steps around it.
    virtual void setupMenu();
    void additionalConfigFunc();
    void subNavigationDispatch(display::MouseEvent& tap);

private:
    PageValues values_;
    std::vector<std::shared_ptr<StdInvisBtn>> buttons_;
    bool started_ = false;
};
