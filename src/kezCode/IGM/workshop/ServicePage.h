#pragma once
// The service page: the maintenance stats window with its eleven bars and the service bay, a
// holder that shows one bay screen at a time (the bay menu first). The page keeps what the bay
// screens share: switching between them, the repair-kit counters, the stats refresh and the
// message shown when the player tries to leave during an activity.
#include <memory>
#include <string>

#include "IGM/workshop/WorkshopPage.h"
#include "MessageBox.h"

#if __has_include("IGM/workshop/serviceBay/ServiceBayPage.h")
#include "IGM/workshop/serviceBay/ServiceBayPage.h"
#define WORKSHOP_HAS_SERVICE_BAY_PAGE 1
#define WORKSHOP_BAY_OVERRIDE override
#else
#define WORKSHOP_HAS_SERVICE_BAY_PAGE 0
#define WORKSHOP_BAY_OVERRIDE
#endif

class ServicePage : public WorkshopPage
#if WORKSHOP_HAS_SERVICE_BAY_PAGE
    ,
                    public ServiceBayPage
#endif
{
public:
    static constexpr const char* SYMBOL = "ServicePage";
    // The bay screens' registered names: "kezCode.IGM.workshop.serviceBay." and the class.
    static constexpr const char* BAY_PREFIX = "serviceBay.";

    ServicePage();

    void setupMenu() override;
    void refreshSysStatsWindowOnService() WORKSHOP_BAY_OVERRIDE;
    void addServiceBayMenu();
    void preventFromLeaving(display::MouseEvent* click) WORKSHOP_BAY_OVERRIDE;
    void removeListeners() override;
    void gotoServiceMenu(display::MouseEvent* click) WORKSHOP_BAY_OVERRIDE;
    void navigateServiceBay(display::MouseEvent& click) WORKSHOP_BAY_OVERRIDE;
    void refreshCount(int slot, const std::string& reference) WORKSHOP_BAY_OVERRIDE;
    void closeThis() override;

    std::shared_ptr<display::DisplayObjectContainer> serviceBayHolder() const;
    std::shared_ptr<display::MovieClip> statsWindow() const;
    // The count of a repair kit in the repair-kit list.
    static int kitCount(const std::string& reference);

    std::shared_ptr<MessageBox> newMsg;
    double fullStartBarStartingWidth = 0;
#if !WORKSHOP_HAS_SERVICE_BAY_PAGE
    int count1 = 0, count2 = 0, count3 = 0;
    std::string preventFromLeavingMessage;
#endif
    std::shared_ptr<display::MovieClip> serviceBay;

private:
    void closeScreens();
    // A bay screen by class name, added to the holder and set up; null when the game has none.
    std::shared_ptr<display::MovieClip> openScreen(const std::string& className);
};
