#pragma once
// The install page: the nine programs as buttons (greyed until owned, a tick box once owned),
// INSTALL and UNINSTALL for the picked one. Every press wears the drive; installing needs an owned
// drive fitted, room on it and, for the overclock, a fast enough core; the BIOS flash and the
// drivers stay while fitted parts need them.
#include <memory>
#include <string>

#include "IGM/workshop/WorkshopPage.h"
#include "KezTypes.h"

class InstallPage : public WorkshopPage {
public:
    static constexpr const char* SYMBOL = "InstallPage";
    static constexpr const char* PROGRAMS[9] = {
        "Program01autoDefrag", "Program02memManager", "Program03spaceSaver",
        "Program04overclock",  "Program05optimizer",  "Program06biosFlash",
        "Program07autoUpdate", "Program08drivers",    "Program09debugger"};

    InstallPage();

    void setupMenu() override;
    void refreshSysStatsWindowOnPrograms();
    void revealPurchasedPrograms();
    void updateTickBox(const std::string& reference, int frame);
    void selectProgram(display::MouseEvent& click);
    void programInstaller(display::MouseEvent& click);
    // Temporary files and fragmentation from one press of INSTALL or UNINSTALL.
    void messUpHDD();
    void executeInstallUninstall(int tickFrame, bool installShown, bool uninstallShown);
    void removeListeners() override;

    std::shared_ptr<display::MovieClip> programButtons() const;
    std::shared_ptr<display::MovieClip> actionGraphic() const;

    std::shared_ptr<StdInvisBtn> installBtn, uninstallBtn;
    kez::RefListPtr ownedPrograms;
    std::string pickedProgram;
    double referenceWidth = 0;

private:
    void writeActionLabels();
    bool picked(const std::string& reference) const { return pickedProgram == reference; }
};
