/*
 * Declares a sub-menu whose three pages share their state through fields: the background lists,
 * the option switches and the crop step being held. Importing goes through bgController, which
 * answers by setting flags. Its poll() is where a finished decode is collected, so a picture that
 * is not ready at once stays unseen unless poll() is called again during the wait.
 */
#pragma once
// The background menu: page 1 chooses between the owned backgrounds and a picture of one's
// own; page 2 cycles the owned backgrounds with a preview, switches the depth layer and the
// animation, and applies the choice; page 3 imports a picture and crops it.
#include <memory>
#include <string>
#include <vector>

#include "KezTypes.h"
#include "appMenus/AppMenuSub.h"
#include "appMenus/CustomBackgroundController.h"
#include "reuse/StandardOnOffBtn.h"

class MessageBox;

class BackgroundMenu : public AppMenuSub {
public:
    BackgroundMenu();

    void sortArray();
    void setupTextAndGFX();
    void setupBtns();
    void page1();
    void page2(display::MouseEvent* event);
    void page3(display::MouseEvent* event);
    void updateBGOptionToggles();
    void setCurrentBG();
    // +1 for next, -1 for previous: the new index of the candidate.
    int cycledToBG(int direction);
    void acceptChanges(display::MouseEvent& event);
    void positionButtons(int step);
    void selectExternalBG(display::MouseEvent& event);
    void loadIntoCropper();
    void redrawThisBG(display::MouseEvent& event);
    void addNewBackground();
    void closeThisLocally();
    void closeThis(display::Event* event) override;
    void removeListeners() override;

    std::string currentBackground;
    // The three paths share 4 and 0 and differ in the last number: 0 for static, 1 for animated, 2
    // for interactive backgrounds.
    std::vector<kez::Int> bgArrayReferenceStatic = {4, 0, 0};
    std::vector<kez::Int> bgArrayReferenceAnimated = {4, 0, 1};
    std::vector<kez::Int> bgArrayReferenceInteractive = {4, 0, 2};
    std::vector<std::string> bgArrayStatic, bgArrayAnimated, bgArrayInteractive;
    std::vector<std::string> bgArray;
    // -1 is no valid position in bgArray, so it must be replaced before it serves as an index.
    int startIndex = -1;
    bool tempDepthBool = false;
    bool tempAnimBool = false;
    std::shared_ptr<display::DisplayObject> currentBG;
    // Held by value, so it dies with the menu. Its destructor makes a late picker answer do
    // nothing, and because a std::async future waits when destroyed, a decode still running holds
    // up the menu's destruction until it ends.
    CustomBackgroundController bgController;
    std::shared_ptr<StdInvisBtn> bgPrev, bgNext, acceptChangesBtn, importBG, depthOn, depthOff,
        animationOn, animationOff;
    std::shared_ptr<StandardOnOffBtn> dOn, dOff, aOn, aOff;
    std::shared_ptr<StdInvisBtn> page1Btn1SelectBG, page1Btn1ImportBG;
    std::shared_ptr<StdInvisBtn> selectBG, step1, step2, scaleUp, scaleDown, rotateRight,
        rotateLeft;
    std::shared_ptr<MessageBox> message;

    // The crop step held now: 0 none, else the pressed rectangle's.
    std::shared_ptr<display::DisplayObject> manipulating;
    // A cancelled pick sets neither tempImageLoaded nor refusalPending in the controller, so the
    // wait cannot end on those flags alone.
    bool waitingForImage = false;

private:
    std::shared_ptr<display::DisplayObjectContainer> page(int n) const;
    std::shared_ptr<display::DisplayObjectContainer> piece(int pageNo,
                                                           const std::string& name) const;
    void showPage(int n);
    void page1Clicked(display::MouseEvent& event);
    void page2Clicked(display::MouseEvent& event);
    void page3Clicked(display::MouseEvent& event);
    void cycleBGs(display::MouseEvent& event);
    void setBGOptions(display::MouseEvent& event);
    void addManipulationFunction(display::MouseEvent& event);
    void removeManipulationFunction(display::MouseEvent& event);
    void manipulate(display::Event& event);
    void dragCropPane(display::MouseEvent& event);
    void stopDragCropPane(display::MouseEvent& event);
    void checkIfImageIsLoaded(display::Event& event);
    void scaleUpFunc();
    void scaleDownFunc();
    void rotateRightFunc();
    void rotateLeftFunc();
    void showMessage(const std::string& text);
    void refreshBackground();
    void leftStage(display::Event& event);

    // Weak, so the menu does not keep the stage alive; lock() can give null once the stage is
    // gone.
    std::weak_ptr<display::Stage> watched_;
};
