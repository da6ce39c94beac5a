// Connects the layers: every hook through which a low layer reaches a higher one is set here
// and nowhere else, each once per launch. The launch calls InstallLayerHooks() before the
// start-up life cycle runs; a test of one connection installs only that group.
#pragma once

namespace game {

void InstallLayerHooks();  // every group below

// The login and the online refresh reach the ads, the loading flow, the login view and the
// guide (`NetHooks`).
void InstallNetHooks();
// The session reaches the farm (the pause catch-up, the unlocked land) and the daily tasks
// (`SessionHooks`).
void InstallSessionHooks();
// The farm's taps and popups reach the reward requests, the videos and the daily tasks
// (`FarmRewards`); the farm starts its visitors and the idle auto-guide (`FarmHooks`).
void InstallFarmHooks();
// The ad flows count watched videos for the daily tasks and follow the reward popup with the
// extra-reward chain (`AdHooks`).
void InstallAdHooks();
// The bonus popups reach a caught crab, a car whose gift was taken and the small visitors
// (`BonusHooks`).
void InstallBonusHooks();
// The daily task chests play their videos through the rewarded-video flow (`FeatureHooks`);
// the coupons and diamonds of a reward fly to the HUD with the reward layer's animator.
void InstallFeatureHooks();
// The HUD starts the treasure bowl and the guide (`HudHooks`); the auto-guide points at the
// crab blowing bubbles and at a driving car (`AutoGuideHooks`).
void InstallHudAndGuideHooks();

}  // namespace game
