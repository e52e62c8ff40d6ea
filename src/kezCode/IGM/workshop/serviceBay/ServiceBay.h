#pragma once
// The service bay's menu: five buttons that open the activity screens (through the page), the
// one-click full service, and the overhaul button, which does nothing. Badge 1 counts the
// service kits, badge 2 the overhaul kits.
#include <memory>
#include <vector>

#include "IGM/workshop/serviceBay/ServiceBayScreen.h"
#include "display/MouseEvent.h"
#include "reuse/StdInvisBtn.h"

class ServiceBay : public ServiceBayScreen {
public:
    static constexpr const char* SYMBOL = "ServiceBay";
    static constexpr const char* SERVICE_KIT = "Repairkit007";
    static constexpr const char* OVERHAUL_KIT = "Repairkit009";

    ServiceBay();

    // The page calls it right after adding the menu to its holder.
    void setupMenu();

    // The seven buttons, by name: "Fan", "HDD", "CPU", "Board", "Drawer" (in serviceBtns),
    // "Service" and "Overhaul".
    std::vector<std::shared_ptr<StdInvisBtn>> buttons;

protected:
    void removeListeners() override;

private:
    void runService(display::MouseEvent& click);
    void runOverhaul(display::MouseEvent& click);
    void onActivity(display::MouseEvent& click);
    std::shared_ptr<StdInvisBtn> button(const char* name) const;
};
