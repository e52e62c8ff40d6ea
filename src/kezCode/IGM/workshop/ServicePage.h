#pragma once
// The service page: the maintenance stats window with its eleven bars and the service bay, a
// holder that shows one bay screen at a time (the bay menu first). The page keeps what the bay
// screens share: switching between them, the repair-kit counters, the stats refresh and the
// message shown when the player tries to leave during an activity.
#include <memory>
#include <string>

#include "IGM/workshop/WorkshopPage.h"
#include "IGM/workshop/serviceBay/ServiceBayPage.h"
#include "MessageBox.h"

class ServicePage : public WorkshopPage, public ServiceBayPage {
public:
    static constexpr const char* SYMBOL = "ServicePage";
    // The bay screens' registered names: "kezCode.IGM.workshop.serviceBay." and the class.
    static constexpr const char* BAY_PREFIX = "serviceBay.";
    // The bay screens' panel, in their own units.
    static constexpr double BAY_WIDTH = 470, BAY_HEIGHT = 504;

    ServicePage();

    void setupMenu() override;
    void refreshSysStatsWindowOnService() override;
    void addServiceBayMenu();
    void preventFromLeaving(display::MouseEvent* click) override;
    void removeListeners() override;
    void gotoServiceMenu(display::MouseEvent* click) override;
    void navigateServiceBay(display::MouseEvent& click) override;
    void refreshCount(int slot, const std::string& reference) override;
    void closeThis() override;

    std::shared_ptr<display::DisplayObjectContainer> serviceBayHolder() const;
    std::shared_ptr<display::MovieClip> statsWindow() const;
    // The count of a repair kit in the repair-kit list.
    static int kitCount(const std::string& reference);

    std::shared_ptr<MessageBox> newMsg;
    double fullStartBarStartingWidth = 0;
    std::shared_ptr<display::MovieClip> serviceBay;

private:
    void clipServiceBay();
    void closeScreens();
    // A bay screen by class name, added to the holder and set up; null when the game has none.
    std::shared_ptr<display::MovieClip> openScreen(const std::string& className);
};
