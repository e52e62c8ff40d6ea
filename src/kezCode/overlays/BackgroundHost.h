#pragma once
// What the screen that holds the app menus offers the background menu: rebuilding its
// background and foreground layers from the background fields of KezMain.
class BackgroundHost {
public:
    virtual ~BackgroundHost() = default;
    virtual void setupBackground() = 0;
};
