#pragma once
// The board screen: the pet's circuit board with its dry joints. One reflow repairs them all,
// one reflow kit per ten joints, while the reflow animation plays and the player is held.
#include <memory>
#include <string>

#include "IGM/workshop/serviceBay/ServiceBayScreen.h"

class ServiceBayBoard : public ServiceBayScreen {
public:
    static constexpr const char* SYMBOL = "ServiceBayBoard";
    static constexpr const char* REFLOW_KIT = "Repairkit003";
    static constexpr const char* LEAVE_KEY = "servicePageFinishReflow";

    ServiceBayBoard();

    void setupMenu();
    void refreshCircuitBoardDiagram();
    // The reflow animation calls these at its 30th and 60th frames.
    void clearDryJoints();
    void resetReflowBoolean();

    kez::Number requiredReflowKits = 0;
    bool reflowInProgress = false;

    std::shared_ptr<display::MovieClip> asset() const;

protected:
    void removeListeners() override;

private:
    void reflow(display::MouseEvent& click);
    void onBack(display::MouseEvent& click);
};
